#pragma once
// Whole-file reads and writes for files the user picks, with the operating
// system's error code kept on every failure, so a caller can tell a refused
// permission from a full disk.
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace numora {

class FileSystemError : public std::runtime_error {
public:
    // what() is "{operation} {path}: {system message}".
    FileSystemError(const std::string& operation, const std::filesystem::path& path, int code);
    // For a refusal of the program's own, with no system error behind it (code 0).
    FileSystemError(const std::string& operation, const std::filesystem::path& path, const std::string& reason);
    int code() const { return code_; }                   // errno
    const std::string& systemMessage() const { return systemMessage_; }

private:
    int code_;
    std::string systemMessage_;
};

// Thrown for a path that exists but names no regular file: a folder (code EISDIR), a
// named pipe, a socket or a device (code 0). Reading a pipe would wait for a writer
// that may never come, and a device may never end.
class NotARegularFileError : public FileSystemError {
public:
    using FileSystemError::FileSystemError;
};

// The whole of a regular file, refused at once when the path names anything else.
// Throws FileSystemError when it cannot be read, and std::length_error when it holds
// more than maxBytes.
std::string readWholeFile(const std::filesystem::path& file, std::size_t maxBytes);

// Creates the file or replaces its content in place.
void writeWholeFile(const std::filesystem::path& file, std::string_view bytes);

void removeFile(const std::filesystem::path& file);

// Creates a new file holding `bytes`, never opening one that is already there and never
// following a link: whatever stands under that name (a link to another file, someone
// else's file) is left untouched and FileSystemError (EEXIST) thrown. A file created
// and then not fully written is removed again.
void writeNewFile(const std::filesystem::path& file, std::string_view bytes);

// Writes a temporary file beside the target, flushes it to the disk and renames it
// over the target: the target holds either its old content or the whole new one,
// never a part. On failure the temporary file is removed and FileSystemError thrown.
void replaceFileAtomically(const std::filesystem::path& target, std::string_view bytes);

} // namespace numora
