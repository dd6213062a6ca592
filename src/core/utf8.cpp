/*
 * Checks that a byte string is strict UTF-8 by decoding each sequence from its lead byte and
 * rejecting anything malformed. A fast path skips plain ASCII eight bytes at a time.
 */
#include "core/utf8.h"

#include <cstdint>
#include <cstring>

namespace numora {

bool isValidUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const uint8_t*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        // Long runs of ASCII (Base64 pictures, identifiers) go eight bytes at a time.
        if (end - p >= 8) {
            uint64_t word;
            std::memcpy(&word, p, 8);
            // If no byte has its high bit set, all eight bytes are ASCII. memcpy reads the word
            // without needing alignment.
            if ((word & 0x8080808080808080ull) == 0) {
                p += 8;
                continue;
            }
        }
        const uint8_t lead = *p;
        if (lead < 0x80) {
            ++p;
            continue;
        }
        size_t extra;
        uint32_t lowest;
        uint32_t cp;
        // Lead byte forms: 110xxxxx starts two bytes, 1110xxxx three, and 11110xxx four. A
        // continuation byte (10xxxxxx) or a byte of 0xF8 and up in lead position is rejected.
        if ((lead & 0xE0) == 0xC0) { extra = 1; lowest = 0x80; cp = lead & 0x1F; }
        else if ((lead & 0xF0) == 0xE0) { extra = 2; lowest = 0x800; cp = lead & 0x0F; }
        else if ((lead & 0xF8) == 0xF0) { extra = 3; lowest = 0x10000; cp = lead & 0x07; }
        else return false;
        // end - p counts the lead byte itself, so a value of extra or less means the sequence runs
        // past the end.
        if (static_cast<size_t>(end - p) <= extra) return false;
        for (size_t i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        // Example: C0 80 decodes to 0, below 0x80, so it is rejected as overlong. ED A0 80 decodes
        // to 0xD800, a surrogate.
        if (cp < lowest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        p += extra + 1;
    }
    return true;
}

} // namespace numora
