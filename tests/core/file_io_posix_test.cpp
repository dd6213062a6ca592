// The POSIX side of whole-file reads and writes: a full disk made by a file-size limit,
// named pipes and devices, symbolic links.
#include "core/file_io.h"

#include "box_test_support.h"
#include "child_process.h"
#include "file_io_test_support.h"

#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace numora;
using namespace numora::test;

// The replacement runs in a child so the file-size limit and the ignored signal never reach the
// test process; the child's return value is the code compared below.
TEST(FileIo, AReplacementCutByAFullDiskKeepsThePreviousFile) {
    TempDir dir;
    const auto target = dir.path() / "export.json";
    replaceFileAtomically(target, "previous");
    const std::string large(256 * 1024, 'x');
    const int code = inChild([&] {
        // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of killing the
        // child.
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit {};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // 64 KiB is a quarter of the 256 KiB text, so the replacement's write is cut well before
        // it ends.
        limit.rlim_cur = 64 * 1024;
        // If the limit cannot be set the child returns 10 instead of the code of a failed write.
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
        return codeOf([&] { replaceFileAtomically(target, large); });
    });
    EXPECT_EQ(code, EFBIG);
    // The earlier text survives whole, and the single entry shows nothing written for the cut
    // replacement stays in the folder.
    EXPECT_EQ(readText(target), "previous");
    EXPECT_EQ(entriesIn(dir.path()), 1u);
}

TEST(FileIo, OnlyARegularFileIsReadAndAnythingElseIsRefusedAtOnce) {
    TempDir dir;
    const auto pipe = dir.path() / "pipe.json";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // In a child with an alarm: a read that waited for a writer would hang the tests.
    const int refused = inChild([&] {
        ::alarm(10);
        try {
            // No writer ever opens the pipe, so a read that opened it and waited would block until
            // the alarm ends the child; the bound of 100 is never reached.
            readWholeFile(pipe, 100);
        } catch (const NotARegularFileError& error) {
            // 0 only for this error with code 0 and a message naming the kind; 2, 3 and 4 tell
            // apart a wrong message, another exception and no exception.
            return error.code() == 0 && std::string(error.what()).find("not a regular file") != std::string::npos ? 0 : 2;
        } catch (...) {
            return 3;
        }
        return 4;
    });
    EXPECT_EQ(refused, 0);
    // A device that would never end a read is refused by its kind.
    EXPECT_THROW(readWholeFile("/dev/zero", 100), NotARegularFileError);
    std::filesystem::create_directory(dir.path() / "folder");
    EXPECT_THROW(readWholeFile(dir.path() / "folder", 100), NotARegularFileError);
    // A link to a regular file is the file.
    writeWholeFile(dir.path() / "real.json", "[]");
    // Reading through the link gives its target's text.
    std::filesystem::create_symlink(dir.path() / "real.json", dir.path() / "link.json");
    EXPECT_EQ(readWholeFile(dir.path() / "link.json", 100), "[]");
}

TEST(FileIo, ANewFileIsNeverOpenedThroughALink) {
    TempDir dir;
    const auto victim = dir.path() / "victim.txt";
    writeWholeFile(victim, "precious");
    const auto probe = dir.path() / ".probe";
    std::filesystem::create_symlink(victim, probe);
    // The link counts as an existing name even though its target is a regular file, and the target
    // keeps its text.
    EXPECT_EQ(codeOf([&] { writeNewFile(probe, "test"); }), EEXIST);
    EXPECT_EQ(readText(victim), "precious");
    EXPECT_TRUE(std::filesystem::is_symlink(probe));

    const auto dangling = dir.path() / ".dangling";
    // The link points at a name that does not exist yet, so following it would create that file.
    std::filesystem::create_symlink(dir.path() / "created-through-link", dangling);
    EXPECT_EQ(codeOf([&] { writeNewFile(dangling, "test"); }), EEXIST);
    // The file is absent, so the link was not followed.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "created-through-link"));

}
