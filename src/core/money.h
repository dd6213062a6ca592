#pragma once
// Money is counted in whole cents. The records keep their prices as floating-point
// euros (the box and exchange formats say so), always written from whole cents, so
// toCents gives them back exactly; sums are made in cents and never drift.
// Amounts are written with a point as decimal separator whatever the locale.
#include <cstdint>
#include <string>

namespace numora {

using Cents = std::int64_t;

// The nearest whole cent of an amount in euros, halves away from zero.
Cents toCents(double euros);
// What a record stores for an amount of cents.
double toEuros(Cents cents);

std::string amountText(Cents cents);        // 1250 -> "12.50"
std::string eurosText(Cents cents);         // 1250 -> "12.50€"
std::string frenchEurosText(Cents cents);   // 1250 -> "12,50 €", as a price list writes it

// Nearest whole percent of part / whole, halves away from zero; 0 when whole is 0.
long roundedPercent(double part, double whole);

} // namespace numora
