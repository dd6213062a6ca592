#include "app/shared/price_text.h"

#include "core/price_text.h"

namespace numora {

std::optional<double> parsePrice(const QString& text) {
    return readPrice(QString(text).replace(',', '.').toStdString()).price;
}

QString decimalText(double value) { return QString::fromStdString(shortestDecimalText(value)); }

} // namespace numora
