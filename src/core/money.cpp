#include "core/money.h"

#include <cmath>
#include <cstdio>

namespace numora {

std::string formatAmount(double euros) {
    // snprintf with "%.2f" follows the C locale, which the program never changes,
    // so the separator is always a point. A negative zero shows as "0.00".
    if (euros == 0.0) euros = 0.0;
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", euros);
    std::string result(text);
    return result == "-0.00" ? "0.00" : result;
}

std::string formatEuros(double euros) { return formatAmount(euros) + "€"; }

long roundedPercent(double part, double whole) {
    if (whole == 0.0) return 0;
    return std::lround(part / whole * 100.0);
}

} // namespace numora
