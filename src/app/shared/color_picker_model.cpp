/*
 * Keeps the picker's hue, saturation and value as fractions apart from the colour. Moving either
 * one recomputes an 8-bit colour that keeps the alpha, while setColor reads the three fractions
 * back from the exact colour given.
 */
#include "app/shared/color_picker_model.h"

#include <algorithm>
#include <cmath>

namespace numora {
namespace {

double clamped(double x) { return std::isnan(x) ? 0.0 : std::clamp(x, 0.0, 1.0); }
int percent(double fraction) { return int(std::lround(fraction * 100)); }
// Hue 1.0 gives 360 % 360 = 0°, so both ends of the strip read the same.
int degrees(double hueFraction) { return int(std::lround(hueFraction * 360)) % 360; }

} // namespace

void ColorPickerModel::setColor(const QColor& color) {
    if (!color.isValid()) return;
    m_color = QColor::fromRgba(color.rgba());
    const QColor hsv = m_color.toHsv();
    // A grey has no hue and reads negative here, so the previous hue is kept.
    if (hsv.hsvHueF() >= 0) m_hue = hsv.hsvHueF();
    m_saturation = hsv.hsvSaturationF();
    m_value = hsv.valueF();
    // Cleared so that moved() reports only changes made through the picker after this colour.
    m_moved = false;
    emit changed();
}

void ColorPickerModel::moveHue(double hue) {
    m_hue = clamped(hue);
    recompute();
}

void ColorPickerModel::moveSaturationValue(double saturation, double value) {
    m_saturation = clamped(saturation);
    m_value = clamped(value);
    recompute();
}

void ColorPickerModel::recompute() {
    // Kept to 8 bits a channel, as the preferences store it.
    m_color = QColor::fromRgba(QColor::fromHsvF(float(m_hue), float(m_saturation), float(m_value), m_color.alphaF()).rgba());
    m_moved = true;
    emit changed();
}

QString ColorPickerModel::rgbText() const {
    return QStringLiteral("%1, %2, %3").arg(m_color.red()).arg(m_color.green()).arg(m_color.blue());
}

QString ColorPickerModel::hsvText() const {
    // Both readings show the picker's own hue, so a grey still shows the hue being moved.
    return QStringLiteral("%1°, %2 %, %3 %").arg(degrees(m_hue)).arg(percent(m_saturation)).arg(percent(m_value));
}

QString ColorPickerModel::hslText() const {
    // Saturation and lightness come from the colour, but the hue comes from m_hue, as in hsvText.
    const QColor hsl = m_color.toHsl();
    return QStringLiteral("%1°, %2 %, %3 %")
        .arg(degrees(m_hue))
        .arg(percent(hsl.hslSaturationF()))
        .arg(percent(hsl.lightnessF()));
}

QString ColorPickerModel::hexText() const { return m_color.name(QColor::HexRgb).toUpper(); }

} // namespace numora
