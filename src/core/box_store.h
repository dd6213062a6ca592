#pragma once
// The box store: one home directory for every box, the registered record codecs,
// and the boxes open in this process. One instance per process, owned by the
// application; tests make their own. Synchronous and single-threaded.
//
// A box named N (lower-cased) lives in home/N.box, locked through home/N.lock
// while open; see box_file.h and box_frame.h for the files themselves.
#include "core/box.h"
#include "core/box_error.h"
#include "core/box_repair.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace numora {

class AdapterRegistry;
class TypeAdapter;

class BoxStore {
public:
    BoxStore();
    ~BoxStore(); // closes the boxes still open, quietly
    BoxStore(const BoxStore&) = delete;
    BoxStore& operator=(const BoxStore&) = delete;

    // A trailing '/' is dropped.
    void initialise(const std::filesystem::path& home);
    const std::filesystem::path& home() const { return home_; }

    // Throws BoxError outside 0 to 223 or when the type id is taken.
    void registerAdapter(std::shared_ptr<TypeAdapter> adapter);
    bool isAdapterRegistered(int typeId) const;

    // Told, once, of each opening that cut damage off a box after copying the whole
    // file aside (BoxBase::damagedCopy): the box opens with what still reads, and only
    // this tells that the rest waits in the copy. Must not throw.
    using DamageSetAsideHandler = std::function<void(const std::string& box, const std::filesystem::path& copy)>;
    void onDamageSetAside(DamageSetAsideHandler handler) { damageSetAside_ = std::move(handler); }

    // Stands the gate before every write of every box, open or opened later (an empty
    // function takes it away). See BoxWriteGate.
    void setWriteGate(BoxWriteGate gate) { *writeGate_ = std::move(gate); }

    // The name is lower-cased. An open box is returned as it is (the same handle);
    // otherwise it is opened from disk. Throws when the store has no home, the
    // box is open for another kind of record or in another process, or its file
    // cannot be read.
    template <class Record>
    std::shared_ptr<Box<Record>> openBox(std::string_view name) {
        const std::string key = normaliseBoxName(name);
        if (auto open = findOpen(key)) {
            auto typed = std::dynamic_pointer_cast<Box<Record>>(open);
            if (!typed) throw BoxError("The box " + key + " is already open for another kind of record.");
            return typed;
        }
        auto box = std::make_shared<Box<Record>>(key, context());
        box->open();
        (*openBoxes_)[key] = box;
        if (!box->damagedCopy().empty() && damageSetAside_) damageSetAside_(key, box->damagedCopy());
        return box;
    }

    bool isBoxOpen(std::string_view name) const;
    // Closes every open box; if some fail, the others are still closed and the
    // first failure is rethrown.
    void closeAll();
    // Closes the box if open and deletes its files. Throws when another process
    // has it open.
    void deleteBoxFromDisk(std::string_view name);

    // Sets the data file aside and rewrites the box from the frames that can be
    // decoded (see box_repair.h). Throws BoxError when the store has no home, the
    // box is open in this process or held by another one, or the copy cannot be
    // made (then nothing was changed); or when the rewrite fails (then the data
    // file is as it was, and the copy stays).
    BoxRepairReport repairBox(std::string_view name);
    // The same for a box of one kind of record: values of another kind, which
    // would keep the box from opening as a Box<Record>, are left in the copy too.
    template <class Record>
    BoxRepairReport repairBox(std::string_view name) {
        return salvageBox(name, &Box<Record>::holdsRecord);
    }

    // Lower-cases ASCII and Latin-1 capitals; rejects names that are empty or
    // could leave the home directory.
    static std::string normaliseBoxName(std::string_view name);

private:
    BoxRepairReport salvageBox(std::string_view name, bool (*fits)(const Value&));
    std::shared_ptr<BoxBase> findOpen(const std::string& key) const;
    BoxContext context() const;

    std::filesystem::path home_;
    std::shared_ptr<AdapterRegistry> registry_;
    std::shared_ptr<OpenBoxMap> openBoxes_;
    DamageSetAsideHandler damageSetAside_;
    std::shared_ptr<BoxWriteGate> writeGate_ = std::make_shared<BoxWriteGate>();
};

} // namespace numora
