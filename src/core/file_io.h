#pragma once
// Whole-file reads and writes for files the user picks, with the failure's code kept
// (FileSystemError, system_file.h), so a caller can tell a refused permission from a
// full disk or a file another program holds open.
#include "core/system_file.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace numora {

// The whole of a regular file, refused at once when the path names anything else
// (NotARegularFileError). Throws FileSystemError when it cannot be read, and
// std::length_error when it holds more than maxBytes.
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
