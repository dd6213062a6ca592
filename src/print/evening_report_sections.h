#pragma once
// The parts of the evening's report PDF that live in files of their own.
#include "core/evening_report.h"
#include "core/money.h"
#include "print/report_layout.h"

#include <QString>

namespace numora {

// A record's UTF-8 text, for the painter.
inline QString qs(const std::string& text) { return QString::fromStdString(text); }

// "12.50€"
inline QString euros(Cents cents) { return QString::fromStdString(eurosText(cents)); }

// Receipts and refunds by payment method, the cash reconciliation, the cash box's lines.
void layOutCash(ReportLayout& layout, const EveningReport& report);

} // namespace numora
