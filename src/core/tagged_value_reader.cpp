/*
 * Decodes one tagged value at a time from a bounded byte range. read takes the tag byte, counts
 * the nesting depth and hands off to readTagged, which dispatches on the tag and uses the raw
 * readers for the payload. Every raw read goes through require first, so running off the end
 * throws a damaged-record BoxError before any byte past size_ is touched. Lists and maps recurse
 * through read, and custom tags go to a registry adapter that reads its record through this same
 * reader.
 */
#include "core/tagged_value_reader.h"

#include "core/box_error.h"
#include "core/type_adapter.h"
#include "core/utf8.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace numora {

namespace {

// Records nest a few levels (a card's grid is a list of lists); this leaves ample
// room while keeping a hostile file from exhausting the stack.
constexpr int kMaxDepth = 64;

} // namespace

int64_t integerFromDouble(double value) {
    if (!std::isfinite(value)) throw BoxError("Cannot read an integer that is not a finite number.", BoxErrorKind::DamagedRecord);
    // 2^63 is exactly representable; anything at or above it does not fit.
    constexpr double kLimit = 9223372036854775808.0;
    // Example: 1e19 is at or above the limit and clamps to the maximum, while -kLimit itself is
    // exactly the smallest int64 and falls through to the cast.
    if (value >= kLimit) return std::numeric_limits<int64_t>::max();
    if (value < -kLimit) return std::numeric_limits<int64_t>::min();
    // Example: -2.9 becomes -2 and 2.9 becomes 2.
    return static_cast<int64_t>(value); // truncates toward zero
}

TaggedValueReader::TaggedValueReader(const uint8_t* data, size_t size, const AdapterRegistry* registry)
    : data_(data), size_(size), registry_(registry) {}

// Comparing with remaining() rather than adding byteCount to position_ means a huge byteCount
// cannot overflow into a passing check.
void TaggedValueReader::require(size_t byteCount) const {
    if (byteCount > remaining()) throw BoxError(kNotEnoughBytesMessage, BoxErrorKind::DamagedRecord);
}

uint8_t TaggedValueReader::readByte() {
    require(1);
    return data_[position_++];
}

// Little-endian: the first byte is the lowest, so bytes 01 00 00 00 read as 1.
uint32_t TaggedValueReader::readUint32() {
    require(4);
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(data_[position_ + static_cast<size_t>(i)]) << (8 * i);
    position_ += 4;
    return value;
}

double TaggedValueReader::readDoubleBits() {
    require(8);
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(data_[position_ + static_cast<size_t>(i)]) << (8 * i);
    position_ += 8;
    double value;
    // memcpy reinterprets the eight bytes as a double without breaking aliasing rules.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void TaggedValueReader::skip(size_t byteCount) {
    require(byteCount);
    position_ += byteCount;
}

std::string TaggedValueReader::readUtf8(size_t byteCount) {
    require(byteCount);
    const std::string_view text(reinterpret_cast<const char*>(data_ + position_), byteCount);
    // The check runs before position_ advances, so a failed text leaves the position at its start.
    if (!isValidUtf8(text)) throw BoxError("Cannot read a text that is not valid UTF-8.", BoxErrorKind::DamagedRecord);
    position_ += byteCount;
    return std::string(text);
}

std::string TaggedValueReader::readTextBody() { return readUtf8(readUint32()); }

size_t TaggedValueReader::readCount(size_t minBytesPerItem) {
    // The count's own four bytes are consumed first, so remaining() below is what follows the
    // count; minBytesPerItem must not be zero.
    const size_t count = readUint32();
    // Every item takes at least minBytesPerItem bytes, so a count that cannot fit
    // in what is left is caught here, before any allocation.
    if (count > remaining() / minBytesPerItem) throw BoxError(kNotEnoughBytesMessage, BoxErrorKind::DamagedRecord);
    return count;
}

Value TaggedValueReader::read() {
    // The tag is consumed before the depth check, so a too-deep value still advances the position
    // by one byte.
    const uint8_t tag = readByte();
    if (++depth_ > kMaxDepth) {
        --depth_;
        throw BoxError("Cannot read a value nested more than " + std::to_string(kMaxDepth) + " levels deep.",
                       BoxErrorKind::DamagedRecord);
    }
    // The guard undoes the increment on return or on a throw from readTagged, keeping depth_
    // balanced.
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{depth_};
    return readTagged(tag);
}

Value TaggedValueReader::readTagged(uint8_t tag) {
    switch (tag) {
    case kTagNull: return {};
    // An integer's payload is a double, turned back by integerFromDouble.
    case kTagInt: return integerFromDouble(readDoubleBits());
    case kTagDouble: return readDoubleBits();
    case kTagBool: return readByte() != 0;
    case kTagText: return readTextBody();
    case kTagByteList: {
        const size_t count = readCount(1);
        // readCount(1) has already ensured count bytes remain, so this range copy stays inside the
        // data.
        Bytes bytes(data_ + position_, data_ + position_ + count);
        position_ += count;
        return bytes;
    }
    case kTagIntList: {
        std::vector<int64_t> list(readCount(8));
        for (auto& item : list) item = integerFromDouble(readDoubleBits());
        return list;
    }
    case kTagDoubleList: {
        std::vector<double> list(readCount(8));
        for (auto& item : list) item = readDoubleBits();
        return list;
    }
    case kTagBoolList: {
        std::vector<bool> list(readCount(1));
        for (size_t i = 0; i < list.size(); ++i) list[i] = readByte() != 0;
        return list;
    }
    case kTagTextList: {
        // Each text needs at least its four-byte length, hence the minimum of 4.
        std::vector<std::string> list(readCount(4));
        for (auto& item : list) item = readTextBody();
        return list;
    }
    case kTagList: {
        // A Value is much larger than its smallest encoding: grow as items
        // arrive rather than trusting the count up front.
        const size_t count = readCount(1);
        ValueList list;
        list.reserve(std::min<size_t>(count, 1024));
        for (size_t i = 0; i < count; ++i) list.push_back(read());
        return list;
    }
    case kTagMap: {
        // Every key and every value takes at least a tag byte, hence 2.
        const size_t count = readCount(2);
        ValueMap map;
        map.reserve(std::min<size_t>(count, 1024));
        for (size_t i = 0; i < count; ++i) {
            // The key is read into its own variable first, since the order in which function
            // arguments are evaluated is unspecified.
            Value key = read();
            map.emplace_back(std::move(key), read());
        }
        return map;
    }
    default: break;
    }
    // Tags 12 to 31, and any custom tag whose type id is not registered, end here with no adapter;
    // tag 35 looks up type id 3.
    const TypeAdapter* adapter = tag >= kTagCustomBase && registry_ ? registry_->byId(tag - kTagCustomBase) : nullptr;
    if (!adapter) throw BoxError(unknownTypeIdMessage(tag), BoxErrorKind::UnknownRecordType);
    return CustomValue{adapter->read(*this)};
}

} // namespace numora
