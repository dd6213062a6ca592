/*
 * Checks that a colour given to the picker comes back exactly, alpha included, with matching RGB,
 * HSV, HSL and hex texts, and that it is kept only until a move. After a move the colour follows
 * the picker's hue, saturation and value, clamped to range. A grey has no hue of its own, so
 * setting one leaves the picker's hue where it was.
 */
#include "app/shared/color_picker_model.h"

#include <gtest/gtest.h>

using namespace numora;

TEST(ColorPickerModel, AGivenColourStaysExactUntilThePickerMoves) {
    ColorPickerModel picker;
    for (QRgb argb : {0xFF2196F3u, 0xFF4CAF50u, 0xFF010203u, 0x80FFFFFFu}) {
        picker.setColor(QColor::fromRgba(argb));
        EXPECT_EQ(picker.color().rgba(), argb);
        EXPECT_FALSE(picker.moved());
    }
    picker.setColor(QColor(0x21, 0x96, 0xF3));
    EXPECT_EQ(picker.rgbText(), "33, 150, 243");
    EXPECT_EQ(picker.hsvText(), "207°, 86 %, 95 %");
    EXPECT_EQ(picker.hslText(), "207°, 90 %, 54 %");
    EXPECT_EQ(picker.hexText(), "#2196F3");
}

TEST(ColorPickerModel, MovesGiveTheColourOfTheirHueSaturationAndValue) {
    ColorPickerModel picker;
    picker.setColor(QColor(0x21, 0x96, 0xF3));
    picker.moveHue(0.0);
    picker.moveSaturationValue(1.0, 1.0);
    EXPECT_TRUE(picker.moved());
    EXPECT_EQ(picker.color(), QColor(255, 0, 0));
    picker.moveHue(1.0 / 3);
    EXPECT_EQ(picker.color(), QColor(0, 255, 0));
    // Out of range is clamped: no saturation and full value is white.
    picker.moveSaturationValue(-2.0, 7.0);
    EXPECT_EQ(picker.color(), QColor(255, 255, 255));
    EXPECT_EQ(picker.rgbText(), "255, 255, 255");
}

TEST(ColorPickerModel, AGreyKeepsTheHueThePickerWasOn) {
    ColorPickerModel picker;
    picker.setColor(QColor(0x21, 0x96, 0xF3));
    const double blueHue = picker.hue();
    picker.setColor(QColor(128, 128, 128));
    EXPECT_DOUBLE_EQ(picker.hue(), blueHue);
    EXPECT_EQ(picker.hsvText().left(4), "207°");
    picker.moveSaturationValue(1.0, 1.0);
    // With full saturation and value, the grey becomes a colour of the hue that was kept. The
    // tolerance allows for rounding the channels to 8 bits.
    EXPECT_NEAR(picker.color().hsvHueF(), blueHue, 0.005);
}
