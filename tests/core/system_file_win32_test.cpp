// What only Windows does: another program holding a file open, as a spreadsheet holds
// the report it shows, keeps it from being replaced or rewritten, and that reads as a
// file in use (EBUSY), never as a missing permission. Sharing is checked per handle,
// so a handle of this process stands for the other program's.
#include "core/file_io.h"

#include "box_test_support.h"
#include "file_io_test_support.h"

#include <windows.h>

#include <cerrno>

using namespace numora;
using namespace numora::test;

TEST(WindowsFiles, AFileHeldOpenByAnotherProgramIsNotReplacedAndSaysSo) {
    TempDir dir;
    const auto report = dir.path() / "rapport.csv";
    writeWholeFile(report, "avant");
    const HANDLE held = ::CreateFileW(report.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const auto failureOf = [](const std::function<void()>& action) {
        try {
            action();
        } catch (const FileSystemError& error) {
            return std::pair{error.code(), error.systemCode()};
        }
        return std::pair{0, 0};
    };
    const std::pair<int, int> inUse{EBUSY, int(ERROR_SHARING_VIOLATION)};
    EXPECT_EQ(failureOf([&] { replaceFileAtomically(report, "après"); }), inUse);
    EXPECT_EQ(failureOf([&] { writeWholeFile(report, "après"); }), inUse);
    EXPECT_EQ(failureOf([&] { removeFile(report); }), inUse);
    ::CloseHandle(held);

    EXPECT_EQ(readText(report), "avant");
    EXPECT_EQ(entriesIn(dir.path()), 1u); // no temporary file left beside it
    replaceFileAtomically(report, "après");
    EXPECT_EQ(readText(report), "après");
}
