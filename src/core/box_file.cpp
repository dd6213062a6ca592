#include "core/box_file.h"

#include "core/box_error.h"
#include "core/path_text.h"
#include "core/store_words.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>

namespace numora {

namespace {

BoxError boxError(const FileSystemError& error) {
    return BoxError(error.what(), BoxErrorKind::System, error.code());
}

// Runs a step of the file layer, its failure told as the box's.
template <class Step>
auto boxStep(Step&& step) -> decltype(step()) {
    try {
        return step();
    } catch (const FileSystemError& error) {
        throw boxError(error);
    }
}

void say(const char* line) {
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

bool pathExists(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

std::filesystem::path boxPath(const std::filesystem::path& home, const std::string& name, const std::string& suffix) {
    return home / pathFromUtf8(name + suffix);
}

} // namespace

BoxFile::BoxFile(const std::filesystem::path& home, const std::string& name)
    : home_(home),
      data_(boxPath(home, name, "." + std::string(kBoxExtension))),
      lock_(boxPath(home, name, ".lock")),
      compact_(boxPath(home, name, "." + std::string(kBoxExtension) + "c")) {}

BoxFile::~BoxFile() {
    try {
        close();
    } catch (...) {
        // Destruction must not throw; handles are released regardless.
    }
}

void BoxFile::lock() {
    lockHeld_ = boxStep([&] { return FileLock::tryTake(lock_); });
    if (!lockHeld_)
        throw BoxError("The box " + utf8FromPath(data_.stem()) + " is already open in another process.",
                       BoxErrorKind::InUse);
}

void BoxFile::openDataFile() {
    boxStep([&] {
        if (pathExists(data_)) {
            deleteFile(compact_, true);
        } else if (pathExists(compact_)) {
            say(kRestoringMessage);
            replaceFile(compact_, data_);
        }
        dataFile_ = SystemFile::open(data_, FileOpening::ReadWrite);
    });
}

uint64_t BoxFile::size() const {
    return boxStep([&] { return dataFile_.size(); });
}

size_t BoxFile::read(uint64_t offset, uint8_t* into, size_t size) const {
    return boxStep([&] { return dataFile_.readAt(offset, into, size); });
}

void BoxFile::truncate(uint64_t length) {
    boxStep([&] { dataFile_.truncate(length); });
}

void BoxFile::append(uint64_t offset, const uint8_t* data, size_t size) {
    try {
        dataFile_.writeAt(offset, data, size);
    } catch (const FileSystemError& error) {
        // Whatever part of the buffer reached the file would be a torn frame in
        // the middle of the file once later writes land after it: cut it off.
        try {
            dataFile_.truncate(offset);
            dirtyTail_ = false;
        } catch (const FileSystemError&) {
            dirtyTail_ = true;
        }
        throw boxError(error);
    }
    if (dirtyTail_) {
        try {
            dataFile_.truncate(offset + size);
            dirtyTail_ = false;
        } catch (const FileSystemError&) {
            // Still dirty: the next append tries again.
        }
    }
}

void BoxFile::compact(const std::vector<FrameSpan>& frames) {
    SystemFile out = boxStep([&] { return SystemFile::open(compact_, FileOpening::ReadWriteEmpty); });
    try {
        // Frames that lie end to end in D are copied as one piece: after a few rewrites most
        // live frames do, and the system copies a long piece far faster than many short ones.
        uint64_t written = 0;
        for (std::size_t i = 0; i < frames.size();) {
            const uint64_t start = frames[i].offset;
            uint64_t end = start;
            for (; i < frames.size() && frames[i].offset == end; ++i) end += frames[i].length;
            const uint64_t copied = boxStep([&] { return out.copyFrom(dataFile_, start, end - start, written); });
            if (copied < end - start) throw BoxError(kCompactEofMessage);
            written += copied;
        }
        // C, opened read-write, becomes D under D's name, and D's handle with it.
        boxStep([&] {
            out.flush();
            out.renameOver(dataFile_);
        });
    } catch (...) {
        out = SystemFile();
        discardFile(compact_);
        throw;
    }
    dirtyTail_ = false;
}

std::vector<uint8_t> BoxFile::readAll() const {
    std::vector<uint8_t> bytes(static_cast<size_t>(size()));
    bytes.resize(read(0, bytes.data(), bytes.size()));
    return bytes;
}

std::string damagedCopyStamp() {
    const std::tm local = localTime(std::time(nullptr));
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &local);
    return text;
}

std::filesystem::path BoxFile::copyAside(const std::string& stamp) const {
    constexpr int kMaxNames = 1000;
    const std::string base = utf8FromPath(data_.filename()) + ".damaged-" + stamp;
    for (int n = 1; n <= kMaxNames; ++n) {
        const std::filesystem::path path = home_ / pathFromUtf8(n == 1 ? base : base + "-" + std::to_string(n));
        // Created new: a name that exists, even one made a moment ago, is never reused.
        SystemFile out;
        try {
            out = SystemFile::open(path, FileOpening::WriteNew);
        } catch (const FileSystemError& error) {
            if (error.code() == EEXIST) continue;
            throw boxError(error);
        }
        try {
            boxStep([&] {
                out.copyFrom(dataFile_, 0, dataFile_.size(), 0);
                out.flush();
                out.close();
            });
        } catch (...) {
            out = SystemFile();
            discardFile(path); // our own unfinished copy, nothing else
            throw;
        }
        syncDirectory(home_);
        return path;
    }
    throw BoxError("Cannot copy " + utf8FromPath(data_) + " aside: every name for the copy is taken.");
}

void BoxFile::close() {
    dataFile_ = SystemFile();
    if (lockHeld_) {
        // K is deleted while its lock is still held, then released.
        std::optional<FileLock> held = std::move(lockHeld_);
        lockHeld_.reset();
        boxStep([&] { held->releaseAndDelete(); });
    }
}

void BoxFile::closeAndDeleteData() {
    dataFile_ = SystemFile();
    std::optional<BoxError> failure;
    try {
        boxStep([&] { deleteFile(data_, true); });
    } catch (const BoxError& error) {
        failure = error;
    }
    close();
    if (failure) throw *failure;
}

void BoxFile::deleteFiles(const std::filesystem::path& home, const std::string& name) {
    if (!pathExists(home)) return;
    BoxFile file(home, name);
    file.lock();
    boxStep([&] { deleteFile(file.compact_, true); });
    file.closeAndDeleteData();
}

} // namespace numora
