/*
 * Builds the per-line texts of the cash tables from a cash book's lines: a time cut from the
 * line's stamp and shortened when it falls on the report's day, an operation label, and a payment
 * method label, each taken from the cash book's own labels.
 */
#include "core/evening_report_cash.h"

namespace numora {

std::string reportCashTime(const std::string& at, const ReportDate& day) {
    if (at.size() < 16) return {};
    // The stamp holds its date in the first ten characters and its time in characters 11 to 15, so
    // a stamp shorter than 16 characters, the empty one included, gives "".
    const std::string time = at.substr(11, 5);
    if (at.compare(0, 10, day.iso()) == 0) return time;
    return at.substr(8, 2) + "/" + at.substr(5, 2) + " " + time;
}

std::string reportCashOperation(const CashLine& line) {
    if (line.kind == CashLineKind::sale && line.at.empty()) return "Vente (avant la caisse)";
    return std::string(cashLineKindLabel(line.kind));
}

std::string reportCashMethod(const CashLine& line) {
    if (line.kind == CashLineKind::openingFloat || line.kind == CashLineKind::closingCount) return {};
    return std::string(paymentMethodLabel(line.method ? paymentMethodOfCode(*line.method) : std::nullopt));
}

std::string reportMethodLabel(const MethodTotals& totals) { return std::string(paymentMethodLabel(totals.method)); }

} // namespace numora
