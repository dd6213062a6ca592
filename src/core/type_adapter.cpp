/*
 * Keeps at most one adapter per type id, in a fixed array indexed by id that owns the adapters. A
 * map from the record's C++ type points to the same adapters without owning them. Lookups by id or
 * by type return nullptr when nothing is registered.
 */
#include "core/type_adapter.h"

#include "core/box_error.h"

namespace numora {

void AdapterRegistry::add(std::shared_ptr<const TypeAdapter> adapter) {
    if (!adapter) throw BoxError("Cannot register an empty adapter.");
    const int id = adapter->typeId();
    if (id < 0 || id > kMaxTypeId)
        throw BoxError("Type id " + std::to_string(id) + " is outside 0 to " + std::to_string(kMaxTypeId) + ".");
    // Duplicates are checked only by id. A second adapter with a new id but the same record type
    // takes over the byType_ entry.
    if (byId_[static_cast<size_t>(id)])
        throw BoxError("Type id " + std::to_string(id) + " already has an adapter.");
    // The raw pointer is taken before the move on the next line. It stays valid because byId_ then
    // holds the owning shared_ptr.
    byType_[adapter->recordType()] = adapter.get();
    byId_[static_cast<size_t>(id)] = std::move(adapter);
}

bool AdapterRegistry::has(int typeId) const { return byId(typeId) != nullptr; }

// Out-of-range ids, negative ones included, give nullptr rather than indexing past the array.
const TypeAdapter* AdapterRegistry::byId(int typeId) const {
    if (typeId < 0 || typeId > kMaxTypeId) return nullptr;
    return byId_[static_cast<size_t>(typeId)].get();
}

const TypeAdapter* AdapterRegistry::byType(std::type_index type) const {
    const auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

} // namespace numora
