#pragma once
// A box seen as holding one kind of record, keyed by text. Box<Value> is the
// untyped view, for tools that read any box file.
#include "core/box_base.h"
#include "core/box_error.h"
#include "core/type_adapter.h"

#include <any>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace numora {

template <class Record>
class Box final : public BoxBase {
public:
    using BoxBase::BoxBase;

    // In key order: integer keys first, then texts by UTF-16 code units.
    std::vector<Record> values() const {
        const Index& entries = index();
        std::vector<Record> out;
        out.reserve(entries.size());
        for (const auto& [key, entry] : entries) out.push_back(fromValue(entry.value));
        return out;
    }

    // Every record in key order, seen in place without a copy; the visitor must not
    // write to the box.
    template <class Visit>
    void forEachValue(Visit&& visit) const {
        for (const auto& [key, entry] : index()) visit(fromValue(entry.value));
    }

    std::optional<Record> get(const std::string& key) const {
        const Index& entries = index();
        const auto it = entries.find(BoxKey(key));
        if (it == entries.end()) return std::nullopt;
        return fromValue(it->second.value);
    }

    bool containsKey(const std::string& key) const { return BoxBase::containsKey(BoxKey(key)); }

    void put(const std::string& key, const Record& record) {
        std::vector<std::pair<BoxKey, Value>> entries;
        entries.emplace_back(BoxKey(key), toValue(record));
        putValues(std::move(entries));
    }

    // One append for all of them.
    void putAll(const std::vector<std::pair<std::string, Record>>& records) {
        std::vector<std::pair<BoxKey, Value>> entries;
        entries.reserve(records.size());
        for (const auto& [key, record] : records) entries.emplace_back(BoxKey(key), toValue(record));
        putValues(std::move(entries));
    }

    void remove(const std::string& key) { removeKeys({BoxKey(key)}); }

    void removeAll(const std::vector<std::string>& keys) {
        std::vector<BoxKey> boxKeys(keys.begin(), keys.end());
        removeKeys(boxKeys);
    }

    // True when the value is a record of this box's kind (any value for Box<Value>).
    static bool holdsRecord(const Value& value) {
        if constexpr (std::is_same_v<Record, Value>) {
            return true;
        } else {
            const auto* custom = value.as<CustomValue>();
            return custom && custom->object.type() == typeid(Record);
        }
    }

protected:
    void checkLoadedValue(const BoxKey& key, const Value& value) const override {
        if constexpr (!std::is_same_v<Record, Value>) {
            if (holdsRecord(value)) return;
            const TypeAdapter* adapter = registry().byType(typeid(Record));
            const std::string kind = adapter ? std::string(adapter->recordName()) : typeid(Record).name();
            throw BoxError("The box " + name() + " holds a value that is not a " + kind + " under the key " +
                               describeBoxKey(key) + ".",
                           BoxErrorKind::OtherRecordKind);
        }
    }

private:
    static Value toValue(const Record& record) {
        if constexpr (std::is_same_v<Record, Value>) return record;
        else return CustomValue{std::any(record)};
    }

    // Every value got here through put() or the loading check, so a mismatch
    // means a broken invariant: it throws rather than reading through a null cast.
    const Record& fromValue(const Value& value) const {
        if constexpr (std::is_same_v<Record, Value>) {
            return value;
        } else {
            const auto* custom = value.as<CustomValue>();
            const auto* record = custom ? std::any_cast<Record>(&custom->object) : nullptr;
            if (!record) throw BoxError("The box " + name() + " holds a value of another kind.");
            return *record;
        }
    }
};

} // namespace numora
