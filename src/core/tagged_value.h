#pragma once
// A value of the tagged value encoding, as read from or written to a box: one
// alternative per tag. Lists of a single known kind keep their typed form, so a
// list is written back with the tag it was read with. Registered records travel
// as CustomValue, holding the record itself.
#include <any>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace numora {

// Tag bytes of the encoding. Tags from kTagCustomBase on carry a registered codec:
// tag = kTagCustomBase + type id.
enum ValueTag : uint8_t {
    kTagNull = 0,
    kTagInt = 1,
    kTagDouble = 2,
    kTagBool = 3,
    kTagText = 4,
    kTagByteList = 5,
    kTagIntList = 6,
    kTagDoubleList = 7,
    kTagBoolList = 8,
    kTagTextList = 9,
    kTagList = 10,
    kTagMap = 11,
    kTagCustomBase = 32,
};

inline constexpr int kMaxTypeId = 223; // 255 - kTagCustomBase

struct Value;
using Bytes = std::vector<uint8_t>;
using ValueList = std::vector<Value>;
using ValueMap = std::vector<std::pair<Value, Value>>;

struct CustomValue {
    std::any object; // a record of a registered codec's type
};

struct Value {
    using Data = std::variant<std::monostate, int64_t, double, bool, std::string, Bytes, std::vector<int64_t>,
                              std::vector<double>, std::vector<bool>, std::vector<std::string>, ValueList, ValueMap,
                              CustomValue>;
    Data data;

    Value() = default;
    template <class T, class = std::enable_if_t<!std::is_same_v<std::decay_t<T>, Value>>>
    Value(T&& value) : data(std::forward<T>(value)) {} // NOLINT: implicit on purpose, like the encoding's kinds

    bool isNull() const { return std::holds_alternative<std::monostate>(data); }
    template <class T>
    bool holds() const { return std::holds_alternative<T>(data); }
    template <class T>
    T* as() { return std::get_if<T>(&data); }
    template <class T>
    const T* as() const { return std::get_if<T>(&data); }
};

} // namespace numora
