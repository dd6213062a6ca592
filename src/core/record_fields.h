#pragma once
// A record body as the codecs read it: a field count, then (field number, tagged
// value) entries. Later entries replace earlier ones with the same number, unknown
// numbers are read and dropped, and a missing field reads as null. The accessors
// take each field out with its kind checked, failing with a message naming the
// record and field.
#include "core/tagged_value.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace numora {

class TaggedValueReader;

class RecordFields {
public:
    RecordFields(TaggedValueReader& reader, std::string_view record, size_t fieldCount);

    bool isNull(size_t field) const { return fields_[field].isNull(); }

    std::string text(size_t field);
    std::optional<std::string> optionalText(size_t field);
    int64_t integer(size_t field);
    std::optional<int64_t> optionalInteger(size_t field);
    double floating(size_t field);
    std::optional<double> optionalFloating(size_t field);
    bool boolean(size_t field);
    std::vector<int64_t> intList(size_t field);
    std::optional<std::vector<int64_t>> optionalIntList(size_t field);
    std::vector<std::vector<int64_t>> intLists(size_t field); // a list whose items are integer lists
    std::vector<std::string> textList(size_t field);
    std::optional<std::vector<uint8_t>> optionalBytes(size_t field);
    Value& raw(size_t field) { return fields_[field]; }

    [[noreturn]] void fail(size_t field, std::string_view expected) const;

private:
    std::string_view record_;
    std::vector<Value> fields_;
};

} // namespace numora
