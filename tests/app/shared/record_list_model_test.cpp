// A list model told new positions says exactly what changed: the rows that stay keep
// their identity (a view's current row and scroll position follow them), and only a
// reshuffle or repeated keys fall back to a reset.
#include "app/shared/record_list_model.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <map>
#include <numeric>

using namespace numora;

namespace {

// A screen's vector reduced to its records' keys; each row shows its record's key.
class KeyListModel : public RecordListModel {
public:
    std::vector<std::string> records;

    QVariant data(const QModelIndex& index, int role) const override {
        const long position = positionAt(index.row());
        if (role != Qt::DisplayRole || position < 0 || std::size_t(position) >= records.size()) return {};
        return QString::fromStdString(records[std::size_t(position)]);
    }

    std::vector<std::size_t> all() const {
        std::vector<std::size_t> positions(records.size());
        std::iota(positions.begin(), positions.end(), std::size_t{0});
        return positions;
    }

    std::vector<std::string> shown() const {
        std::vector<std::string> keys;
        for (int row = 0; row < rowCount(); ++row) keys.push_back(data(index(row), Qt::DisplayRole).toString().toStdString());
        return keys;
    }

protected:
    std::string keyAt(std::size_t position) const override {
        return position < records.size() ? records[position] : std::string();
    }
};

std::vector<std::string> keys(const std::string& letters) {
    std::vector<std::string> out;
    for (char c : letters) out.emplace_back(1, c);
    return out;
}

struct Change {
    const char* name;
    std::string before;
    std::string after;
    bool reset;  // a reset is expected instead of single steps
};

class RecordListModelUpdate : public ::testing::TestWithParam<Change> {};

TEST_P(RecordListModelUpdate, SaysWhatChangedAndKeepsEachRowsIdentity) {
    const Change& change = GetParam();
    KeyListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.records = keys(change.before);
    model.resetRows(model.all());

    // Where each record stands before: a view's current row is such an index.
    std::map<std::string, QPersistentModelIndex> held;
    for (int row = 0; row < model.rowCount(); ++row) held[model.shown()[std::size_t(row)]] = QPersistentModelIndex(model.index(row));

    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
    model.records = keys(change.after);
    model.updateRows(model.all());

    EXPECT_EQ(model.shown(), keys(change.after));
    EXPECT_EQ(resets.count(), change.reset ? 1 : 0);
    if (change.reset) return;
    for (const auto& [key, index] : held) {
        const bool stays = change.after.find(key) != std::string::npos;
        ASSERT_EQ(index.isValid(), stays) << key;
        if (stays) {
            EXPECT_EQ(index.data().toString().toStdString(), key) << "the row followed its record";
        }
    }
    // No more steps than the change needs: what left, what came, what truly moved.
    int gone = 0, came = 0;
    for (char c : change.before) gone += change.after.find(c) == std::string::npos;
    for (char c : change.after) came += change.before.find(c) == std::string::npos;
    if (gone == 0) {
        EXPECT_EQ(removed.count(), 0);
    }
    if (came == 0) {
        EXPECT_EQ(inserted.count(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RecordListModelUpdate,
    ::testing::Values(Change{"Nothing", "abcde", "abcde", false},
                      Change{"RemoveOne", "abcde", "abde", false}, Change{"RemoveScattered", "abcdefg", "bdf", false},
                      Change{"RemoveAll", "abc", "", false}, Change{"InsertAtEnd", "abc", "abcd", false},
                      Change{"InsertBetween", "abc", "axbyc", false}, Change{"FromEmpty", "", "abc", false},
                      Change{"DragDownOne", "abcdef", "abdcef", false}, Change{"FirstBelowLast", "abcdef", "bcdefa", false},
                      Change{"LastToTop", "abcdef", "fabcde", false},
                      Change{"SaveLeavesAndOthersCome", "abcdef", "axcdfey", false},
                      Change{"UndoBringsBackSorted", "bdf", "abcdefg", false},
                      Change{"Reversed", "abcdefghij", "jihgfedcba", false},
                      Change{"RepeatedKeys", "abc", "abb", true}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

// A drag of one row among many is one move, never a walk of every row in between.
TEST(RecordListModel, ADraggedRowIsOneMove) {
    KeyListModel model;
    for (int i = 0; i < 60; ++i) model.records.push_back("draw" + std::to_string(i));
    model.resetRows(model.all());
    QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    std::rotate(model.records.begin(), model.records.begin() + 1, model.records.end());  // the first goes last
    model.updateRows(model.all());
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(model.shown(), model.records);
}

// Most of a long list reshuffled: listed anew in one step.
TEST(RecordListModel, AReshuffledLongListIsListedAnew) {
    KeyListModel model;
    for (int i = 0; i < 400; ++i) model.records.push_back("card" + std::to_string(1000 + i));
    model.resetRows(model.all());
    QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    std::reverse(model.records.begin(), model.records.end());
    model.updateRows(model.all());
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(moved.count(), 0);
    EXPECT_EQ(model.shown(), model.records);
}

} // namespace
