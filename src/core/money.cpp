#include "core/money.h"

#include <cmath>

namespace numora {

Cents toCents(double euros) {
    // A damaged file may hold anything; beyond any real amount the value is held at a
    // bound that still adds up without overflow.
    constexpr double kBound = 1e15;
    if (!std::isfinite(euros)) return 0;
    if (euros > kBound || euros < -kBound) euros = euros > 0 ? kBound : -kBound;
    return static_cast<Cents>(std::llround(euros * 100.0));
}

double toEuros(Cents cents) { return static_cast<double>(cents) / 100.0; }

std::string amountText(Cents cents) {
    const Cents magnitude = cents < 0 ? -cents : cents;
    std::string fraction = std::to_string(magnitude % 100);
    if (fraction.size() < 2) fraction.insert(fraction.begin(), '0');
    return (cents < 0 ? "-" : "") + std::to_string(magnitude / 100) + "." + fraction;
}

std::string eurosText(Cents cents) { return amountText(cents) + "€"; }

std::string frenchEurosText(Cents cents) {
    std::string text = amountText(cents);
    text[text.size() - 3] = ',';
    return text + " €";
}

long roundedPercent(double part, double whole) {
    if (whole == 0.0) return 0;
    return std::lround(part / whole * 100.0);
}

} // namespace numora
