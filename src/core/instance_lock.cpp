#include "core/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace numora {

bool acquireInstanceLock(const std::filesystem::path& documentsDir) {
    static int heldFd = -1;
    static std::filesystem::path heldDir;
    if (heldFd >= 0 && heldDir == documentsDir) return true;
    const auto file = documentsDir / "numora.instance.lock";
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return true;  // a folder we cannot lock in: the boxes will say more
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    // A process moves to another folder only in tests; the old folder is let go.
    if (heldFd >= 0) ::close(heldFd);
    heldFd = fd;  // released by the system when the process ends
    heldDir = documentsDir;
    return true;
}

} // namespace numora
