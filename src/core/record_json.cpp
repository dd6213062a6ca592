/*
 * Implements the shared JSON readers. find treats an absent key and a null value alike. Each
 * converter checks the value's JSON kind before extracting it, and otherwise throws
 * RecordJsonError naming the key and the expected kind.
 */
#include "core/record_json.h"

#include <limits>

namespace numora::record_json {

const Json& requireObject(const Json& map, std::string_view record) {
    if (!map.is_object())
        throw RecordJsonError("Invalid " + std::string(record) + " JSON: expected an object.");
    return map;
}

const Json* find(const Json& map, std::string_view key) {
    const auto it = map.find(key);
    // Because of this, required fails with "expected present" on an explicit null as well as on a
    // missing key.
    if (it == map.end() || it->is_null()) return nullptr;
    return &*it;
}

void fail(std::string_view key, std::string_view expected) {
    throw RecordJsonError("Invalid JSON value for \"" + std::string(key) + "\": expected " +
                          std::string(expected) + ".");
}

int64_t toInt(const Json& value, std::string_view key) {
    // This is checked before the signed test, which also holds for unsigned numbers:
    // 9223372036854775808 fails, while 9223372036854775807 passes.
    if (value.is_number_unsigned()) {
        // Above the signed 64-bit range the number cannot be kept exactly.
        const auto unsignedValue = value.get<uint64_t>();
        if (unsignedValue > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            fail(key, "a 64-bit integer");
        return static_cast<int64_t>(unsignedValue);
    }
    // Floating-point values fail here, even 1.0.
    if (!value.is_number_integer()) fail(key, "an integer");
    return value.get<int64_t>();
}

double toNumber(const Json& value, std::string_view key) {
    // Integers pass too and come back converted to double.
    if (!value.is_number()) fail(key, "a number");
    return value.get<double>();
}

bool toBool(const Json& value, std::string_view key) {
    if (!value.is_boolean()) fail(key, "a boolean");
    return value.get<bool>();
}

std::string toText(const Json& value, std::string_view key) {
    if (!value.is_string()) fail(key, "a text");
    return value.get<std::string>();
}

std::vector<int64_t> toIntList(const Json& value, std::string_view key) {
    if (!value.is_array()) fail(key, "a list of integers");
    std::vector<int64_t> list;
    list.reserve(value.size());
    for (const auto& item : value) {
        // The kind is checked per item and toInt then applies its range check. An error names the
        // list's key, not the item's position.
        if (!item.is_number_integer()) fail(key, "a list of integers");
        list.push_back(toInt(item, key));
    }
    return list;
}

std::vector<std::string> toTextList(const Json& value, std::string_view key) {
    if (!value.is_array()) fail(key, "a list of texts");
    std::vector<std::string> list;
    list.reserve(value.size());
    for (const auto& item : value) list.push_back(toText(item, key));
    return list;
}

} // namespace numora::record_json
