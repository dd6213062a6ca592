// Whole-file reads and writes of user-chosen files: error codes kept, and a
// replacement that never leaves a part of a file behind.
#include "core/file_io.h"

#include "box_test_support.h"

#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace numora;
using namespace numora::test;

namespace {

std::string readText(const std::filesystem::path& file) {
    const ByteVector bytes = readBytes(file);
    return std::string(bytes.begin(), bytes.end());
}

size_t entriesIn(const std::filesystem::path& dir) {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

int codeOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const FileSystemError& error) {
        return error.code();
    }
    return 0;
}

} // namespace

TEST(FileIo, ReplacingWritesTheWholeTextAndLeavesNothingElse) {
    TempDir dir;
    const auto target = dir.path() / "export.json";
    replaceFileAtomically(target, "[1]");
    EXPECT_EQ(readText(target), "[1]");
    replaceFileAtomically(target, "[2,3]");
    EXPECT_EQ(readText(target), "[2,3]");
    EXPECT_EQ(entriesIn(dir.path()), 1u);
}

TEST(FileIo, AReplacementCutByAFullDiskKeepsThePreviousFile) {
    TempDir dir;
    const auto target = dir.path() / "export.json";
    replaceFileAtomically(target, "previous");
    const std::string large(256 * 1024, 'x');
    const int code = inChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit {};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 64 * 1024;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
        return codeOf([&] { replaceFileAtomically(target, large); });
    });
    EXPECT_EQ(code, EFBIG);
    EXPECT_EQ(readText(target), "previous");
    EXPECT_EQ(entriesIn(dir.path()), 1u);
}

TEST(FileIo, FailuresCarryTheSystemCode) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "folder");
    std::filesystem::create_directory(dir.path() / "busy");
    std::filesystem::create_directory(dir.path() / "busy" / "export.json");
    struct Case { const char* what; std::function<void()> operation; int code; } cases[] = {
        {"read a missing file", [&] { readWholeFile(dir.path() / "none.json", 100); }, ENOENT},
        {"read a folder", [&] { readWholeFile(dir.path() / "folder", 100); }, EISDIR},
        {"write into a missing folder", [&] { writeWholeFile(dir.path() / "none" / "t", "test"); }, ENOENT},
        {"remove a missing file", [&] { removeFile(dir.path() / "none.json"); }, ENOENT},
        {"replace a folder", [&] { replaceFileAtomically(dir.path() / "busy" / "export.json", "[]"); }, EISDIR},
    };
    for (const auto& c : cases) EXPECT_EQ(codeOf(c.operation), c.code) << c.what;
    EXPECT_EQ(entriesIn(dir.path() / "busy"), 1u); // no temporary file left beside the folder
}

TEST(FileIo, ReadsWholeFilesUpToTheirBound) {
    TempDir dir;
    const auto file = dir.path() / "f.json";
    writeWholeFile(file, std::string(70000, 'a'));
    EXPECT_EQ(readWholeFile(file, 70000).size(), 70000u);
    EXPECT_THROW(readWholeFile(file, 69999), std::length_error);
    writeWholeFile(file, "test");
    EXPECT_EQ(readWholeFile(file, 70000), "test");
    removeFile(file);
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(FileIo, OnlyARegularFileIsReadAndAnythingElseIsRefusedAtOnce) {
    TempDir dir;
    const auto pipe = dir.path() / "pipe.json";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // In a child with an alarm: a read that waited for a writer would hang the tests.
    const int refused = inChild([&] {
        ::alarm(10);
        try {
            readWholeFile(pipe, 100);
        } catch (const NotARegularFileError& error) {
            return error.code() == 0 && std::string(error.what()).find("not a regular file") != std::string::npos ? 0 : 2;
        } catch (...) {
            return 3;
        }
        return 4;
    });
    EXPECT_EQ(refused, 0);
    EXPECT_THROW(readWholeFile("/dev/zero", 100), NotARegularFileError);
    std::filesystem::create_directory(dir.path() / "folder");
    EXPECT_THROW(readWholeFile(dir.path() / "folder", 100), NotARegularFileError);
    // A link to a regular file is the file.
    writeWholeFile(dir.path() / "real.json", "[]");
    std::filesystem::create_symlink(dir.path() / "real.json", dir.path() / "link.json");
    EXPECT_EQ(readWholeFile(dir.path() / "link.json", 100), "[]");
}

TEST(FileIo, ANewFileIsNeverOpenedThroughALinkNorOverAnotherFile) {
    TempDir dir;
    const auto victim = dir.path() / "victim.txt";
    writeWholeFile(victim, "precious");
    const auto probe = dir.path() / ".probe";
    std::filesystem::create_symlink(victim, probe);
    EXPECT_EQ(codeOf([&] { writeNewFile(probe, "test"); }), EEXIST);
    EXPECT_EQ(readText(victim), "precious");
    EXPECT_TRUE(std::filesystem::is_symlink(probe));

    const auto dangling = dir.path() / ".dangling";
    std::filesystem::create_symlink(dir.path() / "created-through-link", dangling);
    EXPECT_EQ(codeOf([&] { writeNewFile(dangling, "test"); }), EEXIST);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "created-through-link"));

    EXPECT_EQ(codeOf([&] { writeNewFile(victim, "test"); }), EEXIST);
    EXPECT_EQ(readText(victim), "precious");

    writeNewFile(dir.path() / "fresh", "test");
    EXPECT_EQ(readText(dir.path() / "fresh"), "test");
}
