/*
 * Builds the ten-shade palette of a theme colour and looks up a shade by its key.
 */
#include "core/material_palette.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace numora {

uint32_t MaterialPalette::shade(int key) const {
    for (const Shade& shade : shades)
        if (shade.key == key) return shade.argb;
    // The lookup is a linear search over the ten shades.
    throw std::out_of_range("no shade " + std::to_string(key) + " in a palette");
}

MaterialPalette createMaterialColor(uint32_t argb) {
    MaterialPalette palette;
    palette.value = argb;
    const uint32_t channels[3] = {(argb >> 16) & 0xFFu, (argb >> 8) & 0xFFu, argb & 0xFFu};
    for (int i = 0; i < 10; ++i) {
        const double strength = i == 0 ? 0.05 : i * 0.1;
        const double d = 0.5 - strength;
        uint32_t shade = 0xFF000000u;
        for (int c = 0; c < 3; ++c) {
            const auto channel = int64_t(channels[c]);
            const double towards = d >= 0 ? double(255 - channel) : double(channel);
            // Worked example for channel 33: at 0.05, d = 0.45 and round(222 × 0.45) = 100, giving
            // 133. At 0.9, d = -0.4 and round(33 × -0.4) = -13, giving 20.
            const int64_t mixed = (channel + std::llround(towards * d)) & 0xFF;
            shade |= uint32_t(mixed) << (16 - 8 * c);
        }
        // At i = 3, 0.30000000000000004 × 1000 rounds to the key 300.
        palette.shades[size_t(i)] = {int(std::llround(strength * 1000)), shade};
    }
    return palette;
}

} // namespace numora
