#pragma once
// The ten shades a theme colour is turned into: keys 50 to 400 mixed towards white,
// 500 the colour itself, 600 to 900 mixed towards black.
//
// For each strength s of 0.05, then i * 0.1 for i = 1..9 (in double precision, so
// 0.30000000000000004 and so on), the key is s * 1000 rounded, d = 0.5 - s, and each
// channel C becomes (C + round(F * d)) & 0xFF, with F = 255 - C when d >= 0 and C when
// d < 0, halves rounded away from zero; every shade is opaque.
#include <array>
#include <cstdint>

namespace numora {

struct MaterialPalette {
    struct Shade {
        int key;
        uint32_t argb;
    };
    uint32_t value = 0;  // the colour it was made from, alpha included
    std::array<Shade, 10> shades{};

    // Throws std::out_of_range for a key that is not one of the ten.
    uint32_t shade(int key) const;
};

MaterialPalette createMaterialColor(uint32_t argb);

} // namespace numora
