#include "core/material_palette.h"

#include <gtest/gtest.h>

using namespace numora;

TEST(MaterialPalette, BlueGivesLighterThenItselfThenDarkerShades) {
    const MaterialPalette blue = createMaterialColor(0xFF2196F3u);
    const int keys[] = {50, 100, 200, 300, 400, 500, 600, 700, 800, 900};
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ(blue.shades[i].key, keys[i]);
    EXPECT_EQ(blue.value, 0xFF2196F3u);
    EXPECT_EQ(blue.shade(50), 0xFF85C5F8u);   // 33 + round(222 * 0.45), 150 + round(105 * 0.45), 243 + round(12 * 0.45)
    EXPECT_EQ(blue.shade(500), 0xFF2196F3u);
    EXPECT_EQ(blue.shade(900), 0xFF145A92u);  // 20, 90, 146
    EXPECT_THROW(blue.shade(550), std::out_of_range);
}

TEST(MaterialPalette, StrengthsAreTheDoublesOfTenthsNotExactTenths) {
    // Shade 400 mixes by 0.5 - 0.4 = 0.09999999999999998: 5 * d falls just under one
    // half, so a channel of 250 stays 250 (exact tenths would round it up to 251).
    EXPECT_EQ(createMaterialColor(0xFFFAFAFAu).shade(400), 0xFFFAFAFAu);
    // Shade 200 mixes by exactly 0.3: 5 * 0.3 is one and a half, rounded away from zero.
    EXPECT_EQ(createMaterialColor(0xFFFAFAFAu).shade(200), 0xFFFCFCFCu);
    // Darker shades round halves away from zero too: 5 * -0.1 gives -1.
    EXPECT_EQ(createMaterialColor(0xFF050505u).shade(600), 0xFF040404u);
}

TEST(MaterialPalette, AlphaStaysOnTheValueOnlyAndExtremesStayInRange) {
    const MaterialPalette translucent = createMaterialColor(0x802196F3u);
    EXPECT_EQ(translucent.value, 0x802196F3u);
    EXPECT_EQ(translucent.shade(500), 0xFF2196F3u);
    const MaterialPalette white = createMaterialColor(0xFFFFFFFFu);
    const MaterialPalette black = createMaterialColor(0xFF000000u);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(white.shades[i].argb, 0xFFFFFFFFu);
    for (size_t i = 5; i < 10; ++i) EXPECT_EQ(black.shades[i].argb, 0xFF000000u);
    EXPECT_EQ(black.shade(50), 0xFF737373u);   // round(255 * 0.45) = 115
    EXPECT_EQ(white.shade(900), 0xFF999999u);  // 255 - round(255 * 0.4) = 153
}
