#include "core/box_key.h"

#include "core/box_error.h"
#include "core/tagged_value_reader.h"
#include "core/tagged_value_writer.h"
#include "core/utf8.h"

#include <algorithm>
#include <cstring>

namespace numora {

namespace {

constexpr uint8_t kIntKey = 0;
constexpr uint8_t kTextKey = 1;

uint32_t decodeAt(const std::string& s, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    const uint8_t lead = byte(i);
    if (lead < 0x80) return lead;
    if ((lead & 0xE0) == 0xC0) return (lead & 0x1Fu) << 6 | (byte(i + 1) & 0x3Fu);
    if ((lead & 0xF0) == 0xE0) return (lead & 0x0Fu) << 12 | (byte(i + 1) & 0x3Fu) << 6 | (byte(i + 2) & 0x3Fu);
    return (lead & 0x07u) << 18 | (byte(i + 1) & 0x3Fu) << 12 | (byte(i + 2) & 0x3Fu) << 6 | (byte(i + 3) & 0x3Fu);
}

// The first UTF-16 code unit of a code point: supplementary characters begin
// with a high surrogate, which sorts below U+E000..U+FFFF.
uint32_t firstUtf16Unit(uint32_t codePoint) {
    return codePoint < 0x10000 ? codePoint : 0xD800 + ((codePoint - 0x10000) >> 10);
}

} // namespace

int compareUtf16(const std::string& a, const std::string& b) {
    const size_t common = std::min(a.size(), b.size());
    const auto end = a.begin() + static_cast<ptrdiff_t>(common);
    const size_t i = static_cast<size_t>(std::mismatch(a.begin(), end, b.begin()).first - a.begin());
    if (i == common) return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
    // The texts share everything before i, so at i both bytes start a code point
    // or both continue one of the same length. UTF-8 byte order is code point
    // order, and that is UTF-16 order except between U+E000..U+FFFF (lead bytes
    // EE, EF) and the supplementary planes (F0 and up), whose surrogates sort
    // lower. Continuation bytes are below C0, so only two lead bytes can hit that.
    const auto byteA = static_cast<uint8_t>(a[i]);
    const auto byteB = static_cast<uint8_t>(b[i]);
    if (byteA < 0xEE && byteB < 0xEE) return byteA < byteB ? -1 : 1;
    const uint32_t unitA = firstUtf16Unit(decodeAt(a, i));
    const uint32_t unitB = firstUtf16Unit(decodeAt(b, i));
    if (unitA == unitB) return byteA < byteB ? -1 : 1; // same plane and high surrogate: byte order holds
    return unitA < unitB ? -1 : 1;
}

bool isValidTextKey(const std::string& text) { return text.size() <= kMaxTextKeyBytes && isValidUtf8(text); }

bool BoxKeyLess::operator()(const BoxKey& a, const BoxKey& b) const {
    if (a.index() != b.index()) return a.index() < b.index(); // integers first
    if (const auto* ia = std::get_if<uint32_t>(&a)) return *ia < std::get<uint32_t>(b);
    return compareUtf16(std::get<std::string>(a), std::get<std::string>(b)) < 0;
}

void writeBoxKey(TaggedValueWriter& writer, const BoxKey& key) {
    if (const auto* number = std::get_if<uint32_t>(&key)) {
        writer.writeByte(kIntKey);
        writer.writeUint32(*number);
        return;
    }
    const auto& text = std::get<std::string>(key);
    if (text.size() > kMaxTextKeyBytes)
        throw BoxError("A box key must be at most " + std::to_string(kMaxTextKeyBytes) + " bytes of UTF-8.");
    if (!isValidUtf8(text)) throw BoxError("A box key must be valid UTF-8.");
    writer.writeByte(kTextKey);
    writer.writeByte(static_cast<uint8_t>(text.size()));
    writer.writeRaw(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

BoxKey readBoxKey(TaggedValueReader& reader) {
    switch (reader.readByte()) {
    case kIntKey: return reader.readUint32();
    case kTextKey: return reader.readUtf8(reader.readByte());
    default: throw BoxError(kUnsupportedKeyMessage, BoxErrorKind::DamagedRecord);
    }
}

std::string describeBoxKey(const BoxKey& key) {
    if (const auto* number = std::get_if<uint32_t>(&key)) return std::to_string(*number);
    return "\"" + std::get<std::string>(key) + "\"";
}

} // namespace numora
