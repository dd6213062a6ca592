#pragma once
// Keys of a box: unsigned 32-bit integers or texts of at most 255 UTF-8 bytes.
// The program itself only uses text keys (record identifiers), but files may hold
// both. Order: every integer before every text; integers by value; texts by their
// UTF-16 code units.
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

namespace numora {

class TaggedValueWriter;
class TaggedValueReader;

using BoxKey = std::variant<uint32_t, std::string>;

inline constexpr size_t kMaxTextKeyBytes = 255;

// True when the text can be a key: at most 255 bytes of valid UTF-8.
bool isValidTextKey(const std::string& text);

struct BoxKeyLess {
    bool operator()(const BoxKey& a, const BoxKey& b) const;
};

// UTF-16 code unit order of two well-formed UTF-8 texts; <0, 0 or >0.
int compareUtf16(const std::string& a, const std::string& b);

// Throws BoxError for a text key longer than 255 bytes or not valid UTF-8.
void writeBoxKey(TaggedValueWriter& writer, const BoxKey& key);
// Throws BoxError with "Unsupported key type. Frame might be corrupted." for an
// unknown key kind.
BoxKey readBoxKey(TaggedValueReader& reader);

std::string describeBoxKey(const BoxKey& key);

} // namespace numora
