#pragma once
// How the program writes amounts and rounded percentages: a point as decimal
// separator whatever the locale, two decimals.
#include <string>

namespace numora {

std::string formatAmount(double euros);        // 12.5 -> "12.50"
std::string formatEuros(double euros);         // 12.5 -> "12.50€"
// Nearest whole percent of part / whole, halves away from zero; 0 when whole is 0.
long roundedPercent(double part, double whole);

} // namespace numora
