#pragma once
// Writes the tagged value encoding into a growing byte buffer. All multi-byte
// numbers are little-endian; integers are written as doubles. Texts must be
// well-formed UTF-8, so nothing is written that could not be read back.
#include "core/tagged_value.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace numora {

class AdapterRegistry;

class TaggedValueWriter {
public:
    // Without a registry, custom values cannot be written.
    explicit TaggedValueWriter(const AdapterRegistry* registry = nullptr);

    // Raw pieces, without tag.
    void writeByte(uint8_t byte);
    void writeUint32(uint32_t value);
    void writeDoubleBits(double value);
    void writeRaw(const uint8_t* data, size_t size);
    void writeTextBody(std::string_view text); // byte count + UTF-8 bytes
    void patchUint32(size_t offset, uint32_t value);

    // Tagged values.
    void write(const Value& value);
    void writeNull();
    void writeInt(int64_t value);
    void writeDouble(double value);
    void writeBool(bool value);
    void writeText(std::string_view text);
    void writeByteList(const std::vector<uint8_t>& bytes);
    void writeIntList(const std::vector<int64_t>& list);
    void writeDoubleList(const std::vector<double>& list);
    void writeBoolList(const std::vector<bool>& list);
    void writeTextList(const std::vector<std::string>& list);
    void writeList(const ValueList& list);
    void writeIntLists(const std::vector<std::vector<int64_t>>& lists); // tag 10 of tag-6 lists
    void writeMap(const ValueMap& map);
    // Tag 32 + the type id of the codec registered for the object's type.
    void writeCustom(const std::any& object);

    size_t size() const { return size_; }
    const uint8_t* data() const { return buffer_.data(); }
    void clear() { size_ = 0; }

private:
    uint8_t* grow(size_t bytes);
    void writeCount(size_t count);

    const AdapterRegistry* registry_;
    std::vector<uint8_t> buffer_;
    size_t size_ = 0;
};

} // namespace numora
