/*
 * On Windows, points stdout and stderr at the console of the starting process, unless output
 * already goes to a file or pipe.
 */
#include "app/shared/parent_console.h"

#ifdef _WIN32
#include <windows.h>

#include <cstdio>
#endif

namespace numora {

void printToParentConsole() {
#ifdef _WIN32
    const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
    const bool redirected = out != nullptr && out != INVALID_HANDLE_VALUE && ::GetFileType(out) != FILE_TYPE_UNKNOWN;
    // Without a parent console AttachConsole fails and the streams stay as they are.
    if (redirected || !::AttachConsole(ATTACH_PARENT_PROCESS)) return;
    (void)std::freopen("CONOUT$", "w", stdout);
    (void)std::freopen("CONOUT$", "w", stderr);
#endif
}

} // namespace numora
