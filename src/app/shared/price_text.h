#pragma once
// A price as the volunteer types it in a form and as the form shows it again: the
// reading of core/price_text.h with a comma taken as the decimal point, so "2,50" means
// the same on every screen that takes one.
#include <QString>

#include <optional>

namespace numora {

// A finite amount of 0 or more; a comma reads as the decimal point and blanks around
// it are ignored. Nothing for anything else: empty text, letters, "inf", "nan", or a
// negative amount, which would poison every sum on the dashboard.
std::optional<double> parsePrice(const QString& text);

// The shortest text that reads back as `value`, always with a decimal point:
// 0 gives "0.0", 12.5 gives "12.5".
QString decimalText(double value);

} // namespace numora
