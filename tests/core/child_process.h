#pragma once
// For the tests that need a second process (POSIX only): fork, and the child's exit code.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

namespace numora::test {

// Runs `body` in a child process, which ends with _exit so nothing of the test
// runner runs twice; returns its exit code (or 128 + signal).
inline int inChild(const std::function<int()>& body) {
    std::fflush(stdout);
    const pid_t pid = ::fork();
    if (pid == 0) {
        int code = 100;
        try {
            code = body();
        } catch (...) {
            code = 101;
        }
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace numora::test
