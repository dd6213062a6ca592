/*
 * Tests that the instance lock on a folder excludes a second process and becomes free once the
 * holder exits. A forked child takes the lock, reports the result through one pipe and waits on a
 * second; meanwhile the parent's attempt must fail.
 */
#include "core/instance_lock.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace numora;

TEST(InstanceLock, ASecondProcessIsToldTheFirstHoldsTheData) {
    const auto dir = std::filesystem::temp_directory_path() / ("numora_instance_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const char held = acquireInstanceLock(dir) ? 'y' : 'n';
        (void)!write(ready[1], &held, 1);
        char go;
        (void)!read(release[0], &go, 1);
        // _exit leaves the child without running the test framework's exit handling.
        _exit(0);
    }
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    EXPECT_EQ(held, 'y');
    EXPECT_FALSE(acquireInstanceLock(dir));
    (void)!write(release[1], "x", 1);
    int status = 0;
    waitpid(child, &status, 0);
    // After the child is reaped the lock is free, and the same process can take it again.
    EXPECT_TRUE(acquireInstanceLock(dir));
    EXPECT_TRUE(acquireInstanceLock(dir));
    std::filesystem::remove_all(dir);
}
