/*
 * Whole-file reads and writes built on SystemFile: a read held to a byte limit, plain and
 * create-only writes, and an atomic replace through a uniquely named temporary file beside the
 * target. A function that creates a file and then fails to write or close it lets go of the
 * handle, removes the file and rethrows the same exception.
 */
#include "core/file_io.h"

#include "core/path_text.h"

#include <atomic>
#include <random>
#include <stdexcept>

namespace numora {

namespace {

// The process id, a counter shared by all threads and a random number are joined into the name, so
// two processes or threads replacing the same target pick different temporaries.
std::filesystem::path temporaryBeside(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    thread_local std::mt19937 random(std::random_device{}());
    const std::string suffix = "." + std::to_string(currentProcessId()) + "." + std::to_string(counter++) + "." +
                               std::to_string(random() % 1000000) + ".tmp";
    return target.parent_path() / pathFromUtf8("." + utf8FromPath(target.filename()) + suffix);
}

[[noreturn]] void tooLarge(const std::filesystem::path& file, std::size_t maxBytes) {
    throw std::length_error("The file " + utf8FromPath(file) + " is larger than " + std::to_string(maxBytes) +
                            " bytes.");
}

} // namespace

std::string readWholeFile(const std::filesystem::path& file, std::size_t maxBytes) {
    const SystemFile in = SystemFile::open(file, FileOpening::Read);
    const uint64_t size = in.size();
    if (size > maxBytes) tooLarge(file, maxBytes);
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(size));
    // The file is read 64 KiB at a time at the text's current length until a read returns nothing;
    // the size found at open only reserves memory.
    char buffer[1 << 16];
    for (;;) {
        const size_t got = in.readAt(bytes.size(), buffer, sizeof buffer);
        if (got == 0) break;
        // A file that grows while it is read is held to the same bound.
        if (bytes.size() + got > maxBytes) tooLarge(file, maxBytes);
        bytes.append(buffer, got);
    }
    return bytes;
}

void writeWholeFile(const std::filesystem::path& file, std::string_view bytes) {
    SystemFile out = SystemFile::open(file, FileOpening::WriteEmpty);
    out.writeAt(0, bytes.data(), bytes.size());
    out.close();
}

void writeNewFile(const std::filesystem::path& file, std::string_view bytes) {
    SystemFile out = SystemFile::open(file, FileOpening::WriteNew);
    try {
        out.writeAt(0, bytes.data(), bytes.size());
        out.close();
    } catch (...) {
        // The handle is let go by assigning an empty one before the file is discarded.
        out = SystemFile();
        discardFile(file); // ours: created above
        throw;
    }
}

void removeFile(const std::filesystem::path& file) { deleteFile(file); }

void replaceFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
    const std::filesystem::path temporary = temporaryBeside(target);
    SystemFile out = SystemFile::open(temporary, FileOpening::WriteNew);
    try {
        out.writeAt(0, bytes.data(), bytes.size());
        // The flush comes before the rename, so the rename never puts a file in place whose data
        // has not reached the disk.
        out.flush();
        out.close();
        replaceFile(temporary, target);
    } catch (...) {
        out = SystemFile();
        // Only the temporary is removed; the target is left as replaceFile left it.
        discardFile(temporary);
        throw;
    }
}

} // namespace numora
