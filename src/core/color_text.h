#pragma once
// Colours in the preferences: the lower-case hexadecimal text of the 32-bit ARGB value,
// without prefix or leading zeros (ff4caf50).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace numora {

std::string colorText(uint32_t argb);
// Nothing for an empty text; throws std::invalid_argument for text that is not hexadecimal.
std::optional<uint32_t> parseColorText(std::string_view text);

} // namespace numora
