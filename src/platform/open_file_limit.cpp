#include "platform/open_file_limit.h"

#include <QtGlobal>

#if defined(Q_OS_UNIX)
#include <sys/resource.h>

#include <climits>
#endif

namespace numora {

#if defined(Q_OS_UNIX)

std::int64_t openFileLimit() {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == RLIM_INFINITY) return INT64_MAX;
    return std::int64_t(files.rlim_cur);
}

std::int64_t raiseOpenFileLimit() {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        rlimit raised = files;
        raised.rlim_cur = files.rlim_max;
        // macOS refuses an unlimited soft limit; its kernel's own ceiling is the most it takes.
        if (setrlimit(RLIMIT_NOFILE, &raised) != 0) {
#if defined(OPEN_MAX)
            raised.rlim_cur = files.rlim_max < rlim_t(OPEN_MAX) ? files.rlim_max : rlim_t(OPEN_MAX);
            setrlimit(RLIMIT_NOFILE, &raised);
#endif
        }
    }
    return openFileLimit();
}

#else

// Windows counts sockets as handles, not as files of the C library: the process may hold
// thousands. The figure is the one the live board needs to take its full share.
std::int64_t openFileLimit() { return 8192; }
std::int64_t raiseOpenFileLimit() { return openFileLimit(); }

#endif

} // namespace numora
