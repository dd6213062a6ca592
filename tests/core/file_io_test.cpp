// Whole-file reads and writes of user-chosen files: error codes kept, and a
// replacement that never leaves a part of a file behind.
#include "core/file_io.h"

#include "box_test_support.h"
#include "file_io_test_support.h"

#include <cerrno>

using namespace numora;
using namespace numora::test;

// The first call creates the file; the second replaces three bytes with five, and the text read
// back is exactly the new one.
TEST(FileIo, ReplacingWritesTheWholeTextAndLeavesNothingElse) {
    TempDir dir;
    const auto target = dir.path() / "export.json";
    replaceFileAtomically(target, "[1]");
    EXPECT_EQ(readText(target), "[1]");
    replaceFileAtomically(target, "[2,3]");
    EXPECT_EQ(readText(target), "[2,3]");
    // A single entry means no temporary or spare file is left beside the target.
    EXPECT_EQ(entriesIn(dir.path()), 1u);
}

TEST(FileIo, FailuresCarryTheSystemCode) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "folder");
    std::filesystem::create_directory(dir.path() / "busy");
    // A folder takes the target's name, so the replacement must fail with EISDIR.
    std::filesystem::create_directory(dir.path() / "busy" / "export.json");
    // Each case pairs a label, an operation that must throw, and the system code it must carry.
    struct Case { const char* what; std::function<void()> operation; int code; } cases[] = {
        {"read a missing file", [&] { readWholeFile(dir.path() / "none.json", 100); }, ENOENT},
        {"read a folder", [&] { readWholeFile(dir.path() / "folder", 100); }, EISDIR},
        {"write into a missing folder", [&] { writeWholeFile(dir.path() / "none" / "t", "test"); }, ENOENT},
        {"remove a missing file", [&] { removeFile(dir.path() / "none.json"); }, ENOENT},
        {"replace a folder", [&] { replaceFileAtomically(dir.path() / "busy" / "export.json", "[]"); }, EISDIR},
    };
    // The label is printed with a failed expectation to name the operation that gave the wrong
    // code.
    for (const auto& c : cases) EXPECT_EQ(codeOf(c.operation), c.code) << c.what;
    EXPECT_EQ(entriesIn(dir.path() / "busy"), 1u); // no temporary file left beside the folder
}

TEST(FileIo, ReadsWholeFilesUpToTheirBound) {
    TempDir dir;
    const auto file = dir.path() / "f.json";
    // 70000 bytes are written so the bound can be tested one byte either side.
    writeWholeFile(file, std::string(70000, 'a'));
    EXPECT_EQ(readWholeFile(file, 70000).size(), 70000u);
    // The bound is inclusive: 70000 bytes pass with a bound of 70000, and the same file fails with
    // 69999 as length_error.
    EXPECT_THROW(readWholeFile(file, 69999), std::length_error);
    writeWholeFile(file, "test");
    // Writing four bytes over the 70000 leaves only those four, so a write truncates the old text.
    EXPECT_EQ(readWholeFile(file, 70000), "test");
    removeFile(file);
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(FileIo, ANewFileIsNeverOpenedOverAnotherFile) {
    TempDir dir;
    const auto victim = dir.path() / "victim.txt";
    writeWholeFile(victim, "precious");
    // An existing regular file is refused with EEXIST, and its text is kept.
    EXPECT_EQ(codeOf([&] { writeNewFile(victim, "test"); }), EEXIST);
    EXPECT_EQ(readText(victim), "precious");

    // A name not yet taken is created and written.
    writeNewFile(dir.path() / "fresh", "test");
    EXPECT_EQ(readText(dir.path() / "fresh"), "test");
}
