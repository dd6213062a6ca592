#pragma once
// Shared by the whole-file tests: a file's text, a folder's entries, a failure's code.
#include "core/file_io.h"

#include "box_test_support.h"

#include <functional>
#include <iterator>

namespace numora::test {

inline std::string readText(const std::filesystem::path& file) {
    const ByteVector bytes = readBytes(file);
    return std::string(bytes.begin(), bytes.end());
}

inline size_t entriesIn(const std::filesystem::path& dir) {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

// The portable code of the FileSystemError that `operation` throws; 0 when it throws none.
inline int codeOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const FileSystemError& error) {
        return error.code();
    }
    return 0;
}

} // namespace numora::test
