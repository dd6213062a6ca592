// The process's limit on open files, raised at start-up as far as the system lets it.
#include "platform/open_file_limit.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>

using namespace numora;

TEST(OpenFileLimit, StartUpRaisesTheProcesssOwnLimitToTheSystemsOne) {
    rlimit files{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &files), 0);
    if (files.rlim_max == RLIM_INFINITY || files.rlim_max < 64) GTEST_SKIP() << "no finite hard limit to raise to";
    // A desktop session's usual start.
    rlimit lowered = files;
    lowered.rlim_cur = std::min<rlim_t>(files.rlim_max, 32);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
    EXPECT_EQ(openFileLimit(), std::int64_t(lowered.rlim_cur));

    EXPECT_EQ(raiseOpenFileLimit(), std::int64_t(files.rlim_max));
    EXPECT_EQ(openFileLimit(), std::int64_t(files.rlim_max));
    setrlimit(RLIMIT_NOFILE, &files);
}
