#include "core/box_base.h"

#include "core/box_error.h"
#include "core/box_file.h"
#include "core/box_frame.h"
#include "core/tagged_value_writer.h"
#include "core/type_adapter.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace numora {

namespace {

// Compact once more than this many frames are dead...
constexpr size_t kCompactionMinDeleted = 60;
// ...and they outnumber the live ones by more than this ratio.
constexpr double kCompactionMinRatio = 0.15;
// The data file is read through a buffer of this size rather than copied whole.
constexpr size_t kLoadChunkSize = 1 << 20;

} // namespace

BoxBase::BoxBase(std::string name, BoxContext context) : name_(std::move(name)), context_(std::move(context)) {}

BoxBase::~BoxBase() = default; // BoxFile releases its handles and lock file

void BoxBase::checkOpen() const {
    if (!open_) throw BoxError(kBoxClosedMessage);
}

const BoxBase::Index& BoxBase::index() const {
    checkOpen();
    return index_;
}

void BoxBase::checkLoadedValue(const BoxKey&, const Value&) const {}

bool BoxBase::onlyATornEnd(uint64_t validLength) const {
    if (validLength == 0) return false;
    std::vector<uint8_t> rest(static_cast<size_t>(file_->size() - validLength));
    rest.resize(file_->read(validLength, rest.data(), rest.size()));
    return !holdsWholeFrame(rest.data(), rest.size());
}

void BoxBase::open() {
    if (open_) return;
    try {
        file_ = std::make_unique<BoxFile>(context_.home, name_);
        try {
            std::filesystem::create_directories(context_.home);
        } catch (const std::filesystem::filesystem_error& error) {
            throw BoxError(error.what(), BoxErrorKind::System, error.code().value());
        }
        // The lock comes first: nothing of the box's files is touched, not even a
        // leftover compaction copy, while another process may be using them.
        file_->lock();
        file_->openDataFile();

        Index index;
        size_t deleted = 0;
        size_t frames = 0; // read and taken, so a failure can say where the file stops reading
        const auto read = [this](uint64_t offset, uint8_t* into, size_t size) { return file_->read(offset, into, size); };
        FrameLoad load;
        try {
            load = loadFrames(read, file_->size(), kLoadChunkSize, registry(), [&](LoadedFrame&& frame) {
                if (!frame.value) {
                    deleted += index.erase(frame.key);
                    ++frames;
                    return;
                }
                checkLoadedValue(frame.key, *frame.value);
                auto [it, inserted] = index.try_emplace(std::move(frame.key));
                if (!inserted) ++deleted;
                it->second = Entry{std::move(*frame.value), frame.offset, frame.length};
                ++frames;
            });
        } catch (const BoxError& error) {
            if (!error.concernsRecord()) throw;
            throw error.atRecord(frames + 1);
        }
        if (load.damaged) {
            std::fputs(kRecoveringMessage, stdout);
            std::fputc('\n', stdout);
            std::fflush(stdout);
            // Only the torn end of a write cut short is dropped without a trace. Damage
            // with whole frames after it, or a file with no frame at all (not a box), is
            // first copied aside whole, as a repair does, so that the cut loses nothing
            // a repair could still bring back; a copy that fails leaves the file uncut.
            if (!onlyATornEnd(load.validLength)) damagedCopy_ = file_->copyAside(damagedCopyStamp());
            file_->truncate(load.validLength);
        }
        index_ = std::move(index);
        deleted_ = deleted;
        writeOffset_ = load.validLength;
        open_ = true;
    } catch (...) {
        file_.reset();
        throw;
    }
}

size_t BoxBase::length() const { return index().size(); }

bool BoxBase::containsKey(const BoxKey& key) const { return index().count(key) > 0; }

void BoxBase::passWriteGate() const {
    if (context_.writeGate && *context_.writeGate) (*context_.writeGate)(name_);
}

void BoxBase::putValues(std::vector<std::pair<BoxKey, Value>> entries) {
    checkOpen();
    if (entries.empty()) return;
    passWriteGate();
    // Encode first: a value that cannot be written changes nothing at all.
    TaggedValueWriter writer(context_.registry.get());
    std::vector<Change> changes;
    changes.reserve(entries.size());
    for (auto& [key, value] : entries) {
        const uint32_t length = appendFrame(writer, key, &value);
        changes.push_back({std::move(key), std::move(value), length});
    }
    commit(std::move(changes), writer.data(), writer.size());
}

void BoxBase::removeKeys(const std::vector<BoxKey>& keys) {
    checkOpen();
    TaggedValueWriter writer(context_.registry.get());
    std::vector<Change> changes;
    for (const auto& key : keys) {
        if (!index_.count(key)) continue;
        const uint32_t length = appendFrame(writer, key, nullptr);
        changes.push_back({key, std::nullopt, length});
    }
    if (changes.empty()) return;
    passWriteGate();
    commit(std::move(changes), writer.data(), writer.size());
}

void BoxBase::commit(std::vector<Change> changes, const uint8_t* bytes, size_t size) {
    // The index changes first, as reads right after a write must see it; what it
    // held before is kept to put back if the append fails.
    struct Undo {
        BoxKey key;
        std::optional<Entry> previous;
    };
    std::vector<Undo> undo;
    undo.reserve(changes.size());
    const size_t deletedBefore = deleted_;
    for (auto& change : changes) {
        auto it = index_.find(change.key);
        undo.push_back({change.key, std::nullopt});
        if (it != index_.end()) {
            undo.back().previous = std::move(it->second);
            ++deleted_;
        }
        if (change.value) {
            if (it == index_.end()) it = index_.try_emplace(change.key).first;
            it->second = Entry{std::move(*change.value), std::nullopt, change.length};
        } else if (it != index_.end()) {
            index_.erase(it);
        }
    }

    try {
        file_->append(writeOffset_, bytes, size);
    } catch (...) {
        for (auto u = undo.rbegin(); u != undo.rend(); ++u) {
            if (u->previous) index_.insert_or_assign(u->key, std::move(*u->previous));
            else index_.erase(u->key);
        }
        deleted_ = deletedBefore;
        throw;
    }

    for (const auto& change : changes) {
        if (change.value) {
            // A key written twice in one call ends with its last frame's place.
            Entry& entry = index_.find(change.key)->second;
            entry.offset = writeOffset_;
            entry.length = change.length;
        }
        writeOffset_ += change.length;
    }
    ++revision_;
    compactIfNeeded();
}

void BoxBase::compactIfNeeded() noexcept {
    const size_t live = index_.size();
    if (deleted_ <= kCompactionMinDeleted) return;
    if (live > 0 && static_cast<double>(deleted_) / static_cast<double>(live) <= kCompactionMinRatio) return;
    try {
        compact();
    } catch (...) {
        // The write that got here is safely in the file and the old file is
        // intact; the next write tries again.
    }
}

void BoxBase::compact() {
    if (!open_ || deleted_ == 0) return;
    std::vector<Entry*> entries;
    entries.reserve(index_.size());
    for (auto& [key, entry] : index_)
        if (entry.offset) entries.push_back(&entry);
    std::sort(entries.begin(), entries.end(), [](const Entry* a, const Entry* b) { return *a->offset < *b->offset; });
    std::vector<FrameSpan> spans;
    spans.reserve(entries.size());
    for (const Entry* entry : entries) spans.push_back({*entry->offset, entry->length});

    file_->compact(spans);

    uint64_t offset = 0;
    for (Entry* entry : entries) {
        entry->offset = offset;
        offset += entry->length;
    }
    writeOffset_ = offset;
    deleted_ = 0;
}

std::shared_ptr<BoxBase> BoxBase::unregister() {
    std::shared_ptr<BoxBase> self;
    if (auto boxes = context_.openBoxes.lock()) {
        const auto it = boxes->find(name_);
        if (it != boxes->end() && it->second.get() == this) {
            self = std::move(it->second);
            boxes->erase(it);
        }
    }
    return self; // keeps this box alive until the caller is done with it
}

void BoxBase::close() {
    if (!open_) return;
    const auto keepAlive = unregister();
    open_ = false;
    index_.clear();
    auto file = std::move(file_);
    file->close();
}

void BoxBase::deleteFromDisk() {
    if (!open_) {
        BoxFile::deleteFiles(context_.home, name_);
        return;
    }
    const auto keepAlive = unregister();
    open_ = false;
    index_.clear();
    auto file = std::move(file_);
    file->closeAndDeleteData();
}

} // namespace numora
