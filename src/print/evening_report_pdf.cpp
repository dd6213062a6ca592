#include "print/evening_report_pdf.h"

#include "core/money.h"
#include "core/version.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <optional>
#include <stdexcept>
#include <vector>

namespace numora {
namespace {

// A4 in points (the writer runs at 72 dpi).
constexpr double kPageWidth = 595.0;
constexpr double kPageHeight = 842.0;
constexpr double kMargin = 40.0;
constexpr double kBottom = kPageHeight - 48.0;  // the footer lives below
constexpr double kPad = 3.0;
constexpr double kBodySize = 9.0;

QString qs(const std::string& text) { return QString::fromStdString(text); }

QFont reportFont(double points, bool bold = false) {
    QFont font(QStringLiteral("Helvetica"));
    font.setStyleHint(QFont::Helvetica);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

struct Column {
    QString header;
    double width;  // share of the text width
    Qt::Alignment align = Qt::AlignLeft;
};

struct Text {
    QRectF rect;
    QString text;
    int flags;
    double size;
    bool bold;
    QColor color = Qt::black;
};

struct Page {
    std::vector<Text> texts;
    std::vector<std::pair<QRectF, QColor>> fills;
    std::vector<QLineF> lines;
};

// Places everything first, so the number of pages is known when the footers are drawn.
class Layout {
public:
    explicit Layout(QPaintDevice* device) : device_(device) { newPage(); }

    std::vector<Page> pages;
    std::optional<QRectF> logoRect;  // on the first page

    void newPage() {
        pages.emplace_back();
        y_ = kMargin;
    }

    double textWidth() const { return kPageWidth - 2 * kMargin; }

    double measure(const QString& text, double width, double size, bool bold) {
        const QFontMetricsF metrics(reportFont(size, bold), device_);
        if (text.isEmpty()) return metrics.height();
        return metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text).height();
    }

    void text(const QString& text, double size, bool bold, double spaceAfter, QColor color = Qt::black) {
        const double height = measure(text, textWidth(), size, bold);
        if (y_ + height > kBottom) newPage();
        pages.back().texts.push_back({QRectF(kMargin, y_, textWidth(), height), text, Qt::TextWordWrap, size, bold, color});
        y_ += height + spaceAfter;
    }

    // Starts a page when less than `height` is left, so a title never ends a page alone.
    void keep(double height) {
        if (y_ + height > kBottom) newPage();
    }

    void space(double height) { y_ += height; }

    void rule() {
        pages.back().lines.emplace_back(kMargin, y_, kPageWidth - kMargin, y_);
        y_ += 8;
    }

    void header(const QString& association, const QString& subtitle, const QImage& logo) {
        double left = kMargin;
        double height = 0;
        if (!logo.isNull()) {
            QSizeF size = QSizeF(logo.size()).scaled(QSizeF(90, 60), Qt::KeepAspectRatio);
            logoRect = QRectF(QPointF(kMargin, y_), size);
            left += size.width() + 12;
            height = size.height();
        }
        const double width = kPageWidth - kMargin - left;
        double at = y_;
        if (!association.isEmpty()) {
            const double h = measure(association, width, 18, true);
            pages.back().texts.push_back({QRectF(left, at, width, h), association, Qt::TextWordWrap, 18, true});
            at += h + 4;
        }
        const double h = measure(subtitle, width, 14, false);
        pages.back().texts.push_back({QRectF(left, at, width, h), subtitle, Qt::TextWordWrap, 14, false});
        at += h;
        y_ = std::max(y_ + height, at) + 10;
        rule();
    }

    // A table that runs over pages: the title comes back as "{title} (suite)" and the
    // header row is repeated on every page it reaches.
    void table(const QString& title, const std::vector<Column>& columns, const std::vector<QStringList>& rows,
               const QString& empty, bool titleFirst = true) {
        const double headerHeight = rowHeight(headerTexts(columns), columns, true);
        const double titleHeight = measure(title, textWidth(), 12, true) + 4;
        const double firstRow = rows.empty() ? 16 : rowHeight(rows.front(), columns, false);
        keep((titleFirst ? titleHeight : 0) + headerHeight + firstRow);
        if (titleFirst) text(title, 12, true, 4);
        if (rows.empty()) {
            text(empty, kBodySize, false, 10, QColor(0x60, 0x60, 0x60));
            return;
        }
        tableHeader(columns, headerHeight);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const double height = rowHeight(rows[i], columns, false);
            if (y_ + height > kBottom) {
                newPage();
                text(title + QStringLiteral(" (suite)"), 12, true, 4);
                tableHeader(columns, headerHeight);
            }
            if (i % 2 == 1) pages.back().fills.emplace_back(QRectF(kMargin, y_, textWidth(), height), QColor(0xF2, 0xF2, 0xF2));
            cells(rows[i], columns, height, false);
            y_ += height;
        }
        pages.back().lines.emplace_back(kMargin, y_, kPageWidth - kMargin, y_);
        y_ += 14;
    }

private:
    static QStringList headerTexts(const std::vector<Column>& columns) {
        QStringList texts;
        for (const Column& column : columns) texts << column.header;
        return texts;
    }

    double rowHeight(const QStringList& row, const std::vector<Column>& columns, bool bold) {
        double height = 0;
        for (std::size_t c = 0; c < columns.size(); ++c)
            height = std::max(height, measure(row.value(int(c)), columns[c].width * textWidth() - 2 * kPad, kBodySize, bold));
        return height + 2 * kPad;
    }

    void tableHeader(const std::vector<Column>& columns, double height) {
        pages.back().fills.emplace_back(QRectF(kMargin, y_, textWidth(), height), QColor(0xDD, 0xE6, 0xF3));
        cells(headerTexts(columns), columns, height, true);
        y_ += height;
    }

    void cells(const QStringList& row, const std::vector<Column>& columns, double height, bool bold) {
        double x = kMargin;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const double width = columns[c].width * textWidth();
            pages.back().texts.push_back({QRectF(x + kPad, y_ + kPad, width - 2 * kPad, height - 2 * kPad), row.value(int(c)),
                                          int(columns[c].align | Qt::AlignTop | Qt::TextWordWrap), kBodySize, bold});
            x += width;
        }
    }

    QPaintDevice* device_;
    double y_ = kMargin;
};

QString euros(double amount) { return qs(formatEuros(amount)); }

void layOut(Layout& layout, const EveningReport& report, const QImage& logo) {
    const DashboardStats& stats = report.stats;
    layout.header(qs(report.options.associationName),
                  QStringLiteral("Rapport de la soirée du %1").arg(qs(report.options.date.french())), logo);

    const Column label{QStringLiteral("Rubrique"), 0.7};
    const Column value{QStringLiteral("Valeur"), 0.3, Qt::AlignRight};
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

    std::vector<Column> saleColumns;
    const bool personal = report.options.personalData;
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
        if (personal) row << qs(sale.phone) << qs(sale.email);
        sales.push_back(row);
    }
    layout.table(QStringLiteral("Ventes par acheteur"), saleColumns, sales, QStringLiteral("Aucun carton vendu."));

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
    if (report.draws.empty()) layout.text(QStringLiteral("Aucun tirage."), kBodySize, false, 10);
    for (const ReportDraw& draw : report.draws) {
        QString title = QStringLiteral("Tirage %1").arg(draw.number);
        if (!draw.title.empty() && qs(draw.title) != title) title += QStringLiteral(" — ") + qs(draw.title);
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
        for (const ReportTieBreak& lot : draw.tieBreaks) details += QStringLiteral("\n") + qs(reportTieBreakLine(lot));
        layout.keep(layout.measure(details, layout.textWidth(), kBodySize, false) + 70);
        layout.text(title, 12, true, 2);
        layout.text(details, kBodySize, false, 4);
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
    writer.setResolution(72);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setCreator(QStringLiteral("Numora %1").arg(QString::fromLatin1(kProgramVersion)));
    writer.setTitle(QStringLiteral("Rapport de la soirée"));

    Layout layout(&writer);
    layOut(layout, report, logo);

    QPainter painter;
    if (!painter.begin(&writer)) throw std::runtime_error("impossible de commencer le document PDF");
    const int total = int(layout.pages.size());
    const QString association = qs(report.options.associationName);
    for (int n = 0; n < total; ++n) {
        if (n > 0 && !writer.newPage()) throw std::runtime_error("impossible d'ajouter une page au document PDF");
        const Page& page = layout.pages[std::size_t(n)];
        painter.setPen(Qt::NoPen);
        for (const auto& [rect, colour] : page.fills) painter.fillRect(rect, colour);
        painter.setPen(QPen(QColor(0x90, 0x90, 0x90), 0.5));
        for (const QLineF& line : page.lines) painter.drawLine(line);
        if (n == 0 && layout.logoRect) painter.drawImage(*layout.logoRect, logo);
        for (const Text& text : page.texts) {
            painter.setFont(reportFont(text.size, text.bold));
            painter.setPen(text.color);
            painter.drawText(text.rect, text.flags, text.text);
        }
        painter.setFont(reportFont(8));
        painter.setPen(QColor(0x60, 0x60, 0x60));
        const QRectF footer(kMargin, kPageHeight - 34, kPageWidth - 2 * kMargin, 14);
        painter.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter,
                         association.isEmpty() ? QStringLiteral("Rapport de la soirée")
                                               : QStringLiteral("Rapport de la soirée — ") + association);
        painter.drawText(footer, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("page %1 / %2").arg(n + 1).arg(total));
        if (progress) progress(double(n + 1) / total);
    }
    if (!painter.end()) throw std::runtime_error("impossible de terminer le document PDF");
    return bytes;
}

} // namespace numora
