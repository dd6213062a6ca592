// The file layer on Linux and macOS: file descriptors, flock and rename(2).
#include "core/system_file.h"

#include <cerrno>
#include <thread>
#include <utility>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace numora {

namespace {

[[noreturn]] void fail(const char* operation, const std::filesystem::path& path, int error) {
    throw FileSystemError(operation, path, error);
}

int flagsOf(FileOpening opening) {
    switch (opening) {
    // Without O_NONBLOCK, opening a named pipe waits for a writer before the check
    // that refuses it.
    case FileOpening::Read: return O_RDONLY | O_NONBLOCK;
    case FileOpening::ReadWrite: return O_RDWR | O_CREAT;
    case FileOpening::ReadWriteEmpty: return O_RDWR | O_CREAT | O_TRUNC;
    case FileOpening::WriteEmpty: return O_WRONLY | O_CREAT | O_TRUNC;
    case FileOpening::WriteNew: return O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW;
    case FileOpening::Append: return O_WRONLY | O_CREAT | O_APPEND;
    }
    return O_RDONLY;
}

// The boxes are not for other users to change; what the volunteer exports takes the
// usual permissions, less the user's mask.
mode_t permissionsOf(FileOpening opening) {
    return opening == FileOpening::ReadWrite || opening == FileOpening::ReadWriteEmpty ? 0644 : 0666;
}

} // namespace

void OwnedHandle::reset() {
    if (native_ >= 0) ::close(native_);
    native_ = kNone;
}

SystemFile SystemFile::open(const std::filesystem::path& path, FileOpening opening) {
    SystemFile file;
    file.opening_ = opening;
    file.path_ = path;
    file.handle_ = OwnedHandle(::open(path.c_str(), flagsOf(opening) | O_CLOEXEC, permissionsOf(opening)));
    if (!file.isOpen()) fail(opening == FileOpening::Read ? "Cannot open" : "Cannot create", path, errno);
    if (opening == FileOpening::Read) {
        struct stat info {};
        if (::fstat(file.handle_.get(), &info) != 0) fail("Cannot read the size of", path, errno);
        if (S_ISDIR(info.st_mode)) throw NotARegularFileError("Cannot read", path, EISDIR);
        if (!S_ISREG(info.st_mode)) throw NotARegularFileError("Cannot read", path, "not a regular file");
    }
    return file;
}

uint64_t SystemFile::size() const {
    struct stat info {};
    if (::fstat(handle_.get(), &info) != 0) fail("Cannot read the size of", path_, errno);
    return static_cast<uint64_t>(info.st_size);
}

size_t SystemFile::readAt(uint64_t offset, void* into, size_t size) const {
    auto* bytes = static_cast<char*>(into);
    size_t done = 0;
    while (done < size) {
        const ssize_t got = ::pread(handle_.get(), bytes + done, size - done, static_cast<off_t>(offset + done));
        if (got < 0) {
            if (errno == EINTR) continue;
            fail("Cannot read", path_, errno);
        }
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    return done;
}

void SystemFile::writeAt(uint64_t offset, const void* data, size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    size_t done = 0;
    while (done < size) {
        const ssize_t written = ::pwrite(handle_.get(), bytes + done, size - done, static_cast<off_t>(offset + done));
        if (written < 0) {
            if (errno == EINTR) continue;
            fail("Cannot write", path_, errno);
        }
        if (written == 0) fail("Cannot write", path_, ENOSPC);
        done += static_cast<size_t>(written);
    }
}

void SystemFile::append(const void* data, size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(handle_.get(), bytes, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            fail("Cannot write", path_, errno);
        }
        if (written == 0) fail("Cannot write", path_, ENOSPC);
        bytes += written;
        size -= static_cast<size_t>(written);
    }
}

uint64_t SystemFile::copyFrom(const SystemFile& source, uint64_t sourceOffset, uint64_t size, uint64_t offset) {
    uint64_t copied = 0;
#ifdef __linux__
    // In the kernel, from page cache to page cache, as cp copies. A file system that cannot
    // (or a kernel without the call) says so at once, and the buffer takes over.
    while (copied < size) {
        loff_t from = static_cast<loff_t>(sourceOffset + copied);
        loff_t to = static_cast<loff_t>(offset + copied);
        const ssize_t done = ::copy_file_range(source.handle_.get(), &from, handle_.get(), &to,
                                               static_cast<size_t>(size - copied), 0);
        if (done < 0) {
            if (errno == EINTR) continue;
            if (errno == ENOSYS || errno == EXDEV || errno == EINVAL || errno == EOPNOTSUPP || errno == EBADF) break;
            fail("Cannot write", path_, errno);
        }
        if (done == 0) break; // the end of the source, which the buffer confirms
        copied += static_cast<uint64_t>(done);
    }
#endif
    return copied + copyThroughBuffer(source, sourceOffset + copied, size - copied, offset + copied);
}

void SystemFile::truncate(uint64_t length) {
    if (::ftruncate(handle_.get(), static_cast<off_t>(length)) != 0) fail("Cannot truncate", path_, errno);
}

void SystemFile::flush() {
    if (::fsync(handle_.get()) != 0) fail("Cannot flush", path_, errno);
}

void SystemFile::close() {
    const int fd = handle_.release();
    if (fd >= 0 && ::close(fd) != 0) fail("Cannot write", path_, errno);
}

// The open handle follows its file across the rename: nothing can fail between the
// rename and the caller using the new file.
void SystemFile::renameOver(SystemFile& replaced) {
    if (::rename(path_.c_str(), replaced.path_.c_str()) != 0) fail("Cannot replace", replaced.path_, errno);
    // Closing the last handle of the replaced file frees its blocks: for a large box, a good
    // part of a compaction's time. Nothing depends on when that happens, so it happens beside
    // the caller rather than in its way.
    OwnedHandle old = std::exchange(replaced.handle_, std::move(handle_));
    try {
        std::thread([old = std::move(old)]() mutable { old.reset(); }).detach();
    } catch (...) {
        // No thread to spare: the handle, held by the thread's function, is closed here.
    }
    syncDirectory(replaced.path_.parent_path());
}

void replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) fail("Cannot replace", to, errno);
    syncDirectory(to.parent_path());
}

void deleteFile(const std::filesystem::path& file, bool missingIsFine) {
    if (::unlink(file.c_str()) != 0 && !(missingIsFine && errno == ENOENT)) fail("Cannot delete", file, errno);
}

void syncDirectory(const std::filesystem::path& directory) {
    const std::filesystem::path dir = directory.empty() ? "." : directory;
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return; // the rename is done; only its durability is less certain
    (void)::fsync(fd);
    ::close(fd);
}

std::optional<FileLock> FileLock::tryTake(const std::filesystem::path& file) {
    // A closing owner deletes the file while still holding its lock; a lock taken on
    // that vanishing inode would not exclude the next opener, so check that the locked
    // file is still the one at the path, and try again if not.
    for (int attempt = 0; attempt < 8; ++attempt) {
        OwnedHandle handle(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
        if (!handle.isOpen()) fail("Cannot open lock file", file, errno);
        if (::flock(handle.get(), LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK) return std::nullopt;
            fail("Cannot lock", file, errno);
        }
        struct stat held {}, current {};
        if (::fstat(handle.get(), &held) == 0 && ::stat(file.c_str(), &current) == 0 &&
            held.st_dev == current.st_dev && held.st_ino == current.st_ino)
            return FileLock(file, std::move(handle));
    }
    throw FileSystemError("Cannot lock", file, "the lock file keeps changing");
}

void FileLock::releaseAndDelete() {
    if (!handle_.isOpen()) return;
    const int error = ::unlink(path_.c_str()) != 0 && errno != ENOENT ? errno : 0;
    handle_.reset();
    if (error != 0) fail("Cannot delete", path_, error);
}

std::tm localTime(std::time_t time) {
    std::tm parts{};
    ::localtime_r(&time, &parts);
    return parts;
}

int currentProcessId() { return static_cast<int>(::getpid()); }

} // namespace numora
