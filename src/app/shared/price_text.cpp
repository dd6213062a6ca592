/*
 * Qt-side wrappers around core's price reading and formatting, turning QString into std::string
 * and back.
 */
#include "app/shared/price_text.h"

namespace numora {

// The const text is copied before the comma is replaced; "2,50" reaches readPrice as "2.50".
PriceReading readTypedAmount(const QString& text) { return readPrice(QString(text).replace(',', '.').toStdString()); }

std::optional<Cents> typedCents(const QString& text) { return readTypedAmount(text).cents; }

QString roundingNote(const PriceReading& reading) {
    // Also empty when the reading failed, so cents is never dereferenced while empty.
    if (!reading.rounded || !reading.cents) return {};
    return QStringLiteral("Montant arrondi au centime : %1").arg(eurosQText(*reading.cents));
}

QString amountQText(Cents cents) { return QString::fromStdString(amountText(cents)); }

QString eurosQText(Cents cents) { return amountQText(cents) + QStringLiteral(" €"); }

QString decimalText(double value) { return QString::fromStdString(shortestDecimalText(value)); }

} // namespace numora
