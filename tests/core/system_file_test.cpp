// The file layer where Windows differs from POSIX, through the same calls on both: a
// data file replaced while it is open, a box's second opener, and paths that are not
// ASCII (on Windows, wide characters that the narrow code page cannot hold).
#include "core/box_file.h"
#include "core/box_store.h"
#include "core/file_io.h"
#include "core/log_line.h"
#include "core/path_text.h"
#include "core/store_words.h"

#include "box_test_support.h"
#include "file_io_test_support.h"

#include <algorithm>
#include <cerrno>
#include <fstream>

using namespace numora;
using namespace numora::test;

namespace {

LottoCard numberedCard(int64_t number, const std::string& id) {
    LottoCard c(number, "B", "", "new", "Asso", false);
    c.id = id;
    return c;
}

std::vector<int64_t> numbersIn(Box<LottoCard>& box) {
    std::vector<int64_t> numbers;
    for (const auto& c : box.values()) numbers.push_back(c.number);
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

const std::vector<int64_t> kNewest{90, 91, 92, 93, 94, 95, 96, 97, 98, 99};

} // namespace

TEST_F(StoreFixture, CompactionReplacesTheDataFileWhileItIsOpen) {
    auto box = store.openBox<LottoCard>(kCardsBox);
    for (int i = 0; i < 100; ++i) box->put("c" + std::to_string(i % 10), numberedCard(i, "c" + std::to_string(i % 10)));
    box->compact();
    // The box's handle now refers to the new file: what comes next lands in it.
    box->put("c10", numberedCard(100, "c10"));
    box->compact();
    box->put("c11", numberedCard(101, "c11"));
    EXPECT_FALSE(std::filesystem::exists(file("numora_cards.boxc")));
    box->close();
    auto again = store.openBox<LottoCard>(kCardsBox);
    std::vector<int64_t> expected = kNewest;
    expected.insert(expected.end(), {100, 101});
    EXPECT_EQ(numbersIn(*again), expected);
    EXPECT_EQ(again->deletedEntries(), 0u);
}

// A backup tool or a virus scanner may be reading the file. POSIX replaces it all the
// same; Windows may refuse to replace a file that is open. Either way the box goes on
// with every record and leaves no copy behind.
TEST_F(StoreFixture, CompactionWhileAnotherReaderHoldsTheDataFileLosesNothing) {
    auto box = store.openBox<LottoCard>(kCardsBox);
    for (int i = 0; i < 100; ++i) box->put("c" + std::to_string(i % 10), numberedCard(i, "c" + std::to_string(i % 10)));
    {
        std::ifstream reader(file("numora_cards.box"), std::ios::binary);
        ASSERT_TRUE(reader.is_open());
        try {
            box->compact();
        } catch (const BoxError& error) {
            EXPECT_EQ(error.kind(), BoxErrorKind::System);
            EXPECT_EQ(error.systemError(), EBUSY) << error.what();
        }
    }
    box->put("c10", numberedCard(100, "c10"));
    EXPECT_FALSE(std::filesystem::exists(file("numora_cards.boxc")));
    box->close();
    std::vector<int64_t> expected = kNewest;
    expected.push_back(100);
    EXPECT_EQ(numbersIn(*store.openBox<LottoCard>(kCardsBox)), expected);
}

TEST_F(StoreFixture, ASecondOpenerOfABoxIsToldItIsInUse) {
    auto box = store.openBox<LottoCard>(kCardsBox);
    box->put("a", numberedCard(1, "a"));
    BoxStore other;
    other.initialise(dir.path());
    registerRecordAdapters(other);
    const auto kindOfFailure = [](const std::function<void()>& action) {
        try {
            action();
        } catch (const BoxError& error) {
            return error.kind();
        }
        return BoxErrorKind::Other;
    };
    EXPECT_EQ(kindOfFailure([&] { other.openBox<LottoCard>(kCardsBox); }), BoxErrorKind::InUse);
    EXPECT_EQ(kindOfFailure([&] { other.deleteBoxFromDisk(kCardsBox); }), BoxErrorKind::InUse);
    EXPECT_EQ(kindOfFailure([&] { other.repairBox(kCardsBox); }), BoxErrorKind::InUse);
    box->put("b", numberedCard(2, "b")); // the first opener goes on undisturbed
    box->close();
    EXPECT_EQ(numbersIn(*other.openBox<LottoCard>(kCardsBox)), (std::vector<int64_t>{1, 2}));
}

TEST(PathText, AnAccentedFolderRoundTripsThroughEveryKindOfFile) {
    TempDir dir;
    const std::string folder = "Hélène – 2026 ☺";
    EXPECT_EQ(utf8FromPath(pathFromUtf8(folder)), folder);
    const std::filesystem::path home = dir.path() / pathFromUtf8(folder) / "Numora";
    std::filesystem::create_directories(home);
    EXPECT_EQ(utf8FromPath(home.parent_path().filename()), folder);

    {
        BoxStore store;
        store.initialise(home);
        registerRecordAdapters(store);
        store.openBox<LottoCard>(kCardsBox)->put("a", numberedCard(7, "a"));
        store.closeAll();
        EXPECT_EQ(numbersIn(*store.openBox<LottoCard>(kCardsBox)), std::vector<int64_t>{7});
        store.closeAll();
        // A damaged copy's name comes back as the same text.
        const BoxRepairReport report = store.repairBox(kCardsBox);
        EXPECT_NE(utf8FromPath(report.copy).find(folder), std::string::npos);
        EXPECT_TRUE(std::filesystem::exists(report.copy));
    }

    const std::filesystem::path exported = home / pathFromUtf8("cartons é.json");
    replaceFileAtomically(exported, "[\"é\"]");
    EXPECT_EQ(readWholeFile(exported, 100), "[\"é\"]");
    appendToFile(home / "numora.log", "ligne\n");
    EXPECT_EQ(readWholeFile(home / "numora.log", 100), "ligne\n");

    // A failure names the folder as it is written.
    try {
        readWholeFile(home / "absent.json", 100);
        ADD_FAILURE() << "an absent file was read";
    } catch (const FileSystemError& error) {
        EXPECT_EQ(error.code(), ENOENT);
        EXPECT_NE(std::string(error.what()).find(folder), std::string::npos) << error.what();
    }
}

// A compaction copies runs of frames from the data file: a range to an offset of another
// file, stopping where the source ends, the same through the system's copy or a buffer.
TEST(SystemFileCopy, CopiesARangeToAnOffsetAndStopsWhereTheSourceEnds) {
    TempDir dir;
    ByteVector source(200000);
    std::mt19937 random(3);
    for (auto& byte : source) byte = static_cast<uint8_t>(random());
    writeBytes(dir.path() / "source", source);
    SystemFile from = SystemFile::open(dir.path() / "source", FileOpening::ReadWrite);
    SystemFile to = SystemFile::open(dir.path() / "target", FileOpening::ReadWriteEmpty);

    EXPECT_EQ(to.copyFrom(from, 70000, 100000, 0), 100000u);
    EXPECT_EQ(to.copyFrom(from, 5, 3, 100000), 3u);
    EXPECT_EQ(to.copyFrom(from, 150000, 80000, 100003), 50000u) << "the source ends after 50000 bytes";
    EXPECT_EQ(to.copyFrom(from, 250000, 10, 150003), 0u);
    to.close();

    ByteVector expected(source.begin() + 70000, source.begin() + 170000);
    expected.insert(expected.end(), source.begin() + 5, source.begin() + 8);
    expected.insert(expected.end(), source.begin() + 150000, source.end());
    EXPECT_EQ(readBytes(dir.path() / "target"), expected);
}
