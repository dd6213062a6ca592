/*
 * Builds the evening report PDF in two passes: layOut feeds every section into a ReportLayout,
 * which places texts, rules and fills on pages, then eveningReportPdf paints those pages on an A4
 * writer into a memory buffer. Because the layout is complete before painting starts, the page
 * total is known and each footer can read "page n / N". The cash box comes from layOutCash in its
 * own file, and progress is reported once per painted page.
 */
#include "print/evening_report_pdf.h"

#include "core/money.h"
#include "core/version.h"
#include "print/evening_report_sections.h"
#include "print/pdf_font.h"
#include "print/report_layout.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <optional>
#include <stdexcept>
#include <vector>

namespace numora {
namespace {

// Section order is fixed: header, summary, sales by buyer, cash box, prizes, then draws; in each
// table the column shares add up to 1.
void layOut(ReportLayout& layout, const EveningReport& report, const QImage& logo) {
    const DashboardStats& stats = report.stats;
    layout.header(qs(report.options.associationName),
                  QStringLiteral("Rapport de la soirée du %1").arg(qs(report.options.date.french())), logo);

    const ReportColumn label{QStringLiteral("Rubrique"), 0.7};
    const ReportColumn value{QStringLiteral("Valeur"), 0.3, Qt::AlignRight};
    layout.table(QStringLiteral("Résumé"), {label, value},
                 {{QStringLiteral("Cartons créés"), QString::number(stats.cards)},
                  {QStringLiteral("Cartons imprimés non vendus"), QString::number(report.printedCards)},
                  {QStringLiteral("Cartons vendus"), QString::number(stats.soldCards)},
                  {QStringLiteral("Recettes"), euros(stats.receipts)},
                  {QStringLiteral("Lots achetés"), QString::number(report.boughtPrizes)},
                  {QStringLiteral("Lots offerts (prix 0)"), QString::number(report.donatedPrizes)},
                  {QStringLiteral("Dépenses en lots"), euros(stats.expenses)},
                  {QStringLiteral("Profit"), euros(stats.profit())}},
                 {});

    std::vector<ReportColumn> saleColumns;
    const bool personal = report.options.personalData;
    // With personal data on, phone and e-mail columns are added and the other four narrow to make
    // room, both sets still summing to 1.
    if (personal)
        saleColumns = {{QStringLiteral("Acheteur"), 0.22}, {QStringLiteral("Cartons"), 0.21},
                       {QStringLiteral("Nb"), 0.05, Qt::AlignRight}, {QStringLiteral("Montant"), 0.11, Qt::AlignRight},
                       {QStringLiteral("Téléphone"), 0.18}, {QStringLiteral("E-mail"), 0.23}};
    else
        saleColumns = {{QStringLiteral("Acheteur"), 0.34}, {QStringLiteral("Cartons"), 0.44},
                       {QStringLiteral("Nb"), 0.08, Qt::AlignRight}, {QStringLiteral("Montant"), 0.14, Qt::AlignRight}};
    std::vector<QStringList> sales;
    sales.reserve(report.sales.size());
    for (const ReportSale& sale : report.sales) {
        QStringList row{qs(reportBuyerLabel(sale.buyer)), qs(reportCardNumbers(sale.cardNumbers)),
                        QString::number(sale.cardNumbers.size()), euros(sale.amount)};
        // The two extra cells keep each row's cell count equal to the six columns chosen above.
        if (personal) row << qs(sale.phone) << qs(sale.email);
        sales.push_back(row);
    }
    layout.table(QStringLiteral("Ventes par acheteur"), saleColumns, sales, QStringLiteral("Aucun carton vendu."));

    layOutCash(layout, report);

    std::vector<QStringList> prizes;
    for (const ReportPrize& prize : report.prizes)
        prizes.push_back({qs(reportPrizeNumber(prize.number)), qs(prize.name), qs(prize.provider),
                          prize.donated() ? QStringLiteral("offert") : euros(prize.price), qs(prize.status)});
    layout.table(QStringLiteral("Lots"),
                 {{QStringLiteral("N°"), 0.07, Qt::AlignRight}, {QStringLiteral("Nom"), 0.38},
                  {QStringLiteral("Fournisseur"), 0.27}, {QStringLiteral("Prix"), 0.13, Qt::AlignRight},
                  {QStringLiteral("Statut"), 0.15}},
                 prizes, QStringLiteral("Aucun lot."));

    layout.keep(60);
    layout.text(QStringLiteral("Tirages"), 14, true, 6);
    if (report.draws.empty()) layout.text(QStringLiteral("Aucun tirage."), kReportBodySize, false, 10);
    for (const ReportDraw& draw : report.draws) {
        QString title = QStringLiteral("Tirage %1").arg(draw.number);
        // The stored title is added only when it differs from the generated one, e.g. draw 3
        // titled "Tirage 3" stays "Tirage 3", while one titled "Carton plein" becomes "Tirage 3 —
        // Carton plein".
        if (!draw.title.empty() && qs(draw.title) != title) title += QStringLiteral(" — ") + qs(draw.title);
        // The two-argument arg fills %1 and %2 together; the next arg then fills the remaining %3
        // with the drawn count.
        QString details = QStringLiteral("Type : %1 · État : %2 · Numéros tirés : %3")
                              .arg(draw.type.empty() ? QStringLiteral("—") : qs(draw.type), qs(draw.state))
                              .arg(draw.drawnCount);
        QStringList prizeNames;
        for (const std::string& prize : draw.prizes) prizeNames << qs(prize);
        details += QStringLiteral("\nLots : ") + (prizeNames.isEmpty() ? QStringLiteral("—") : prizeNames.join(QStringLiteral(", ")));
        std::vector<QStringList> winners;
        for (const ReportWinner& winner : draw.winners) {
            QString buyer = winner.buyer.empty() ? QStringLiteral("—") : qs(winner.buyer);
            if (const std::string remark = reportWinnerRemark(winner); !remark.empty())
                buyer += QStringLiteral(" (%1)").arg(qs(remark));
            winners.push_back({QString::number(winner.cardNumber), buyer});
        }
        // Tie-break lines are added before measuring, so the height passed to keep includes them.
        for (const ReportTieBreak& lot : draw.tieBreaks) details += QStringLiteral("\n") + qs(reportTieBreakLine(lot));
        // The height asked for is the details text measured at the full text width plus a fixed 70
        // points.
        layout.keep(layout.measure(details, ReportLayout::textWidth(), kReportBodySize, false) + 70);
        layout.text(title, 12, true, 2);
        layout.text(details, kReportBodySize, false, 4);
        layout.table(title, {{QStringLiteral("Carton"), 0.12, Qt::AlignRight}, {QStringLiteral("Acheteur"), 0.88}},
                     winners, QStringLiteral("Aucun gagnant."), false);
    }
}

} // namespace

QByteArray eveningReportPdf(const EveningReport& report, const QImage& logo, const std::function<void(double)>& progress) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // At 72 dpi one device unit is one point, so the layout's point coordinates map straight onto
    // the A4 page.
    writer.setResolution(72);
    // Zero margins: the layout places everything itself, including the footer inside
    // kReportMargin.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setCreator(QStringLiteral("Numora %1").arg(QString::fromLatin1(kProgramVersion)));
    writer.setTitle(QStringLiteral("Rapport de la soirée"));

    ReportLayout layout(&writer);
    // The whole layout is built before the painter begins, so the page list and its total exist
    // before any page is drawn.
    layOut(layout, report, logo);

    QPainter painter;
    if (!painter.begin(&writer)) throw std::runtime_error("impossible de commencer le document PDF");
    const int total = int(layout.pages.size());
    const QString association = qs(report.options.associationName);
    for (int n = 0; n < total; ++n) {
        // The writer starts with one page, so newPage is called only from the second page on.
        if (n > 0 && !writer.newPage()) throw std::runtime_error("impossible d'ajouter une page au document PDF");
        const ReportPage& page = layout.pages[std::size_t(n)];
        // Painting order sets stacking: fills first, then grey rules, then the logo on the first
        // page only, then text on top of shaded cells.
        painter.setPen(Qt::NoPen);
        for (const auto& [rect, colour] : page.fills) painter.fillRect(rect, colour);
        painter.setPen(QPen(QColor(0x90, 0x90, 0x90), 0.5));
        for (const QLineF& line : page.lines) painter.drawLine(line);
        if (n == 0 && layout.logoRect) painter.drawImage(*layout.logoRect, logo);
        for (const PlacedLine& text : page.texts) {
            painter.setFont(pdfFont(text.size, text.bold));
            painter.setPen(text.color);
            // TextSingleLine prints any newline as a space, so each placed line stays on one line
            // of its rect.
            painter.drawText(text.rect, int(text.align | Qt::AlignTop | Qt::TextSingleLine), text.text);
        }
        painter.setFont(pdfFont(8));
        painter.setPen(QColor(0x60, 0x60, 0x60));
        // The footer band starts 34 points above the bottom edge, is 14 points tall and spans the
        // text width; the left title and right page number share it by alignment.
        const QRectF footer(kReportMargin, kReportPageHeight - 34, kReportPageWidth - 2 * kReportMargin, 14);
        painter.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter,
                         association.isEmpty() ? QStringLiteral("Rapport de la soirée")
                                               : QStringLiteral("Rapport de la soirée — ") + association);
        painter.drawText(footer, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("page %1 / %2").arg(n + 1).arg(total));
        // Progress rises by one page at a time, e.g. with 4 pages it reports 0.25, 0.5, 0.75 and
        // 1.0.
        if (progress) progress(double(n + 1) / total);
    }
    // The PDF is complete in the buffer only once end() succeeds, so the bytes are returned after
    // it.
    if (!painter.end()) throw std::runtime_error("impossible de terminer le document PDF");
    return bytes;
}

} // namespace numora
