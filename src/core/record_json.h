#pragma once
// Shared reading rules of the records' JSON maps: what "missing" means (absent or
// null), and the one error every reader throws on a value of the wrong kind, so a
// failed read never hands back a half-built record.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace numora {

class RecordJsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace record_json {

using Json = nlohmann::ordered_json;

// The map itself; throws when the value is not a JSON object.
const Json& requireObject(const Json& map, std::string_view record);

// nullptr when the key is absent or its value is null.
const Json* find(const Json& map, std::string_view key);

[[noreturn]] void fail(std::string_view key, std::string_view expected);

int64_t toInt(const Json& value, std::string_view key);
double toNumber(const Json& value, std::string_view key); // any number, as floating point
bool toBool(const Json& value, std::string_view key);
std::string toText(const Json& value, std::string_view key);
std::vector<int64_t> toIntList(const Json& value, std::string_view key);
std::vector<std::string> toTextList(const Json& value, std::string_view key);

template <class T, class Convert>
std::optional<T> optional(const Json& map, std::string_view key, Convert convert) {
    if (const Json* value = find(map, key)) return convert(*value, key);
    return std::nullopt;
}

template <class T, class Convert>
T required(const Json& map, std::string_view key, Convert convert) {
    const Json* value = find(map, key);
    if (!value) fail(key, "present");
    return convert(*value, key);
}

template <class T, class Convert>
T orDefault(const Json& map, std::string_view key, Convert convert, T fallback) {
    if (const Json* value = find(map, key)) return convert(*value, key);
    return fallback;
}

} // namespace record_json
} // namespace numora
