#pragma once
// Reads the tagged value encoding from a bounded byte range. It never reads past
// the range: every attempt fails with "Not enough bytes available.". Counts are
// checked against the bytes left before anything is allocated, and nesting is
// bounded, so hostile input costs no more memory or stack than its own size.
#include "core/tagged_value.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace numora {

class AdapterRegistry;

class TaggedValueReader {
public:
    // Without a registry, every custom value fails as an unknown type id.
    TaggedValueReader(const uint8_t* data, size_t size, const AdapterRegistry* registry = nullptr);

    size_t remaining() const { return size_ - position_; }
    size_t position() const { return position_; }

    // Raw pieces, without tag.
    uint8_t readByte();
    uint32_t readUint32();
    double readDoubleBits();
    std::string readUtf8(size_t byteCount); // fails on malformed UTF-8
    void skip(size_t byteCount);

    // One tagged value.
    Value read();

private:
    void require(size_t byteCount) const;
    size_t readCount(size_t minBytesPerItem);
    std::string readTextBody();
    Value readTagged(uint8_t tag);

    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
    const AdapterRegistry* registry_;
    int depth_ = 0;
};

// An integer written as a double, back as an integer: truncated toward zero,
// clamped to the 64-bit range; not-a-number and infinities fail.
int64_t integerFromDouble(double value);

} // namespace numora
