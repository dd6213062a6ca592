#include "core/instance_lock.h"

#include "core/system_file.h"

#include <optional>

namespace numora {

bool acquireInstanceLock(const std::filesystem::path& documentsDir) {
    static std::optional<FileLock> held;  // released by the system when the process ends
    static std::filesystem::path heldDir;
    if (held && heldDir == documentsDir) return true;
    std::optional<FileLock> lock;
    try {
        lock = FileLock::tryTake(documentsDir / "numora.instance.lock");
    } catch (const FileSystemError&) {
        return true;  // a folder we cannot lock in: the boxes will say more
    }
    if (!lock) return false;
    // A process moves to another folder only in tests; the old folder is let go.
    held = std::move(lock);
    heldDir = documentsDir;
    return true;
}

} // namespace numora
