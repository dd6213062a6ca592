#pragma once
// An amount as the volunteer types it in a form and as the form shows it again: the
// reading of core/price_text.h with a comma taken as the decimal point, so "2,50" means
// the same on every screen that takes one, read to the cent.
#include "core/price_text.h"

#include <QString>

#include <optional>

namespace numora {

// A comma reads as the decimal point; blanks around the amount are ignored.
PriceReading readTypedAmount(const QString& text);
// The amount in cents; nothing for empty text, letters, "inf", a negative amount (which
// would poison every sum on the dashboard), or an amount beyond any evening's.
std::optional<Cents> typedCents(const QString& text);
// "Montant arrondi au centime : 1.01 €" when the reading rounded, else empty: what the
// form shows under an amount typed with more than two decimals.
QString roundingNote(const PriceReading& reading);

// "12.50"
QString amountQText(Cents cents);
// "12.50 €", as the forms show an amount.
QString eurosQText(Cents cents);

// The shortest text that reads back as `value`, always with a decimal point:
// 0 gives "0.0", 12.5 gives "12.5".
QString decimalText(double value);

} // namespace numora
