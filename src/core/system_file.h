#pragma once
// The core's one door to the operating system. Everything else in the core is plain
// C++: the files of boxes, exports, reports and the log are opened, read, written,
// flushed, renamed, locked and deleted only through what this header declares.
// system_file_posix.cpp implements it on Linux and macOS, system_file_win32.cpp on
// Windows; the build compiles the one of its target.
//
// Paths are std::filesystem::path, made from and shown as UTF-8 (path_text.h), so a
// folder named "C:\Users\Hélène" works on Windows as well as anywhere.
//
// Failures are FileSystemError. Its code() is the failure in the portable words of
// <cerrno>, the same on every system, so that callers and the volunteer's texts need
// no system of their own: ENOENT, EACCES, ENOSPC, EROFS, EEXIST, EISDIR, EFBIG, EIO,
// EMFILE, and EBUSY for a file another program holds open (on Windows, a sharing
// violation: a report still open in a spreadsheet). systemCode() and systemMessage()
// are what the system itself said (errno and strerror, or GetLastError and its text),
// for the log.
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace numora {

struct SystemFailure {
    int code = 0;        // portable, from <cerrno>; 0 for a refusal of the program's own
    int systemCode = 0;  // the system's own number
    std::string message; // the system's own words, UTF-8
};

class FileSystemError : public std::runtime_error {
public:
    // what() is "{operation} {path}: {system message}".
    FileSystemError(const std::string& operation, const std::filesystem::path& path, SystemFailure failure);
    // A failure with only a portable code, worded by the C library (strerror).
    FileSystemError(const std::string& operation, const std::filesystem::path& path, int code);
    // For a refusal of the program's own, with no system error behind it (code 0).
    FileSystemError(const std::string& operation, const std::filesystem::path& path, const std::string& reason);
    int code() const { return failure_.code; }
    int systemCode() const { return failure_.systemCode; }
    const std::string& systemMessage() const { return failure_.message; }

private:
    SystemFailure failure_;
};

// Thrown for a path that exists but names no regular file: a folder (code EISDIR), a
// named pipe, a socket or a device (code 0). Reading a pipe would wait for a writer
// that may never come, and a device may never end.
class NotARegularFileError : public FileSystemError {
public:
    using FileSystemError::FileSystemError;
};

enum class FileOpening {
    Read,           // an existing regular file; anything else is NotARegularFileError
    ReadWrite,      // read and written in place, created when missing (a box's data file)
    ReadWriteEmpty, // read and written, created or emptied (a compaction copy)
    WriteEmpty,     // written from the start, created or emptied
    WriteNew,       // created here and now: whatever stands under the name, a link included,
                    // is left untouched and EEXIST thrown
    Append,         // every write lands at the end, created when missing (the log)
};

// A file descriptor (POSIX) or handle (Windows) that closes itself.
class OwnedHandle {
public:
#ifdef _WIN32
    using Native = void*;
    static constexpr Native kNone = nullptr;
#else
    using Native = int;
    static constexpr Native kNone = -1;
#endif
    OwnedHandle() = default;
    explicit OwnedHandle(Native native) : native_(native) {}
    OwnedHandle(OwnedHandle&& other) noexcept : native_(std::exchange(other.native_, kNone)) {}
    OwnedHandle& operator=(OwnedHandle&& other) noexcept {
        if (this != &other) {
            reset();
            native_ = std::exchange(other.native_, kNone);
        }
        return *this;
    }
    ~OwnedHandle() { reset(); }

    Native get() const { return native_; }
    bool isOpen() const { return native_ != kNone; }
    // The handle, no longer closed by this object.
    Native release() { return std::exchange(native_, kNone); }
    void reset(); // closes, ignoring a failure

private:
    Native native_ = kNone;
};

// One open file. Closed when destroyed; close() reports what a destructor cannot.
class SystemFile {
public:
    SystemFile() = default;
    static SystemFile open(const std::filesystem::path& path, FileOpening opening);

    bool isOpen() const { return handle_.isOpen(); }
    const std::filesystem::path& path() const { return path_; }

    uint64_t size() const;
    // Up to `size` bytes at `offset`; fewer only at the end of the file.
    size_t readAt(uint64_t offset, void* into, size_t size) const;
    // All the bytes at `offset`, or FileSystemError; what a failed write left is the
    // caller's to cut off.
    void writeAt(uint64_t offset, const void* data, size_t size);
    // All the bytes at the end of a file opened to Append.
    void append(const void* data, size_t size);
    // Copies `size` bytes of `source`, from `sourceOffset`, to this file at `offset`. Where
    // the system copies between files itself (Linux), the bytes never leave it; elsewhere
    // they go through a buffer of 64000 bytes. Returns how many bytes were copied: fewer
    // only when `source` ends first.
    uint64_t copyFrom(const SystemFile& source, uint64_t sourceOffset, uint64_t size, uint64_t offset);
    void truncate(uint64_t length);
    // Until the bytes are on the disk.
    void flush();
    // Closes, and reports a write the system could only refuse at the close.
    void close();

    // This file, complete and flushed, takes the name of `replaced`, which it replaces
    // in one step: a crash leaves the old file or this one, never neither. Afterwards
    // `replaced` refers to this file and this handle is closed. On failure both files
    // are as they were.
    void renameOver(SystemFile& replaced);

private:
    // copyFrom through a buffer: the way of every system, and what Linux falls back on.
    uint64_t copyThroughBuffer(const SystemFile& source, uint64_t sourceOffset, uint64_t size, uint64_t offset);

    FileOpening opening_ = FileOpening::Read;
    std::filesystem::path path_;
    OwnedHandle handle_;
};

// Renames `from` over `to`, replacing it in one step, and makes the new name durable.
void replaceFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Deletes a file; one already gone is fine when `missingIsFine`.
void deleteFile(const std::filesystem::path& file, bool missingIsFine = false);

// Deletes a file of our own left unfinished by a failure, whatever happens: the failure
// being thrown is the one that matters.
void discardFile(const std::filesystem::path& file) noexcept;

// Best effort: makes a rename in `directory` survive a power cut sooner.
void syncDirectory(const std::filesystem::path& directory);

// An exclusive lock on a lock file, taken without waiting and held while the object
// lives. Other processes, and other openers in this process, are refused.
class FileLock {
public:
    // Creates the file when missing and takes its lock; nothing when another holder has it.
    static std::optional<FileLock> tryTake(const std::filesystem::path& file);

    // Deletes the file while still holding its lock, then releases it, so the next
    // opener never takes a lock on a file about to vanish. Destroying the object
    // releases the lock and leaves the file (on Windows it goes with the last handle).
    void releaseAndDelete();

private:
    FileLock(std::filesystem::path path, OwnedHandle handle) : path_(std::move(path)), handle_(std::move(handle)) {}
    std::filesystem::path path_;
    OwnedHandle handle_;
};

// The local time of `time`, as the system's time zone has it.
std::tm localTime(std::time_t time);

int currentProcessId();

} // namespace numora
