#pragma once
// The texts of the report's cash tables that the PDF and the spreadsheet file share:
// receipts by payment method, refunds, the cash reconciliation and the cash box's lines.
#include "core/evening_report.h"

#include <string>

namespace numora {

// "20:31", or "16/12 20:31" for a line of another day than the report's; "" for an
// earlier sale without a line of its own.
std::string reportCashTime(const std::string& at, const ReportDate& day);
// "Vente", "Remboursement", ...; an earlier sale reads "Vente (avant la caisse)".
std::string reportCashOperation(const CashLine& line);
// "Espèces", ...; "" for the float and the count, which are cash by nature.
std::string reportCashMethod(const CashLine& line);
// "Espèces", ..., "Non précisé".
std::string reportMethodLabel(const MethodTotals& totals);

} // namespace numora
