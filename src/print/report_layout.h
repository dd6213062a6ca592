#pragma once
// Places the text of a report on A4 pages (in points, at 72 dpi) before anything is
// drawn, so the number of pages is known when the footers are. Text is broken into
// lines at spaces, and inside a word longer than its column (an e-mail address), so
// nothing is clipped; a table row taller than what is left of a page goes on over the
// next pages, under the table's title "(suite)" and its header again.
#include <QColor>
#include <QFontMetricsF>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <utility>
#include <vector>

class QPaintDevice;

namespace numora {

inline constexpr double kReportPageWidth = 595.0;
inline constexpr double kReportPageHeight = 842.0;
inline constexpr double kReportMargin = 40.0;
inline constexpr double kReportBodySize = 9.0;

struct ReportColumn {
    QString header;
    double width;  // share of the text width
    Qt::Alignment align = Qt::AlignLeft;
};

// One line of text in its place.
struct PlacedLine {
    QRectF rect;
    QString text;
    Qt::Alignment align;
    double size;
    bool bold;
    QColor color = Qt::black;
};

struct ReportPage {
    std::vector<PlacedLine> texts;
    std::vector<std::pair<QRectF, QColor>> fills;
    std::vector<QLineF> lines;
};

class ReportLayout {
public:
    explicit ReportLayout(QPaintDevice* device);

    std::vector<ReportPage> pages;
    std::optional<QRectF> logoRect;  // on the first page

    static double textWidth() { return kReportPageWidth - 2 * kReportMargin; }

    void newPage();
    // A paragraph across the text width; its lines go on over a page break.
    void text(const QString& text, double size, bool bold, double spaceAfter, QColor color = Qt::black);
    // Starts a page when less than `height` is left, so a title never ends a page alone.
    void keep(double height);
    void space(double height) { y_ += height; }
    void rule();
    void header(const QString& association, const QString& subtitle, const QImage& logo);
    // Height of a paragraph of this text across `width`.
    double measure(const QString& text, double width, double size, bool bold) const;
    // A table that runs over pages: the title comes back as "{title} (suite)" and the
    // header row is repeated on every page it reaches.
    void table(const QString& title, const std::vector<ReportColumn>& columns, const std::vector<QStringList>& rows,
               const QString& empty, bool titleFirst = true);

private:
    // The text broken into lines that fit `width`.
    QStringList wrap(const QString& text, double width, double size, bool bold) const;
    double lineHeight(double size, bool bold) const;
    // Measured once per face: thousands of cells are laid out with the same few.
    const QFontMetricsF& metrics(double size, bool bold) const;
    void tableHeader(const std::vector<ReportColumn>& columns);
    void continueTable(const QString& title, const std::vector<ReportColumn>& columns);

    QPaintDevice* device_;
    double y_ = kReportMargin;
    mutable std::map<std::pair<double, bool>, QFontMetricsF> metrics_;
};

} // namespace numora
