#pragma once
// The files of one box in the home directory, and the only code that touches them:
//   D  "<name>.box"        data file, frames only
//   K  "<name>.lock"       empty; its exclusive lock keeps other processes out
//   C  "<name>.boxc"       compaction copy, renamed over D once complete
//      "<name>.box.damaged-<stamp>"  a damaged D set aside by a repair, kept for good
//
// Two promises against crashes and full disks: an append either lands whole at the
// write offset or the file is cut back to that offset; and D is only ever replaced
// by a rename of a complete, flushed C, so a crash leaves the old file or the new
// one, never neither.
#include "core/system_file.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace numora {

struct FrameSpan {
    uint64_t offset = 0;
    uint32_t length = 0;
};

class BoxFile {
public:
    BoxFile(const std::filesystem::path& home, const std::string& name);
    ~BoxFile(); // releases the handles; the lock file is deleted only when we held its lock
    BoxFile(const BoxFile&) = delete;
    BoxFile& operator=(const BoxFile&) = delete;

    // Takes the exclusive lock on K without waiting; throws BoxError when another
    // process holds it.
    void lock();

    // Settles which file is D (an orphaned C left by an interrupted compaction
    // becomes D; a stale C next to D is deleted; no file gives an empty D) and
    // opens it. Requires the lock.
    void openDataFile();

    uint64_t size() const;
    // Up to `size` bytes of D at `offset`; 0 at its end.
    size_t read(uint64_t offset, uint8_t* into, size_t size) const;
    void truncate(uint64_t length);

    // Writes the bytes at `offset`. On failure or a short write, cuts the file back
    // to `offset` and throws BoxError with the system's reason.
    void append(uint64_t offset, const uint8_t* data, size_t size);

    // Copies the frames, raw and in the order given, into C (SystemFile::copyFrom),
    // flushes C, renames it over D and flushes the directory; D's handle then refers
    // to the new file. On failure D is untouched and C removed.
    void compact(const std::vector<FrameSpan>& frames);

    // All of D, read into memory.
    std::vector<uint8_t> readAll() const;

    // Copies D, flushed, to a new file "<D's name>.damaged-<stamp>" beside it, or
    // with "-2", "-3"... appended when that name is taken: an existing file is
    // never overwritten. Returns its path; on failure nothing is left of it.
    std::filesystem::path copyAside(const std::string& stamp) const;

    // Releases the handles and deletes K. Safe to call twice.
    void close();

    // Deletes D as well as closing. For deleting an open box.
    void closeAndDeleteData();

    // Deletes D, C and K of a box not open in this process; throws BoxError when
    // another process holds the box open.
    static void deleteFiles(const std::filesystem::path& home, const std::string& name);

    const std::filesystem::path& dataPath() const { return data_; }

private:
    std::filesystem::path home_;
    std::filesystem::path data_;
    std::filesystem::path lock_;
    std::filesystem::path compact_;
    SystemFile dataFile_;
    std::optional<FileLock> lockHeld_;
    bool dirtyTail_ = false; // a failed append could not be cut back
};

// Local date and time as a damaged copy's name shows it, e.g. "2026-12-16_14-03-22".
std::string damagedCopyStamp();

} // namespace numora
