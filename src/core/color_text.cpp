/*
 * Writes colours as lower-case hexadecimal text without prefix and reads them back. Empty text
 * reads as nothing; any other text that is not wholly hexadecimal throws.
 */
#include "core/color_text.h"

#include <charconv>
#include <stdexcept>

namespace numora {

std::string colorText(uint32_t argb) {
    // Eight hex digits cover any 32-bit value, so the buffer never runs out of room.
    char text[9];
    const auto end = std::to_chars(text, text + sizeof text, argb, 16).ptr;
    return std::string(text, end);
}

std::optional<uint32_t> parseColorText(std::string_view text) {
    if (text.empty()) return std::nullopt;
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (error != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("couleur invalide : " + std::string(text));
    return value;
}

} // namespace numora
