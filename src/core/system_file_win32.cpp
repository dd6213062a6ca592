// The file layer on Windows: wide-character paths, handles, share modes and
// MoveFileExW. Windows differs from POSIX where it matters here: a file open elsewhere
// cannot be replaced or renamed, so handles are closed before a rename; a file held
// open by another program is a sharing violation, which reads as EBUSY, never as a
// permission problem; and exclusion is a share mode, not an advisory lock.
#include "core/system_file.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <string>

namespace numora {

namespace {

std::string utf8(const wchar_t* text, int length) {
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(size > 0 ? static_cast<size_t>(size) : 0, '\0');
    if (size > 0) ::WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    return out;
}

std::string systemMessage(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length =
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string message = length > 0 ? utf8(text, static_cast<int>(length)) : "system error " + std::to_string(error);
    if (text) ::LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' ' ||
                                message.back() == '.'))
        message.pop_back();
    return message;
}

bool isDirectory(const std::filesystem::path& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

int portableCode(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_INVALID_NAME: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_NETWORK_ACCESS_DENIED: return EACCES;
    case ERROR_PRIVILEGE_NOT_HELD: return EPERM;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE: return EBUSY;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_WRITE_PROTECT: return EROFS;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_FILE_TOO_LARGE: return EFBIG;
    case ERROR_TOO_MANY_OPEN_FILES: return EMFILE;
    case ERROR_DIRECTORY: return ENOTDIR;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_NOT_READY:
    case ERROR_IO_DEVICE: return EIO;
    default: return EINVAL;
    }
}

// Windows refuses with "access denied" what POSIX calls a folder in the way.
SystemFailure failureAt(DWORD error, const std::filesystem::path& path) {
    int code = portableCode(error);
    if (error == ERROR_ACCESS_DENIED && isDirectory(path)) code = EISDIR;
    return SystemFailure{code, static_cast<int>(error), systemMessage(error)};
}

[[noreturn]] void fail(const char* operation, const std::filesystem::path& path, DWORD error) {
    throw FileSystemError(operation, path, failureAt(error, path));
}

// Replacing a file that another program holds open is refused as "access denied", as
// is a folder that denies us the right. Opening the file for deletion tells them apart:
// refused for sharing, or granted although the replacement was not, it is held open.
DWORD replaceError(DWORD error, const std::filesystem::path& target) {
    if (error != ERROR_ACCESS_DENIED || isDirectory(target)) return error;
    const HANDLE probe = ::CreateFileW(target.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
        ::CloseHandle(probe);
        return ERROR_SHARING_VIOLATION;
    }
    return ::GetLastError() == ERROR_SHARING_VIOLATION ? ERROR_SHARING_VIOLATION : error;
}

bool moveOver(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

struct Opening {
    DWORD access, share, disposition, flags;
};

// The box's files are shared for reading only: another writer is kept out by the
// box's lock anyway. What the volunteer reads may be open in another program.
Opening openingOf(FileOpening opening) {
    const DWORD all = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    switch (opening) {
    case FileOpening::Read: return {GENERIC_READ, all, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL};
    case FileOpening::ReadWrite:
        return {GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL};
    case FileOpening::ReadWriteEmpty:
        return {GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL};
    case FileOpening::WriteEmpty: return {GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL};
    // A reparse point (a link) under the name is the name taken, never followed.
    case FileOpening::WriteNew:
        return {GENERIC_WRITE, FILE_SHARE_READ, CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT};
    case FileOpening::Append:
        return {FILE_APPEND_DATA | SYNCHRONIZE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL};
    }
    return {GENERIC_READ, all, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL};
}

OVERLAPPED at(uint64_t offset) {
    OVERLAPPED position{};
    position.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
    position.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return position;
}

// One ReadFile or WriteFile moves at most this much.
constexpr size_t kMaxChunk = 1u << 30;

} // namespace

void OwnedHandle::reset() {
    if (native_) ::CloseHandle(native_);
    native_ = kNone;
}

SystemFile SystemFile::open(const std::filesystem::path& path, FileOpening opening) {
    const Opening how = openingOf(opening);
    SystemFile file;
    file.opening_ = opening;
    file.path_ = path;
    const HANDLE handle = ::CreateFileW(path.c_str(), how.access, how.share, nullptr, how.disposition, how.flags, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (opening == FileOpening::Read && error == ERROR_ACCESS_DENIED && isDirectory(path))
            throw NotARegularFileError("Cannot read", path, failureAt(error, path));
        fail(opening == FileOpening::Read ? "Cannot open" : "Cannot create", path, error);
    }
    file.handle_ = OwnedHandle(handle);
    if (opening == FileOpening::Read && ::GetFileType(handle) != FILE_TYPE_DISK)
        throw NotARegularFileError("Cannot read", path, "not a regular file");
    return file;
}

uint64_t SystemFile::size() const {
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(handle_.get(), &size)) fail("Cannot read the size of", path_, ::GetLastError());
    return static_cast<uint64_t>(size.QuadPart);
}

size_t SystemFile::readAt(uint64_t offset, void* into, size_t size) const {
    auto* bytes = static_cast<char*>(into);
    size_t done = 0;
    while (done < size) {
        OVERLAPPED position = at(offset + done);
        DWORD got = 0;
        const DWORD want = static_cast<DWORD>(std::min(size - done, kMaxChunk));
        if (!::ReadFile(handle_.get(), bytes + done, want, &got, &position)) {
            const DWORD error = ::GetLastError();
            if (error == ERROR_HANDLE_EOF) break;
            fail("Cannot read", path_, error);
        }
        if (got == 0) break;
        done += got;
    }
    return done;
}

void SystemFile::writeAt(uint64_t offset, const void* data, size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    size_t done = 0;
    while (done < size) {
        OVERLAPPED position = at(offset + done);
        DWORD written = 0;
        const DWORD want = static_cast<DWORD>(std::min(size - done, kMaxChunk));
        if (!::WriteFile(handle_.get(), bytes + done, want, &written, &position)) fail("Cannot write", path_, ::GetLastError());
        if (written == 0) fail("Cannot write", path_, ERROR_DISK_FULL);
        done += written;
    }
}

void SystemFile::append(const void* data, size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        DWORD written = 0;
        if (!::WriteFile(handle_.get(), bytes, static_cast<DWORD>(std::min(size, kMaxChunk)), &written, nullptr))
            fail("Cannot write", path_, ::GetLastError());
        if (written == 0) fail("Cannot write", path_, ERROR_DISK_FULL);
        bytes += written;
        size -= written;
    }
}

void SystemFile::truncate(uint64_t length) {
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = static_cast<LONGLONG>(length);
    if (!::SetFileInformationByHandle(handle_.get(), FileEndOfFileInfo, &end, sizeof end))
        fail("Cannot truncate", path_, ::GetLastError());
}

uint64_t SystemFile::copyFrom(const SystemFile& source, uint64_t sourceOffset, uint64_t size, uint64_t offset) {
    return copyThroughBuffer(source, sourceOffset, size, offset);
}

void SystemFile::flush() {
    if (!::FlushFileBuffers(handle_.get())) fail("Cannot flush", path_, ::GetLastError());
}

void SystemFile::close() {
    const HANDLE handle = handle_.release();
    if (handle && !::CloseHandle(handle)) fail("Cannot write", path_, ::GetLastError());
}

// Windows renames neither a file that is open nor over one: both are closed first, and
// the replaced name opened again afterwards, which (unlike on POSIX) can fail after the
// rename; the file on the disk is then whole, and the error says why it is not open.
void SystemFile::renameOver(SystemFile& replaced) {
    close();
    replaced.handle_.reset();
    const FileOpening reopening =
        replaced.opening_ == FileOpening::ReadWriteEmpty ? FileOpening::ReadWrite : replaced.opening_;
    if (!moveOver(path_, replaced.path_)) {
        const DWORD error = replaceError(::GetLastError(), replaced.path_);
        replaced = SystemFile::open(replaced.path_, reopening);
        fail("Cannot replace", replaced.path_, error);
    }
    replaced = SystemFile::open(replaced.path_, reopening);
}

void replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (!moveOver(from, to)) fail("Cannot replace", to, replaceError(::GetLastError(), to));
}

void deleteFile(const std::filesystem::path& file, bool missingIsFine) {
    if (::DeleteFileW(file.c_str())) return;
    const DWORD error = ::GetLastError();
    if (missingIsFine && portableCode(error) == ENOENT) return;
    fail("Cannot delete", file, error);
}

// MoveFileExW's write-through already made the rename durable.
void syncDirectory(const std::filesystem::path&) {}

// No sharing at all, so every other opener, in this process or another, is refused
// with a sharing violation; the file goes with the handle, even when the process dies.
std::optional<FileLock> FileLock::tryTake(const std::filesystem::path& file) {
    DWORD error = ERROR_SUCCESS;
    for (int attempt = 0; attempt < 8; ++attempt) {
        const HANDLE handle = ::CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, OPEN_ALWAYS,
                                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (handle != INVALID_HANDLE_VALUE) return FileLock(file, OwnedHandle(handle));
        error = ::GetLastError();
        if (error == ERROR_SHARING_VIOLATION) return std::nullopt;
        // A file still being deleted by its last holder refuses openers for a moment.
        if (error != ERROR_ACCESS_DENIED) break;
        ::Sleep(static_cast<DWORD>(attempt + 1));
    }
    fail("Cannot open lock file", file, error);
}

// Opened to be deleted when closed.
void FileLock::releaseAndDelete() { handle_.reset(); }

std::tm localTime(std::time_t time) {
    std::tm parts{};
    ::localtime_s(&parts, &time);
    return parts;
}

int currentProcessId() { return static_cast<int>(::GetCurrentProcessId()); }

} // namespace numora
