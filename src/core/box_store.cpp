/*
 * BoxStore keeps a home directory, an adapter registry, a map of open boxes and a write gate, the
 * last three behind shared pointers. context() bundles all four, so every box opened later sees
 * the same registry, the same open map and the same gate. Names pass through normaliseBoxName
 * before any lookup, so the open map is keyed by the lower-cased form. closeAll empties the map
 * even when a close fails, and the destructor swallows what it rethrows.
 */
#include "core/box_store.h"

#include "core/box_file.h"
#include "core/type_adapter.h"

#include <exception>
#include <vector>

namespace numora {

BoxStore::BoxStore()
    : registry_(std::make_shared<AdapterRegistry>()), openBoxes_(std::make_shared<OpenBoxMap>()) {}

BoxStore::~BoxStore() {
    try {
        closeAll();
    } catch (...) {
        // Nothing to report to at destruction; the handles are released anyway.
    }
}

void BoxStore::initialise(const std::filesystem::path& home) {
    // "documents/" is the same home as "documents"; a root stays itself.
    home_ = !home.has_filename() && home.has_relative_path() ? home.parent_path() : home;
}

void BoxStore::registerAdapter(std::shared_ptr<TypeAdapter> adapter) { registry_->add(std::move(adapter)); }

bool BoxStore::isAdapterRegistered(int typeId) const { return registry_->has(typeId); }

std::string BoxStore::normaliseBoxName(std::string_view name) {
    std::string key(name);
    // Walks bytes, not characters: a C3 lead byte also consumes its continuation byte through the
    // extra ++i, so that byte is never taken for a lead.
    for (size_t i = 0; i < key.size(); ++i) {
        auto& c = key[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        } else if (static_cast<unsigned char>(c) == 0xC3 && i + 1 < key.size()) {
            // U+00C0..U+00DE in UTF-8 is C3 80..C3 9E; the small letter is 0x20
            // further on. U+00D7 (multiplication sign) has no small form.
            auto& next = key[i + 1];
            const auto byte = static_cast<unsigned char>(next);
            // For example "É" is C3 89; 0x89 + 0x20 gives C3 A9, which is "é".
            if (byte >= 0x80 && byte <= 0x9E && byte != 0x97) next = static_cast<char>(byte + 0x20);
            ++i;
        }
    }
    // The checks run on the lowered key, but the error quotes the name as it was given.
    if (key.empty() || key == "." || key == ".." || key.find('/') != std::string::npos ||
        key.find('\0') != std::string::npos)
        throw BoxError("Invalid box name: \"" + std::string(name) + "\".");
    return key;
}

std::shared_ptr<BoxBase> BoxStore::findOpen(const std::string& key) const {
    const auto it = openBoxes_->find(key);
    return it == openBoxes_->end() ? nullptr : it->second;
}

BoxContext BoxStore::context() const {
    // Every operation that touches disk goes through here, so a store with no home fails before
    // any directory or file is made.
    if (home_.empty()) throw BoxError("The box store has no home directory: initialise it first.");
    return BoxContext{home_, registry_, openBoxes_, writeGate_};
}

bool BoxStore::isBoxOpen(std::string_view name) const {
    return openBoxes_->count(normaliseBoxName(name)) > 0;
}

void BoxStore::closeAll() {
    // The handles are copied out first, so the closes run over a list of their own rather than
    // over the map.
    std::vector<std::shared_ptr<BoxBase>> boxes;
    for (const auto& [name, box] : *openBoxes_) boxes.push_back(box);
    std::exception_ptr first;
    for (const auto& box : boxes) {
        try {
            box->close();
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    // The map is cleared whatever failed, so a box whose close threw is no longer found by
    // openBox; later failures are dropped.
    openBoxes_->clear();
    if (first) std::rethrow_exception(first);
}

void BoxStore::deleteBoxFromDisk(std::string_view name) {
    const std::string key = normaliseBoxName(name);
    // An open box is handed the deletion itself; only when none is open are the files removed by
    // name under the home directory.
    if (auto open = findOpen(key)) {
        open->deleteFromDisk();
        return;
    }
    BoxFile::deleteFiles(context().home, key);
}

} // namespace numora
