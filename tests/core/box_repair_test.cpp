// Salvage of damaged box files: the copy set aside, the frames kept, what is
// counted as left behind, and the cases where the salvage must refuse.
#include "core/box_file.h"
#include "core/box_store.h"
#include "core/store_words.h"

#include "box_test_support.h"

#include "core/path_text.h"

#include <algorithm>
#include <regex>

using namespace numora;
using namespace numora::test;

namespace {

LottoCard cardWithGrid(int64_t number, const std::string& id) {
    LottoCard c(number, "B", "", "new", "Asso", false);
    c.id = id;
    c.numbersList = {{1, 0, 23, 0, 41, 0, 62, 0, 80}, {0, 12, 0, 34, 0, 55, 0, 77, 88}, {5, 0, 27, 0, 49, 0, 66, 0, 90}};
    return c;
}

std::vector<std::string> filesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(utf8FromPath(entry.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

struct BoxRepairTest : StoreFixture {
    const ByteVector deleteB = frame(textKey("b"));

    std::filesystem::path data() const { return file("numora_cards.box"); }

    // The frames the store itself writes when putting these records one by one.
    template <class Record>
    ByteVector framesOf(const std::vector<Record>& records) {
        const auto home = dir.path() / "scratch";
        {
            BoxStore scratch;
            scratch.initialise(home);
            registerRecordAdapters(scratch);
            auto box = scratch.openBox<Record>("scratch");
            for (const auto& record : records) box->put(record.id, record);
        }
        const ByteVector bytes = readBytes(home / "scratch.box");
        std::filesystem::remove_all(home);
        return bytes;
    }

    // The value of the card's frame with field 10 (winner, false) taken out: a card
    // that lacks a required field. Flat numbers are null, so field 11 follows it.
    ByteVector cardValueWithoutWinner() {
        const ByteVector one = framesOf(std::vector{cardWithGrid(9, "x")});
        ByteVector value(one.begin() + 4 + 2 + 1, one.end() - 4); // length, key "x", ..., checksum
        EXPECT_EQ(value[0], 34);
        EXPECT_EQ(value[1], 16);
        const ByteVector winner{10, kTagBool, 0, 11, kTagNull};
        const auto at = std::search(value.begin(), value.end(), winner.begin(), winner.end());
        EXPECT_NE(at, value.end());
        value.erase(at, at + 3);
        value[1] = 15;
        return value;
    }

    void expectCards(const std::vector<LottoCard>& expected) {
        auto box = store.openBox<LottoCard>(kCardsBox);
        const auto values = box->values();
        ASSERT_EQ(values.size(), expected.size());
        for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(values[i].toJson(), expected[i].toJson());
        box->close();
    }
};

} // namespace

TEST_F(BoxRepairTest, UndecodableFramesAreLeftInTheCopyAndTheRestRewritten) {
    // a and b, the bad frame, then c, a newer a and b's deletion: the frames after
    // the bad one must still replace and delete what came before it.
    const ByteVector before = framesOf(std::vector{cardWithGrid(1, "a"), cardWithGrid(2, "b")});
    const ByteVector after = framesOf(std::vector{cardWithGrid(3, "c"), cardWithGrid(10, "a")});
    const struct {
        const char* what;
        ByteVector bad;
    } cases[] = {
        {"an unknown record kind", frame(textKey("x"), {kTagCustomBase + 99, 16, 0})},
        {"a bad value tag", frame(textKey("x"), {12, 1, 2, 3})},
        {"a record missing a required field", frame(textKey("x"), cardValueWithoutWinner())},
        {"an unsupported key type", frame({7, 1, 'x'}, textValue("v"))},
    };
    const std::regex copyName(R"(numora_cards\.box\.damaged-\d{4}-\d{2}-\d{2}_\d{2}-\d{2}-\d{2})");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ByteVector damaged = concat({before, c.bad, after, deleteB});
        writeBytes(data(), damaged);
        ASSERT_THROW(store.openBox<LottoCard>(kCardsBox), BoxError);

        const BoxRepairReport report = store.repairBox(kCardsBox);
        EXPECT_EQ(report.recovered, 2u);
        EXPECT_EQ(report.skipped, 1u);
        EXPECT_EQ(report.copy.parent_path(), dir.path());
        EXPECT_TRUE(std::regex_match(utf8FromPath(report.copy.filename()), copyName)) << report.copy;
        EXPECT_EQ(readBytes(report.copy), damaged);
        EXPECT_EQ(readBytes(data()), after); // the live frames, raw, in file order
        EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"numora_cards.box", utf8FromPath(report.copy.filename())}));
        expectCards({cardWithGrid(10, "a"), cardWithGrid(3, "c")});
        std::filesystem::remove(report.copy);
    }
}

TEST_F(BoxRepairTest, DamagedStretchesAreSkippedUpToTheNextWholeFrame) {
    ByteVector spoiled = framesOf(std::vector{cardWithGrid(3, "c")});
    spoiled[40] ^= 0xFF; // its checksum no longer holds
    const ByteVector torn = framesOf(std::vector{cardWithGrid(4, "d")});
    const ByteVector damaged = concat({framesOf(std::vector{cardWithGrid(1, "a"), cardWithGrid(2, "b")}), spoiled,
                                       framesOf(std::vector{cardWithGrid(10, "a")}), ByteVector(torn.begin(), torn.begin() + 30)});
    writeBytes(data(), damaged);

    const BoxRepairReport report = store.repairBox(kCardsBox);
    EXPECT_EQ(report.recovered, 2u);
    EXPECT_EQ(report.skipped, 2u); // the spoiled frame and the torn tail
    EXPECT_EQ(readBytes(report.copy), damaged);
    expectCards({cardWithGrid(10, "a"), cardWithGrid(2, "b")});
}

TEST_F(BoxRepairTest, ATypedRepairAlsoSetsAsideRecordsOfAnotherKind) {
    const ByteVector damaged = concat({framesOf(std::vector{cardWithGrid(1, "a")}),
                                       framesOf(std::vector{Prize(std::string("p"), "Vélo", "Mairie", 80.0)}),
                                       framesOf(std::vector{cardWithGrid(2, "b")})});
    writeBytes(data(), damaged);
    ASSERT_THROW(store.openBox<LottoCard>(kCardsBox), BoxError);

    const BoxRepairReport untyped = store.repairBox(kCardsBox); // every frame decodes: all kept
    EXPECT_EQ(untyped.skipped, 0u);
    EXPECT_EQ(readBytes(data()), damaged);
    EXPECT_THROW(store.openBox<LottoCard>(kCardsBox), BoxError);

    const BoxRepairReport typed = store.repairBox<LottoCard>(kCardsBox);
    EXPECT_EQ(typed.recovered, 2u);
    EXPECT_EQ(typed.skipped, 1u);
    EXPECT_NE(typed.copy, untyped.copy);
    expectCards({cardWithGrid(1, "a"), cardWithGrid(2, "b")});
}

TEST_F(BoxRepairTest, RefusesWhileTheBoxIsInUseAndChangesNothing) {
    const ByteVector damaged = concat({framesOf(std::vector{cardWithGrid(1, "a")}), frame(textKey("x"), {12})});
    const auto untouched = [&] {
        EXPECT_EQ(readBytes(data()), damaged);
        EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"numora_cards.box"});
    };

    writeBytes(data(), framesOf(std::vector{cardWithGrid(1, "a")}));
    auto open = store.openBox<LottoCard>(kCardsBox);
    EXPECT_THROW(store.repairBox(kCardsBox), BoxError);
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"numora_cards.box", "numora_cards.lock"}));
    EXPECT_EQ(open->length(), 1u);
    open->close();

    writeBytes(data(), damaged);
    {
        // Held as another process holds it: the lock belongs to each opening of the
        // lock file, even within one process.
        BoxFile holder(dir.path(), "numora_cards");
        holder.lock();
        EXPECT_THROW(store.repairBox(kCardsBox), BoxError);
    }
    untouched();

    BoxStore homeless;
    EXPECT_THROW(homeless.repairBox(kCardsBox), BoxError);
}

TEST_F(BoxRepairTest, ACopyNeverReplacesAnExistingFile) {
    writeBytes(data(), {1, 2, 3});
    writeBytes(file("numora_cards.box.damaged-S"), {9});
    BoxFile box(dir.path(), "numora_cards");
    box.lock();
    box.openDataFile();
    EXPECT_EQ(box.copyAside("S"), file("numora_cards.box.damaged-S-2"));
    EXPECT_EQ(box.copyAside("S"), file("numora_cards.box.damaged-S-3"));
    EXPECT_EQ(readBytes(file("numora_cards.box.damaged-S")), ByteVector{9});
    EXPECT_EQ(readBytes(file("numora_cards.box.damaged-S-3")), (ByteVector{1, 2, 3}));
}
