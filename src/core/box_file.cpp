#include "core/box_file.h"

#include "core/box_error.h"
#include "core/store_words.h"

#include <cerrno>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace numora {

namespace {

constexpr size_t kCopyBufferSize = 64000;

[[noreturn]] void failSystem(const std::string& what, const std::filesystem::path& path, int error) {
    throw BoxError(what + " " + path.string() + ": " + std::strerror(error), BoxErrorKind::System, error);
}

void say(const char* line) {
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

bool pathExists(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

void removeIfPresent(const std::filesystem::path& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) failSystem("Cannot delete", path, errno);
}

void writeAll(int fd, const uint8_t* data, size_t size, const std::filesystem::path& path) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            failSystem("Cannot write", path, errno);
        }
        if (written == 0) failSystem("Cannot write", path, ENOSPC);
        data += written;
        size -= static_cast<size_t>(written);
    }
}

void syncDirectory(const std::filesystem::path& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    // Best effort: the rename has happened either way; this only makes it
    // survive a power cut sooner.
    (void)::fsync(fd);
    ::close(fd);
}

} // namespace

BoxFile::BoxFile(const std::filesystem::path& home, const std::string& name)
    : home_(home),
      data_(home / (name + "." + std::string(kBoxExtension))),
      lock_(home / (name + ".lock")),
      compact_(home / (name + "." + std::string(kBoxExtension) + "c")) {}

BoxFile::~BoxFile() {
    try {
        close();
    } catch (...) {
        // Destruction must not throw; handles are released regardless.
    }
}

void BoxFile::lock() {
    // A closing owner deletes K while still holding its lock; a lock taken on that
    // vanishing inode would not exclude the next opener, so check that the locked
    // file is still the one at the path, and try again if not.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const int fd = ::open(lock_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) failSystem("Cannot open lock file", lock_, errno);
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK)
                throw BoxError("The box " + data_.stem().string() + " is already open in another process.",
                               BoxErrorKind::InUse);
            failSystem("Cannot lock", lock_, error);
        }
        struct stat held {}, current {};
        if (::fstat(fd, &held) == 0 && ::stat(lock_.c_str(), &current) == 0 && held.st_dev == current.st_dev &&
            held.st_ino == current.st_ino) {
            lockFd_ = fd;
            return;
        }
        ::close(fd);
    }
    throw BoxError("Cannot lock " + lock_.string() + ": the lock file keeps changing.");
}

void BoxFile::openDataFile() {
    if (pathExists(data_)) {
        removeIfPresent(compact_);
    } else if (pathExists(compact_)) {
        say(kRestoringMessage);
        if (::rename(compact_.c_str(), data_.c_str()) != 0) failSystem("Cannot restore", compact_, errno);
    }
    dataFd_ = ::open(data_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (dataFd_ < 0) failSystem("Cannot open", data_, errno);
}

uint64_t BoxFile::size() const {
    struct stat info {};
    if (::fstat(dataFd_, &info) != 0) failSystem("Cannot read the size of", data_, errno);
    return static_cast<uint64_t>(info.st_size);
}

size_t BoxFile::read(uint64_t offset, uint8_t* into, size_t size) const {
    size_t done = 0;
    while (done < size) {
        const ssize_t got = ::pread(dataFd_, into + done, size - done, static_cast<off_t>(offset + done));
        if (got < 0) {
            if (errno == EINTR) continue;
            failSystem("Cannot read", data_, errno);
        }
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    return done;
}

void BoxFile::truncate(uint64_t length) {
    if (::ftruncate(dataFd_, static_cast<off_t>(length)) != 0) failSystem("Cannot truncate", data_, errno);
}

void BoxFile::append(uint64_t offset, const uint8_t* data, size_t size) {
    size_t done = 0;
    int error = 0;
    while (done < size) {
        const ssize_t written = ::pwrite(dataFd_, data + done, size - done, static_cast<off_t>(offset + done));
        if (written < 0) {
            if (errno == EINTR) continue;
            error = errno;
            break;
        }
        if (written == 0) {
            error = ENOSPC;
            break;
        }
        done += static_cast<size_t>(written);
    }
    if (error != 0) {
        // Whatever part of the buffer reached the file would be a torn frame in
        // the middle of the file once later writes land after it: cut it off.
        dirtyTail_ = ::ftruncate(dataFd_, static_cast<off_t>(offset)) != 0;
        failSystem("Cannot write", data_, error);
    }
    if (dirtyTail_ && ::ftruncate(dataFd_, static_cast<off_t>(offset + size)) == 0) dirtyTail_ = false;
}

void BoxFile::compact(const std::vector<FrameSpan>& frames) {
    const int out = ::open(compact_.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) failSystem("Cannot create", compact_, errno);
    try {
        std::vector<uint8_t> input(kCopyBufferSize);
        uint64_t inputStart = 0;
        size_t inputLength = 0;
        std::vector<uint8_t> output;
        output.reserve(2 * kCopyBufferSize);
        for (const auto& frame : frames) {
            uint64_t position = frame.offset;
            uint64_t left = frame.length;
            while (left > 0) {
                if (position < inputStart || position >= inputStart + inputLength) {
                    ssize_t got;
                    do got = ::pread(dataFd_, input.data(), input.size(), static_cast<off_t>(position));
                    while (got < 0 && errno == EINTR);
                    if (got < 0) failSystem("Cannot read", data_, errno);
                    if (got == 0) throw BoxError(kCompactEofMessage);
                    inputStart = position;
                    inputLength = static_cast<size_t>(got);
                }
                const size_t from = static_cast<size_t>(position - inputStart);
                const size_t take = static_cast<size_t>(std::min<uint64_t>(left, inputLength - from));
                output.insert(output.end(), input.begin() + static_cast<ptrdiff_t>(from),
                              input.begin() + static_cast<ptrdiff_t>(from + take));
                position += take;
                left -= take;
                if (output.size() >= kCopyBufferSize) {
                    writeAll(out, output.data(), output.size(), compact_);
                    output.clear();
                }
            }
        }
        writeAll(out, output.data(), output.size(), compact_);
        if (::fsync(out) != 0) failSystem("Cannot flush", compact_, errno);
        if (::rename(compact_.c_str(), data_.c_str()) != 0) failSystem("Cannot replace", data_, errno);
    } catch (...) {
        ::close(out);
        ::unlink(compact_.c_str());
        throw;
    }
    // C, opened read-write, is D now: it takes over as the data file's handle, so
    // nothing can fail between the rename and the box using the new file.
    ::close(dataFd_);
    dataFd_ = out;
    dirtyTail_ = false;
    syncDirectory(home_);
}

std::vector<uint8_t> BoxFile::readAll() const {
    std::vector<uint8_t> bytes(static_cast<size_t>(size()));
    bytes.resize(read(0, bytes.data(), bytes.size()));
    return bytes;
}

std::string damagedCopyStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &local);
    return text;
}

std::filesystem::path BoxFile::copyAside(const std::string& stamp) const {
    constexpr int kMaxNames = 1000;
    const std::string base = data_.filename().string() + ".damaged-" + stamp;
    for (int n = 1; n <= kMaxNames; ++n) {
        const std::filesystem::path path = home_ / (n == 1 ? base : base + "-" + std::to_string(n));
        // O_EXCL: a name that exists, even one made a moment ago, is never reused.
        const int out = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (out < 0) {
            if (errno == EEXIST) continue;
            failSystem("Cannot create", path, errno);
        }
        try {
            std::vector<uint8_t> buffer(kCopyBufferSize);
            uint64_t offset = 0;
            while (const size_t got = read(offset, buffer.data(), buffer.size())) {
                writeAll(out, buffer.data(), got, path);
                offset += got;
            }
            if (::fsync(out) != 0) failSystem("Cannot flush", path, errno);
        } catch (...) {
            ::close(out);
            ::unlink(path.c_str()); // our own unfinished copy, nothing else
            throw;
        }
        ::close(out);
        syncDirectory(home_);
        return path;
    }
    throw BoxError("Cannot copy " + data_.string() + " aside: every name for the copy is taken.");
}

void BoxFile::close() {
    if (dataFd_ >= 0) {
        ::close(dataFd_);
        dataFd_ = -1;
    }
    if (lockFd_ >= 0) {
        // Delete K while still holding its lock, then release it.
        const int error = ::unlink(lock_.c_str()) != 0 && errno != ENOENT ? errno : 0;
        ::close(lockFd_);
        lockFd_ = -1;
        if (error != 0) failSystem("Cannot delete", lock_, error);
    }
}

void BoxFile::closeAndDeleteData() {
    if (dataFd_ >= 0) {
        ::close(dataFd_);
        dataFd_ = -1;
    }
    const int error = ::unlink(data_.c_str()) != 0 && errno != ENOENT ? errno : 0;
    close();
    if (error != 0) failSystem("Cannot delete", data_, error);
}

void BoxFile::deleteFiles(const std::filesystem::path& home, const std::string& name) {
    if (!pathExists(home)) return;
    BoxFile file(home, name);
    file.lock();
    removeIfPresent(file.compact_);
    file.closeAndDeleteData();
}

} // namespace numora
