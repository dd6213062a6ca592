// What the file layer's two sides share: its failures.
#include "core/system_file.h"

#include "core/path_text.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace numora {

// The base class is built before failure_, so the message is read from failure before it is moved.
FileSystemError::FileSystemError(const std::string& operation, const std::filesystem::path& path,
                                 SystemFailure failure)
    : std::runtime_error(operation + " " + utf8FromPath(path) + ": " + failure.message),
      failure_(std::move(failure)) {}

// Both codes take the same value, and the message comes from strerror.
FileSystemError::FileSystemError(const std::string& operation, const std::filesystem::path& path, int code)
    : FileSystemError(operation, path, SystemFailure{code, code, std::strerror(code)}) {}

FileSystemError::FileSystemError(const std::string& operation, const std::filesystem::path& path,
                                 const std::string& reason)
    : FileSystemError(operation, path, SystemFailure{0, 0, reason}) {}

// The buffer is no larger than the copy: 150000 bytes go as 64000, 64000 and 22000, and a size of
// 0 allocates nothing and returns 0.
uint64_t SystemFile::copyThroughBuffer(const SystemFile& source, uint64_t sourceOffset, uint64_t size,
                                       uint64_t offset) {
    constexpr uint64_t kBufferSize = 64000;
    std::vector<unsigned char> buffer(static_cast<size_t>(std::min(size, kBufferSize)));
    uint64_t copied = 0;
    while (copied < size) {
        const size_t want = static_cast<size_t>(std::min(size - copied, kBufferSize));
        const size_t got = source.readAt(sourceOffset + copied, buffer.data(), want);
        // Only the bytes actually read are written, including a short final read.
        writeAt(offset + copied, buffer.data(), got);
        copied += got;
        if (got < want) break; // the source ended
    }
    return copied;
}

void discardFile(const std::filesystem::path& file) noexcept {
    try {
        // A file that is already gone is not an error here.
        deleteFile(file, true);
    } catch (...) {
        // Left behind; the caller is already failing.
    }
}

} // namespace numora
