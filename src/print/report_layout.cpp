/*
 * Lays out a report as ReportPage records of placed text lines, background fills and ruled lines,
 * moving a cursor y_ down from the top margin and starting a page whenever the next piece would
 * pass kBottom. All text goes through wrap, which keeps a short single line whole and otherwise
 * breaks it with QTextLayout; font metrics are cached per size and weight against the device.
 * text, header, rule and table all append to pages.back(), so the page the constructor opens must
 * exist before any of them runs. table keeps its rows together where it can and, on each page it
 * continues onto, repeats the title with " (suite)" and the header row.
 */
#include "print/report_layout.h"

#include "print/pdf_font.h"

#include <QFont>
#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

namespace numora {
namespace {

// 842 - 48 = 794 points: nothing is placed below this line on any page.
constexpr double kBottom = kReportPageHeight - 48.0;  // the footer lives below
// Padding inside a table cell on every side, so a cell's text width is its column width less 2 *
// kPad.
constexpr double kPad = 3.0;
const QColor kHeaderFill(0xDD, 0xE6, 0xF3);
const QColor kStripeFill(0xF2, 0xF2, 0xF2);

} // namespace

// Opening the first page here keeps pages.back() valid for every placing method.
ReportLayout::ReportLayout(QPaintDevice* device) : device_(device) { newPage(); }

void ReportLayout::newPage() {
    // Everything placed later goes onto this page, because each placing method writes into
    // pages.back().
    pages.emplace_back();
    y_ = kReportMargin;
}

// One QFontMetricsF per (size, bold), measured against device_ only on a miss; the returned
// reference stays valid because std::map nodes never move when others are inserted.
const QFontMetricsF& ReportLayout::metrics(double size, bool bold) const {
    const auto key = std::pair(size, bold);
    auto found = metrics_.find(key);
    if (found == metrics_.end()) found = metrics_.emplace(key, QFontMetricsF(pdfFont(size, bold), device_)).first;
    return found->second;
}

double ReportLayout::lineHeight(double size, bool bold) const { return metrics(size, bold).lineSpacing(); }

QStringList ReportLayout::wrap(const QString& text, double width, double size, bool bold) const {
    // Most cells hold one short line: no need to lay them out.
    if (!text.contains(QLatin1Char('\n')) && metrics(size, bold).horizontalAdvance(text) <= width) return {text};
    QStringList lines;
    QString laid = text;
    // Newlines become line separators so QTextLayout breaks there; each part then drops the
    // separator and any trailing spaces left at its break.
    laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laid, pdfFont(size, bold), device_);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    // WrapAtWordBoundaryOrAnywhere breaks at spaces first, and inside a word only when the word
    // alone is wider than `width`.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        QString part = laid.mid(line.textStart(), line.textLength());
        part.remove(QChar::LineSeparator);
        while (part.endsWith(QLatin1Char(' '))) part.chop(1);
        lines << part;
    }
    layout.endLayout();
    // Callers count lines to get heights, so even a text that lays out no line yields one empty
    // line.
    if (lines.isEmpty()) lines << QString();
    return lines;
}

// For example, a text that wraps to 3 lines with a line spacing of 11 points measures 33 points.
double ReportLayout::measure(const QString& text, double width, double size, bool bold) const {
    return double(wrap(text, width, size, bold).size()) * lineHeight(size, bold);
}

// Each wrapped line is checked against kBottom on its own, so a paragraph splits across pages line
// by line; spaceAfter is added after its last line without a check.
void ReportLayout::text(const QString& text, double size, bool bold, double spaceAfter, QColor color) {
    const double height = lineHeight(size, bold);
    for (const QString& line : wrap(text, textWidth(), size, bold)) {
        if (y_ + height > kBottom) newPage();
        pages.back().texts.push_back({QRectF(kReportMargin, y_, textWidth(), height), line, Qt::AlignLeft, size, bold, color});
        y_ += height;
    }
    y_ += spaceAfter;
}

void ReportLayout::keep(double height) {
    if (y_ + height > kBottom) newPage();
}

// The rule spans the text width at the cursor, and the cursor moves 8 points below it.
void ReportLayout::rule() {
    pages.back().lines.emplace_back(kReportMargin, y_, kReportPageWidth - kReportMargin, y_);
    y_ += 8;
}

// The logo is scaled into 90 x 60 keeping its shape: a 300 x 100 logo becomes 90 x 30, and the
// text starts 12 points to its right. Nothing here checks kBottom.
void ReportLayout::header(const QString& association, const QString& subtitle, const QImage& logo) {
    double left = kReportMargin;
    double logoHeight = 0;
    if (!logo.isNull()) {
        const QSizeF size = QSizeF(logo.size()).scaled(QSizeF(90, 60), Qt::KeepAspectRatio);
        logoRect = QRectF(QPointF(kReportMargin, y_), size);
        left += size.width() + 12;
        logoHeight = size.height();
    }
    const double width = kReportPageWidth - kReportMargin - left;
    double at = y_;
    const auto place = [&](const QString& text, double size, bool bold) {
        const double height = lineHeight(size, bold);
        for (const QString& line : wrap(text, width, size, bold)) {
            pages.back().texts.push_back({QRectF(left, at, width, height), line, Qt::AlignLeft, size, bold});
            at += height;
        }
    };
    // An empty association name is skipped with its 4-point gap, and the subtitle moves up to the
    // top.
    if (!association.isEmpty()) {
        place(association, 18, true);
        at += 4;
    }
    place(subtitle, 14, false);
    // The cursor goes below the taller of the logo and the text block, 10 points lower, before the
    // rule.
    y_ = std::max(y_ + logoHeight, at) + 10;
    rule();
}

// The header row is as tall as its most wrapped header: headers of 1, 2 and 1 lines give 2 * line
// + 6. It does not check kBottom; table's keep and continueTable's new page make room for it.
void ReportLayout::tableHeader(const std::vector<ReportColumn>& columns) {
    const double line = lineHeight(kReportBodySize, true);
    std::vector<QStringList> cells;
    std::size_t count = 1;
    for (const ReportColumn& column : columns) {
        cells.push_back(wrap(column.header, column.width * textWidth() - 2 * kPad, kReportBodySize, true));
        count = std::max<std::size_t>(count, std::size_t(cells.back().size()));
    }
    const double height = double(count) * line + 2 * kPad;
    pages.back().fills.emplace_back(QRectF(kReportMargin, y_, textWidth(), height), kHeaderFill);
    double x = kReportMargin;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const double width = columns[c].width * textWidth();
        for (int l = 0; l < cells[c].size(); ++l)
            pages.back().texts.push_back({QRectF(x + kPad, y_ + kPad + l * line, width - 2 * kPad, line), cells[c][l],
                                          columns[c].align, kReportBodySize, true});
        x += width;
    }
    y_ += height;
}

void ReportLayout::continueTable(const QString& title, const std::vector<ReportColumn>& columns) {
    newPage();
    text(title + QStringLiteral(" (suite)"), 12, true, 4);
    tableHeader(columns);
}

// `empty` is shown in grey in place of the header and rows when there are no rows.
void ReportLayout::table(const QString& title, const std::vector<ReportColumn>& columns,
                         const std::vector<QStringList>& rows, const QString& empty, bool titleFirst) {
    const double line = lineHeight(kReportBodySize, false);
    const double headerHeight = lineHeight(kReportBodySize, true) + 2 * kPad;
    const double titleHeight = lineHeight(12, true) + 4;
    // Room for the title, a one-line header and one one-line row, so a title and header never end
    // a page without a row under them.
    keep((titleFirst ? titleHeight : 0) + headerHeight + line + 2 * kPad);
    if (titleFirst) text(title, 12, true, 4);
    if (rows.empty()) {
        text(empty, kReportBodySize, false, 10, QColor(0x60, 0x60, 0x60));
        return;
    }
    tableHeader(columns);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::vector<QStringList> cells;
        int count = 1;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            // QStringList::value gives an empty string past the end, so a row with fewer cells
            // than columns leaves the rest blank.
            cells.push_back(wrap(rows[i].value(int(c)), columns[c].width * textWidth() - 2 * kPad, kReportBodySize, false));
            count = std::max(count, int(cells.back().size()));
        }
        // A row that fits on a fresh page is moved there whole; a taller one fills what
        // is left of this page, when at least one line fits, and goes on over the next.
        const double whole = count * line + 2 * kPad;
        // Whether the row fits on a continued page, under its "(suite)" title and a one-line
        // header: 794 - 40 - titleHeight - headerHeight.
        const bool fitsAPage = whole <= kBottom - kReportMargin - titleHeight - headerHeight;
        // A row that does not fit here moves to a new page when it would fit whole there, or when
        // not even one of its lines fits here; otherwise it starts here and runs over.
        if (y_ + whole > kBottom && (fitsAPage || y_ + line + 2 * kPad > kBottom)) continueTable(title, columns);
        for (int from = 0; from < count;) {
            // Lines left on this page, at least one so the loop always advances: with 100 points
            // left and 11-point lines, (100 - 6) / 11 gives 8.
            const int room = std::max(1, int((kBottom - y_ - 2 * kPad) / line));
            const int upTo = std::min(count, from + room);
            const double height = (upTo - from) * line + 2 * kPad;
            // Odd rows (the second, fourth, ...) are striped, each piece of a split row included.
            if (i % 2 == 1) pages.back().fills.emplace_back(QRectF(kReportMargin, y_, textWidth(), height), kStripeFill);
            double x = kReportMargin;
            for (std::size_t c = 0; c < columns.size(); ++c) {
                const double width = columns[c].width * textWidth();
                for (int l = from; l < std::min(upTo, int(cells[c].size())); ++l)
                    pages.back().texts.push_back({QRectF(x + kPad, y_ + kPad + (l - from) * line, width - 2 * kPad, line),
                                                  cells[c][l], columns[c].align, kReportBodySize, false});
                x += width;
            }
            y_ += height;
            from = upTo;
            // The rest of a tall row goes onto a new page under the repeated title and header.
            if (from < count) continueTable(title, columns);
        }
    }
    // A closing line under the last row, then 14 points before what follows.
    pages.back().lines.emplace_back(kReportMargin, y_, kReportPageWidth - kReportMargin, y_);
    y_ += 14;
}

} // namespace numora
