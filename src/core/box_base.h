#pragma once
// The engine of one open box, independent of the kind of record it holds: the
// in-memory index over the data file, writes as appended frames, compaction,
// closing. Everything is synchronous: when a write returns, its frames are in the
// file (or it threw and the box is as it was before the call).
#include "core/box_key.h"
#include "core/tagged_value.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace numora {

class AdapterRegistry;
class BoxBase;
class BoxFile;

// The store's table of open boxes, by lower-case name.
using OpenBoxMap = std::map<std::string, std::shared_ptr<BoxBase>>;

// Asked before every write of every box of a store, with the box's name; it refuses the
// write by throwing, and the box is then as it was. Tests stand one there to make a
// write fail, or to end the process between two writes; the program never sets one.
using BoxWriteGate = std::function<void(const std::string& box)>;

struct BoxContext {
    std::filesystem::path home;
    std::shared_ptr<const AdapterRegistry> registry;
    std::weak_ptr<OpenBoxMap> openBoxes; // a closing box takes itself out
    std::shared_ptr<const BoxWriteGate> writeGate; // empty: every write goes through
};

class BoxBase {
public:
    struct Entry {
        Value value;
        std::optional<uint64_t> offset; // of its frame in the data file
        uint32_t length = 0;            // of its frame
    };
    using Index = std::map<BoxKey, Entry, BoxKeyLess>;

    BoxBase(std::string name, BoxContext context);
    virtual ~BoxBase();
    BoxBase(const BoxBase&) = delete;
    BoxBase& operator=(const BoxBase&) = delete;

    const std::string& name() const { return name_; }
    bool isOpen() const { return open_; }

    // Locks and loads the box from its files. On failure the box stays closed,
    // its files are released and the error is rethrown.
    void open();

    size_t length() const; // live entries
    bool containsKey(const BoxKey& key) const;

    // Rewrites the data file with the live frames only; nothing when the box is
    // closed or has no deleted entries.
    void compact();
    void close();
    void deleteFromDisk();

    size_t deletedEntries() const { return deleted_; }
    uint64_t writeOffset() const { return writeOffset_; }
    // Grows with every write that changed the box since it was opened, so that what was
    // worked out from its records can tell whether they are still the same.
    uint64_t revision() const { return revision_; }
    // The whole file as it was, copied aside by an opening that cut damage off it (the
    // records before the damage are open); empty when the opening cut nothing or only
    // the torn end of a write.
    const std::filesystem::path& damagedCopy() const { return damagedCopy_; }

protected:
    // Untyped writes. Only the views reach them: a typed box must never be handed
    // a value of another kind, which its reads would then take for its own.
    void putValues(std::vector<std::pair<BoxKey, Value>> entries);
    void removeKeys(const std::vector<BoxKey>& keys); // absent keys write nothing

    void checkOpen() const;
    void passWriteGate() const;
    const Index& index() const;
    // Typed boxes refuse files holding values of another kind.
    virtual void checkLoadedValue(const BoxKey& key, const Value& value) const;
    const AdapterRegistry& registry() const { return *context_.registry; }

private:
    // Whether what follows the good frames is only a frame cut short by a write.
    bool onlyATornEnd(uint64_t validLength) const;
    struct Change {
        BoxKey key;
        std::optional<Value> value; // none: deletion
        uint32_t length = 0;
    };
    void commit(std::vector<Change> changes, const uint8_t* bytes, size_t size);
    void compactIfNeeded() noexcept;
    std::shared_ptr<BoxBase> unregister();

    std::string name_;
    BoxContext context_;
    std::unique_ptr<BoxFile> file_;
    Index index_;
    size_t deleted_ = 0;
    uint64_t writeOffset_ = 0;
    uint64_t revision_ = 0;
    std::filesystem::path damagedCopy_;
    bool open_ = false;
};

} // namespace numora
