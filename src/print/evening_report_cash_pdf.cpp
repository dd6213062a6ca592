// The report's cash box: receipts by payment method, refunds, the cash reconciliation
// and every line of the cash box.
#include "core/evening_report_cash.h"
#include "print/evening_report_sections.h"

namespace numora {
namespace {

// An absent amount prints as a dash rather than as zero.
QString optionalEuros(const std::optional<Cents>& cents) { return cents ? euros(*cents) : QStringLiteral("—"); }

} // namespace

// Lays out three tables in a fixed order: totals per payment method closed by a Total row, the
// reconciliation, then the journal of every cash line. In each table the column shares add up to
// 1, e.g. 0.28 + 4 × 0.18 here.
void layOutCash(ReportLayout& layout, const EveningReport& report) {
    const CashBook& cash = report.cash;
    std::vector<QStringList> methods;
    for (const MethodTotals& totals : cash.byMethod)
        methods.push_back({qs(reportMethodLabel(totals)), euros(totals.sales), euros(totals.refunds),
                           euros(totals.adjustments), euros(totals.net())});
    // The Total row takes the book's own totals, not a sum of the rows printed above it.
    methods.push_back({QStringLiteral("Total"), euros(cash.sales), euros(cash.refunds), euros(cash.adjustments), euros(cash.net())});
    layout.table(QStringLiteral("Recettes par mode de paiement"),
                 {{QStringLiteral("Mode"), 0.28}, {QStringLiteral("Ventes"), 0.18, Qt::AlignRight},
                  {QStringLiteral("Remboursements"), 0.18, Qt::AlignRight}, {QStringLiteral("Corrections"), 0.18, Qt::AlignRight},
                  {QStringLiteral("Net"), 0.18, Qt::AlignRight}},
                 methods, {});

    layout.table(QStringLiteral("Caisse"), {{QStringLiteral("Rubrique"), 0.7}, {QStringLiteral("Valeur"), 0.3, Qt::AlignRight}},
                 {{QStringLiteral("Fond de caisse"), euros(cash.openingFloat)},
                  {QStringLiteral("Espèces attendues dans la caisse"), euros(cash.expectedCash)},
                  {QStringLiteral("Espèces comptées"), cash.counted ? euros(*cash.counted) : QStringLiteral("non comptées")},
                  {QStringLiteral("Écart au comptage"), optionalEuros(cash.difference())}},
                 {});

    std::vector<QStringList> lines;
    lines.reserve(cash.lines.size());
    for (const CashLine& line : cash.lines) {
        // When the line gave change back, the amount cell gets a second line, e.g. "12.50€" then
        // "rendu 7.50€", so that row is taller than the others.
        const std::optional<Cents> change = changeOf(line);
        QString amount = euros(line.amount);
        if (change) amount += QStringLiteral("\nrendu %1").arg(euros(*change));
        // A line without a buyer gets an empty cell.
        lines.push_back({qs(reportCashTime(line.at, report.options.date)), qs(reportCashOperation(line)),
                         qs(reportCashMethod(line)), qs(line.buyer.value_or("")), qs(reportCardNumbers(line.cardNumbers)),
                         amount});
    }
    layout.table(QStringLiteral("Journal de caisse"),
                 {{QStringLiteral("Heure"), 0.1}, {QStringLiteral("Opération"), 0.17}, {QStringLiteral("Mode"), 0.12},
                  {QStringLiteral("Acheteur"), 0.2}, {QStringLiteral("Cartons"), 0.27},
                  {QStringLiteral("Montant"), 0.14, Qt::AlignRight}},
                 lines, QStringLiteral("Aucune opération de caisse."));
}

} // namespace numora
