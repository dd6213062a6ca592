// What the file layer's two sides share: its failures.
#include "core/system_file.h"

#include "core/path_text.h"

#include <cstring>

namespace numora {

FileSystemError::FileSystemError(const std::string& operation, const std::filesystem::path& path,
                                 SystemFailure failure)
    : std::runtime_error(operation + " " + utf8FromPath(path) + ": " + failure.message),
      failure_(std::move(failure)) {}

FileSystemError::FileSystemError(const std::string& operation, const std::filesystem::path& path, int code)
    : FileSystemError(operation, path, SystemFailure{code, code, std::strerror(code)}) {}

FileSystemError::FileSystemError(const std::string& operation, const std::filesystem::path& path,
                                 const std::string& reason)
    : FileSystemError(operation, path, SystemFailure{0, 0, reason}) {}

void discardFile(const std::filesystem::path& file) noexcept {
    try {
        deleteFile(file, true);
    } catch (...) {
        // Left behind; the caller is already failing.
    }
}

} // namespace numora
