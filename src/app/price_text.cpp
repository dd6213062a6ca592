/*
 * Converts prices between text and numbers, accepting a comma or a dot as decimal separator.
 */
#include "app/price_text.h"

#include <QLocale>

#include <cmath>

namespace numora {

std::optional<double> parsePrice(const QString& text) {
    bool ok = false;
    const double value = QString(text).replace(',', '.').trimmed().toDouble(&ok);
    // Text such as "abc", "inf" or "-2" gives no price.
    if (!ok || !std::isfinite(value) || value < 0) return std::nullopt;
    return value == 0 ? 0.0 : value;  // "-0" is stored as 0
}

QString decimalText(double value) {
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    // 5 becomes "5.0", while 2.5 stays "2.5".
    if (!text.contains('.')) text += QStringLiteral(".0");
    return text;
}

} // namespace numora
