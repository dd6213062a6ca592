#include "core/file_io.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace numora {

FileSystemError::FileSystemError(const std::string& operation, const std::filesystem::path& path, int code)
    : std::runtime_error(operation + " " + path.string() + ": " + std::strerror(code)), code_(code),
      systemMessage_(std::strerror(code)) {}

FileSystemError::FileSystemError(const std::string& operation, const std::filesystem::path& path,
                                 const std::string& reason)
    : std::runtime_error(operation + " " + path.string() + ": " + reason), code_(0), systemMessage_(reason) {}

namespace {

[[noreturn]] void fail(const char* operation, const std::filesystem::path& path, int code) {
    throw FileSystemError(operation, path, code);
}

// Closes on every path out; a failed close after writing is reported by the writers.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // 0, or the errno of a failed close.
    int close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int fd_;
};

void writeAll(int fd, std::string_view bytes, const std::filesystem::path& path) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("Cannot write", path, errno);
        }
        done += static_cast<size_t>(n);
    }
}

std::filesystem::path temporaryBeside(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    thread_local std::mt19937 random(std::random_device{}());
    const std::string name = "." + target.filename().string() + "." + std::to_string(::getpid()) + "." +
                             std::to_string(counter++) + "." + std::to_string(random() % 1000000) + ".tmp";
    return target.parent_path() / name;
}

void syncDirectoryOf(const std::filesystem::path& file) {
    const std::filesystem::path dir = file.parent_path().empty() ? "." : file.parent_path();
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return; // the rename is done; only its durability is less certain
    (void)::fsync(fd);
    ::close(fd);
}

} // namespace

std::string readWholeFile(const std::filesystem::path& file, std::size_t maxBytes) {
    // Without O_NONBLOCK, opening a named pipe waits for a writer before the check below
    // can refuse it.
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) fail("Cannot open", file, errno);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) fail("Cannot read the size of", file, errno);
    if (S_ISDIR(info.st_mode)) throw NotARegularFileError("Cannot read", file, EISDIR);
    if (!S_ISREG(info.st_mode)) throw NotARegularFileError("Cannot read", file, "not a regular file");
    std::string bytes;
    if (static_cast<std::size_t>(info.st_size) > maxBytes)
        throw std::length_error("The file " + file.string() + " is larger than " + std::to_string(maxBytes) +
                                " bytes.");
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("Cannot read", file, errno);
        }
        if (n == 0) break;
        // A file that grows while it is read is held to the same bound.
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes)
            throw std::length_error("The file " + file.string() + " is larger than " + std::to_string(maxBytes) +
                                    " bytes.");
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

void writeWholeFile(const std::filesystem::path& file, std::string_view bytes) {
    Descriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (fd.get() < 0) fail("Cannot create", file, errno);
    writeAll(fd.get(), bytes, file);
    if (const int error = fd.close()) fail("Cannot write", file, error);
}

void writeNewFile(const std::filesystem::path& file, std::string_view bytes) {
    Descriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.get() < 0) fail("Cannot create", file, errno);
    try {
        writeAll(fd.get(), bytes, file);
        if (const int error = fd.close()) fail("Cannot write", file, error);
    } catch (...) {
        ::unlink(file.c_str()); // ours: created above
        throw;
    }
}

void removeFile(const std::filesystem::path& file) {
    if (::unlink(file.c_str()) != 0) fail("Cannot delete", file, errno);
}

void replaceFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
    const std::filesystem::path temporary = temporaryBeside(target);
    Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (fd.get() < 0) fail("Cannot create", temporary, errno);
    try {
        writeAll(fd.get(), bytes, temporary);
        if (::fsync(fd.get()) != 0) fail("Cannot flush", temporary, errno);
        if (const int error = fd.close()) fail("Cannot write", temporary, error);
        if (::rename(temporary.c_str(), target.c_str()) != 0) fail("Cannot replace", target, errno);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    syncDirectoryOf(target);
}

} // namespace numora
