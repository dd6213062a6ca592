#include "app/shared/record_list_model.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace numora {
namespace {

constexpr std::size_t kNoPosition = std::numeric_limits<std::size_t>::max();
// Beyond these, one reset costs less than the single steps, and nothing is being
// worked on in a list reshuffled that much anyway.
constexpr std::size_t kMostMoves = 64;
constexpr std::size_t kMostRanges = 256;

// Which entries of `sequence` (distinct values) form a longest increasing run, not
// necessarily contiguous: those rows can stay where they are while the others move.
std::vector<bool> longestIncreasing(const std::vector<std::size_t>& sequence) {
    std::vector<std::size_t> tails;        // index in `sequence` ending the best run of each length
    std::vector<std::size_t> before(sequence.size(), kNoPosition);
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        const auto at = std::lower_bound(tails.begin(), tails.end(), sequence[i],
                                         [&](std::size_t tail, std::size_t value) { return sequence[tail] < value; });
        if (at != tails.begin()) before[i] = *(at - 1);
        if (at == tails.end()) tails.push_back(i);
        else *at = i;
    }
    std::vector<bool> kept(sequence.size(), false);
    for (std::size_t i = tails.empty() ? kNoPosition : tails.back(); i != kNoPosition; i = before[i]) kept[i] = true;
    return kept;
}

} // namespace

int RecordListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

void RecordListModel::resetRows(std::vector<std::size_t> positions) {
    beginResetModel();
    m_rows = std::move(positions);
    m_keys.clear();
    m_keys.reserve(m_rows.size());
    for (std::size_t position : m_rows) m_keys.push_back(keyAt(position));
    endResetModel();
}

void RecordListModel::updateRows(std::vector<std::size_t> positions) {
    // The same records at the same places (a record changed in place, the list kept):
    // nothing to tell, and no need to work out moves over a long list.
    if (positions == m_rows) {
        std::size_t row = 0;
        while (row < m_rows.size() && keyAt(m_rows[row]) == m_keys[row]) ++row;
        if (row == m_rows.size()) return;
    }
    std::vector<std::string> keys;
    keys.reserve(positions.size());
    for (std::size_t position : positions) keys.push_back(keyAt(position));
    std::unordered_map<std::string, std::size_t> newRow;  // key -> row in the new list
    for (std::size_t row = 0; row < keys.size(); ++row)
        if (!newRow.emplace(keys[row], row).second) return resetRows(std::move(positions));
    std::unordered_map<std::string, std::size_t> oldRow;
    for (std::size_t row = 0; row < m_keys.size(); ++row)
        if (!oldRow.emplace(m_keys[row], row).second) return resetRows(std::move(positions));

    // Planned before anything is said, so that a fallback to a reset says nothing else.
    std::vector<std::size_t> targets;  // new rows of the kept rows, in their old order
    std::size_t ranges = 0;
    bool inRun = false;
    for (const std::string& key : m_keys) {
        const auto found = newRow.find(key);
        if (found != newRow.end()) targets.push_back(found->second);
        ranges += found == newRow.end() && !inRun;
        inRun = found == newRow.end();
    }
    inRun = false;
    for (const std::string& key : keys) {
        const bool inserted = !oldRow.count(key);
        ranges += inserted && !inRun;
        inRun = inserted;
    }
    const std::vector<bool> stays = longestIncreasing(targets);
    const auto moves = std::size_t(std::count(stays.begin(), stays.end(), false));
    if (moves > kMostMoves || ranges > kMostRanges) return resetRows(std::move(positions));

    // Kept rows read their record at its new place from now on; rows on their way out
    // read as empty rows until they are gone.
    for (std::size_t row = 0; row < m_keys.size(); ++row) {
        const auto found = newRow.find(m_keys[row]);
        m_rows[row] = found == newRow.end() ? kNoPosition : positions[found->second];
    }

    // Removals, last run first, so the rows before a run keep their numbers.
    for (std::size_t end = m_keys.size(); end > 0;) {
        if (m_rows[end - 1] != kNoPosition) {
            --end;
            continue;
        }
        std::size_t first = end - 1;
        while (first > 0 && m_rows[first - 1] == kNoPosition) --first;
        beginRemoveRows({}, int(first), int(end - 1));
        m_rows.erase(m_rows.begin() + long(first), m_rows.begin() + long(end));
        m_keys.erase(m_keys.begin() + long(first), m_keys.begin() + long(end));
        endRemoveRows();
        end = first;
    }

    // Moves: the kept rows taken in their new order; one that is not part of the longest
    // run already in order goes just after the kept row that precedes it in that order.
    if (moves > 0) {
        std::vector<std::string> order;  // kept keys in their new order
        order.reserve(m_keys.size());
        for (const std::string& key : keys)
            if (oldRow.count(key)) order.push_back(key);
        std::unordered_map<std::string, bool> stable;
        for (std::size_t row = 0; row < m_keys.size(); ++row) stable[m_keys[row]] = stays[row];
        const auto rowOfKey = [this](const std::string& key) {
            return std::size_t(std::find(m_keys.begin(), m_keys.end(), key) - m_keys.begin());
        };
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (stable[order[i]]) continue;
            const std::size_t from = rowOfKey(order[i]);
            const std::size_t to = i == 0 ? 0 : rowOfKey(order[i - 1]) + 1;
            if (to == from || to == from + 1) continue;
            beginMoveRows({}, int(from), int(from), {}, int(to));
            const std::size_t landing = to > from ? to - 1 : to;
            const auto rotate = [&](auto& items) {
                if (landing > from) std::rotate(items.begin() + long(from), items.begin() + long(from) + 1,
                                                items.begin() + long(landing) + 1);
                else std::rotate(items.begin() + long(landing), items.begin() + long(from),
                                 items.begin() + long(from) + 1);
            };
            rotate(m_rows);
            rotate(m_keys);
            endMoveRows();
        }
    }

    // Insertions, first run first, each at its place in the new list.
    for (std::size_t row = 0; row < keys.size();) {
        if (!m_keys.empty() && row < m_keys.size() && m_keys[row] == keys[row]) {
            ++row;
            continue;
        }
        std::size_t end = row;
        while (end < keys.size() && !oldRow.count(keys[end])) ++end;
        if (end == row) {  // cannot happen once the moves are done; keeps the list right if it did
            return resetRows(std::move(positions));
        }
        beginInsertRows({}, int(row), int(end - 1));
        m_rows.insert(m_rows.begin() + long(row), positions.begin() + long(row), positions.begin() + long(end));
        m_keys.insert(m_keys.begin() + long(row), keys.begin() + long(row), keys.begin() + long(end));
        endInsertRows();
        row = end;
    }
}

long RecordListModel::positionAt(int row) const {
    if (row < 0 || row >= int(m_rows.size()) || m_rows[std::size_t(row)] == kNoPosition) return -1;
    return long(m_rows[std::size_t(row)]);
}

int RecordListModel::rowOfPosition(std::size_t position) const {
    const auto it = std::find(m_rows.begin(), m_rows.end(), position);
    return it == m_rows.end() ? -1 : int(it - m_rows.begin());
}

void RecordListModel::refreshRoles(const QList<int>& roles) {
    if (m_rows.empty()) return;
    emit dataChanged(index(0), index(int(m_rows.size()) - 1), roles);
}

void RecordListModel::refreshPosition(std::size_t position) {
    const int row = rowOfPosition(position);
    if (row < 0) return;
    emit dataChanged(index(row), index(row));
}

} // namespace numora
