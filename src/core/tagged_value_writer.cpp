/*
 * Builds the encoding in buffer_, whose length may exceed what was written: size_ marks the end of
 * the written bytes and grow hands out the next span. Each tagged writer emits its tag byte, then
 * a 32-bit count where the kind has one, then its payload through the raw writers. write
 * dispatches a Value by its alternative and recurses for lists and maps, while writeCustom lets
 * the adapter registered for the object's type write the record after its tag. clear only resets
 * size_, so the buffer's storage is kept for the next value.
 */
#include "core/tagged_value_writer.h"

#include "core/box_error.h"
#include "core/type_adapter.h"
#include "core/utf8.h"

#include <cstring>
#include <cxxabi.h>
#include <limits>
#include <memory>

namespace numora {

namespace {

constexpr size_t kInitialCapacity = 4096;

// abi::__cxa_demangle returns malloc'd memory, freed here with std::free; when demangling fails
// the mangled name is used, and a leading "numora::" is dropped.
std::string readableTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    std::string text = status == 0 && name ? name.get() : type.name();
    // rfind at position 0 is a prefix test: it matches only at the very start.
    if (text.rfind("numora::", 0) == 0) text.erase(0, 8);
    return text;
}

} // namespace

TaggedValueWriter::TaggedValueWriter(const AdapterRegistry* registry) : registry_(registry) {}

// The returned pointer is valid only until the next call, because resize may reallocate buffer_.
uint8_t* TaggedValueWriter::grow(size_t bytes) {
    const size_t needed = size_ + bytes;
    if (needed > buffer_.size()) {
        // Double past the need, rounded up to a power of two, so long runs of
        // small writes cost few reallocations.
        size_t capacity = kInitialCapacity;
        while (capacity < 2 * needed) capacity *= 2;
        buffer_.resize(capacity);
    }
    uint8_t* at = buffer_.data() + size_;
    size_ = needed;
    return at;
}

void TaggedValueWriter::writeByte(uint8_t byte) { *grow(1) = byte; }

void TaggedValueWriter::writeUint32(uint32_t value) {
    uint8_t* at = grow(4);
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

// patchUint32 rewrites bytes already in the buffer without moving size_ and checks no bounds, so
// offset + 4 must lie within the written bytes.
void TaggedValueWriter::patchUint32(size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) buffer_[offset + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

void TaggedValueWriter::writeDoubleBits(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    uint8_t* at = grow(8);
    for (int i = 0; i < 8; ++i) at[i] = static_cast<uint8_t>(bits >> (8 * i));
}

void TaggedValueWriter::writeRaw(const uint8_t* data, size_t size) {
    if (size == 0) return;
    std::memcpy(grow(size), data, size);
}

void TaggedValueWriter::writeCount(size_t count) {
    // Counts are stored in 32 bits, so anything above UINT32_MAX is refused rather than truncated.
    if (count > std::numeric_limits<uint32_t>::max()) throw BoxError("Cannot write a value of more than 4 GiB.");
    writeUint32(static_cast<uint32_t>(count));
}

void TaggedValueWriter::writeTextBody(std::string_view text) {
    // Validation comes first, so a malformed text writes none of its bytes; the count is in bytes,
    // not characters.
    if (!isValidUtf8(text)) throw BoxError("Cannot write a text that is not valid UTF-8.");
    writeCount(text.size());
    writeRaw(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void TaggedValueWriter::writeNull() { writeByte(kTagNull); }

void TaggedValueWriter::writeInt(int64_t value) {
    writeByte(kTagInt);
    // Converting to double is exact only up to 2^53 in magnitude; 2^53 + 1 is stored, and read
    // back, as 2^53.
    writeDoubleBits(static_cast<double>(value));
}

void TaggedValueWriter::writeDouble(double value) {
    writeByte(kTagDouble);
    writeDoubleBits(value);
}

void TaggedValueWriter::writeBool(bool value) {
    writeByte(kTagBool);
    writeByte(value ? 1 : 0);
}

void TaggedValueWriter::writeText(std::string_view text) {
    writeByte(kTagText);
    writeTextBody(text);
}

void TaggedValueWriter::writeByteList(const std::vector<uint8_t>& bytes) {
    writeByte(kTagByteList);
    writeCount(bytes.size());
    writeRaw(bytes.data(), bytes.size());
}

void TaggedValueWriter::writeIntList(const std::vector<int64_t>& list) {
    writeByte(kTagIntList);
    writeCount(list.size());
    // Items go through the same double conversion as writeInt, matching the reader's
    // integerFromDouble.
    for (int64_t item : list) writeDoubleBits(static_cast<double>(item));
}

void TaggedValueWriter::writeDoubleList(const std::vector<double>& list) {
    writeByte(kTagDoubleList);
    writeCount(list.size());
    for (double item : list) writeDoubleBits(item);
}

void TaggedValueWriter::writeBoolList(const std::vector<bool>& list) {
    writeByte(kTagBoolList);
    writeCount(list.size());
    for (bool item : list) writeByte(item ? 1 : 0);
}

void TaggedValueWriter::writeTextList(const std::vector<std::string>& list) {
    writeByte(kTagTextList);
    writeCount(list.size());
    for (const auto& item : list) writeTextBody(item);
}

void TaggedValueWriter::writeList(const ValueList& list) {
    writeByte(kTagList);
    writeCount(list.size());
    for (const auto& item : list) write(item);
}

void TaggedValueWriter::writeIntLists(const std::vector<std::vector<int64_t>>& lists) {
    writeByte(kTagList);
    writeCount(lists.size());
    // The reader gives these back as a ValueList whose items each hold a std::vector<int64_t>.
    for (const auto& list : lists) writeIntList(list);
}

void TaggedValueWriter::writeMap(const ValueMap& map) {
    writeByte(kTagMap);
    writeCount(map.size());
    // Pairs are written in stored order, key before value, the order the reader reads them in.
    for (const auto& [key, value] : map) {
        write(key);
        write(value);
    }
}

void TaggedValueWriter::writeCustom(const std::any& object) {
    // The lookup is by the object's held type; with no registry, or none registered for that type,
    // writing throws.
    const TypeAdapter* adapter = registry_ ? registry_->byType(object.type()) : nullptr;
    if (!adapter)
        throw BoxError("Cannot write, unknown type: " + readableTypeName(object.type()) +
                       ". Did you forget to register an adapter?");
    // Example: an adapter with type id 3 gets tag 35.
    writeByte(static_cast<uint8_t>(kTagCustomBase + adapter->typeId()));
    adapter->write(*this, object);
}

void TaggedValueWriter::write(const Value& value) {
    // Each alternative has its own writer; the final branch can only be CustomValue, the last
    // alternative left.
    std::visit(
        [this](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) writeNull();
            else if constexpr (std::is_same_v<T, int64_t>) writeInt(v);
            else if constexpr (std::is_same_v<T, double>) writeDouble(v);
            else if constexpr (std::is_same_v<T, bool>) writeBool(v);
            else if constexpr (std::is_same_v<T, std::string>) writeText(v);
            else if constexpr (std::is_same_v<T, Bytes>) writeByteList(v);
            else if constexpr (std::is_same_v<T, std::vector<int64_t>>) writeIntList(v);
            else if constexpr (std::is_same_v<T, std::vector<double>>) writeDoubleList(v);
            else if constexpr (std::is_same_v<T, std::vector<bool>>) writeBoolList(v);
            else if constexpr (std::is_same_v<T, std::vector<std::string>>) writeTextList(v);
            else if constexpr (std::is_same_v<T, ValueList>) writeList(v);
            else if constexpr (std::is_same_v<T, ValueMap>) writeMap(v);
            else writeCustom(v.object);
        },
        value.data);
}

} // namespace numora
