/*
 * Reads a record body into a vector of tagged values indexed by field number, then hands out each
 * field through typed accessors that check its kind and throw BoxError on a mismatch. A list may
 * arrive as a typed list or as a generic list of tagged values, and the two helpers accept either,
 * so both encodings read alike. The accessors move content out of the stored field, which leaves
 * it moved-from. Every accessor indexes the vector directly, so the field number must be below the
 * count given to the constructor.
 */
#include "core/record_fields.h"

#include "core/box_error.h"
#include "core/tagged_value_reader.h"

namespace numora {

namespace {

// A list of integers in either of its encodings: the typed integer list, or a
// generic list that happens to hold only integers.
std::optional<std::vector<int64_t>> asIntList(Value& value) {
    // The typed list is moved out whole, while a generic list is converted item by item.
    if (auto* list = value.as<std::vector<int64_t>>()) return std::move(*list);
    if (auto* list = value.as<ValueList>()) {
        std::vector<int64_t> ints;
        ints.reserve(list->size());
        // Every item must be an integer: [1, 2] gives {1, 2}, but [1, "a"] gives nullopt and the
        // caller fails the field. An empty generic list gives an empty vector.
        for (const auto& item : *list) {
            const auto* number = item.as<int64_t>();
            if (!number) return std::nullopt;
            ints.push_back(*number);
        }
        return ints;
    }
    // Any other kind of value is not an integer list.
    return std::nullopt;
}

std::optional<std::vector<std::string>> asTextList(Value& value) {
    if (auto* list = value.as<std::vector<std::string>>()) return std::move(*list);
    if (auto* list = value.as<ValueList>()) {
        std::vector<std::string> texts;
        texts.reserve(list->size());
        for (auto& item : *list) {
            auto* text = item.as<std::string>();
            if (!text) return std::nullopt;
            texts.push_back(std::move(*text));
        }
        return texts;
    }
    return std::nullopt;
}

} // namespace

RecordFields::RecordFields(TaggedValueReader& reader, std::string_view record, size_t fieldCount)
    : record_(record), fields_(fieldCount) {
    // Both the entry count and each field number are single bytes, so a body holds at most 255
    // entries and field numbers range from 0 to 255.
    const size_t entries = reader.readByte();
    for (size_t i = 0; i < entries; ++i) {
        const size_t field = reader.readByte();
        // The value is read even when its number is dropped, so the reader ends up at the next
        // entry.
        Value value = reader.read();
        if (field < fields_.size()) fields_[field] = std::move(value);
    }
}

void RecordFields::fail(size_t field, std::string_view expected) const {
    // Example: record "Prize", field 2 and expected "an integer" give "Cannot read Prize: field 2
    // must be an integer."
    throw BoxError("Cannot read " + std::string(record_) + ": field " + std::to_string(field) + " must be " +
                   std::string(expected) + ".");
}

std::string RecordFields::text(size_t field) {
    auto* value = fields_[field].as<std::string>();
    if (!value) fail(field, "a text");
    return std::move(*value);
}

std::optional<std::string> RecordFields::optionalText(size_t field) {
    if (isNull(field)) return std::nullopt;
    auto* value = fields_[field].as<std::string>();
    if (!value) fail(field, "a text or null");
    return std::move(*value);
}

int64_t RecordFields::integer(size_t field) {
    const auto* value = fields_[field].as<int64_t>();
    if (!value) fail(field, "an integer");
    return *value;
}

std::optional<int64_t> RecordFields::optionalInteger(size_t field) {
    if (isNull(field)) return std::nullopt;
    const auto* value = fields_[field].as<int64_t>();
    if (!value) fail(field, "an integer or null");
    return *value;
}

double RecordFields::floating(size_t field) {
    const auto* value = fields_[field].as<double>();
    if (!value) fail(field, "a floating-point number");
    return *value;
}

std::optional<double> RecordFields::optionalFloating(size_t field) {
    if (isNull(field)) return std::nullopt;
    const auto* value = fields_[field].as<double>();
    if (!value) fail(field, "a floating-point number or null");
    return *value;
}

bool RecordFields::boolean(size_t field) {
    const auto* value = fields_[field].as<bool>();
    if (!value) fail(field, "a boolean");
    return *value;
}

std::vector<int64_t> RecordFields::intList(size_t field) {
    auto list = asIntList(fields_[field]);
    if (!list) fail(field, "a list of integers");
    return std::move(*list);
}

std::optional<std::vector<int64_t>> RecordFields::optionalIntList(size_t field) {
    if (isNull(field)) return std::nullopt;
    auto list = asIntList(fields_[field]);
    if (!list) fail(field, "a list of integers or null");
    return list;
}

std::vector<std::vector<int64_t>> RecordFields::intLists(size_t field) {
    // The outer list is always the generic kind. Each item may use either encoding, and one bad
    // item fails the whole field with the same message.
    auto* outer = fields_[field].as<ValueList>();
    if (!outer) fail(field, "a list of lists of integers");
    std::vector<std::vector<int64_t>> lists;
    lists.reserve(outer->size());
    for (auto& item : *outer) {
        auto list = asIntList(item);
        if (!list) fail(field, "a list of lists of integers");
        lists.push_back(std::move(*list));
    }
    return lists;
}

std::vector<std::string> RecordFields::textList(size_t field) {
    auto list = asTextList(fields_[field]);
    if (!list) fail(field, "a list of texts");
    return std::move(*list);
}

std::optional<std::vector<uint8_t>> RecordFields::optionalBytes(size_t field) {
    if (isNull(field)) return std::nullopt;
    auto* value = fields_[field].as<Bytes>();
    if (!value) fail(field, "a byte list or null");
    return std::move(*value);
}

} // namespace numora
