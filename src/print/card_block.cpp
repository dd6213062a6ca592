#include "print/card_block.h"

#include "print/card_page_geometry.h"
#include "print/pdf_font.h"

#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace numora {

namespace {

constexpr double kTextSize = 12; // the writer's default text size
constexpr double kLargeSize = 28;
constexpr double kLogoLetterSize = 8;
constexpr double kQrLettersSize = 10;
constexpr double kThinLine = 0.5;
constexpr double kMinHeaderGap = 8; // keeps the header's groups apart
constexpr double kTitleLineGap = 4; // above a title too long for the first line
constexpr int kMaxRows = 3;
constexpr int kMaxCells = 9;

QColor grey(double level) { return QColor::fromRgbF(level, level, level); }

// The logo is shown 20 points wide: more pixels than that only swell the file.
QImage shrinkLogo(QImage logo) {
    constexpr int maxPixels = 120;
    if (logo.isNull() || (logo.width() <= maxPixels && logo.height() <= maxPixels)) return logo;
    return logo.scaled(maxPixels, maxPixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QRectF fitted(const QSizeF& picture, const QRectF& box) {
    const QSizeF size = picture.scaled(box.size(), Qt::KeepAspectRatio);
    return {box.center().x() - size.width() / 2, box.center().y() - size.height() / 2, size.width(), size.height()};
}

// The shaped glyphs of a one-line text, positioned with the baseline at y = 0.
QList<QGlyphRun> glyphRuns(const QString& text, const QFont& font, QPaintDevice* device) {
    QTextLayout layout(text, font, device);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    QList<QGlyphRun> runs = layout.glyphRuns();
    for (auto& run : runs) {
        QList<QPointF> positions = run.positions();
        for (auto& p : positions) p.ry() -= line.ascent();
        run.setPositions(positions);
    }
    return runs;
}

// Glyphs gathered from many runs, placed where each run was to be drawn, one run per font.
class GlyphBatch {
public:
    void add(const QList<QGlyphRun>& runs, const QPointF& origin) {
        for (const QGlyphRun& run : runs) {
            auto batch = std::find_if(batches_.begin(), batches_.end(),
                                      [&](const Batch& b) { return b.font == run.rawFont(); });
            if (batch == batches_.end()) batch = batches_.insert(batches_.end(), Batch{run.rawFont(), {}, {}});
            batch->glyphs.append(run.glyphIndexes());
            for (const QPointF& position : run.positions()) batch->positions.append(position + origin);
        }
    }
    void paint(QPainter& painter) const {
        for (const Batch& batch : batches_) {
            QGlyphRun run;
            run.setRawFont(batch.font);
            run.setGlyphIndexes(batch.glyphs);
            run.setPositions(batch.positions);
            painter.drawGlyphRun(QPointF(0, 0), run);
        }
    }

private:
    struct Batch {
        QRawFont font;
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };
    std::vector<Batch> batches_;
};

} // namespace

CardBlockPainter::CardBlockPainter(QPaintDevice* device, QImage logo, QString webSite)
    : logo_(shrinkLogo(std::move(logo))),
      webSite_(std::move(webSite)),
      text_(pdfFont(kTextSize, false), device),
      bold_(pdfFont(kTextSize, true), device),
      large_(pdfFont(kLargeSize, true), device),
      logoLetter_(pdfFont(kLogoLetterSize, false), device),
      qrLetters_(pdfFont(kQrLettersSize, false), device),
      textMetrics_(text_, device),
      boldMetrics_(bold_, device),
      largeMetrics_(large_, device),
      webSiteWidth_(textMetrics_.horizontalAdvance(webSite_)),
      device_(device) {}

void CardBlockPainter::check(const LottoCard& card) const {
    const auto& grid = card.numbersList;
    const bool rowTooLong =
        std::any_of(grid.begin(), grid.end(), [](const auto& row) { return row.size() > kMaxCells; });
    if (grid.size() > kMaxRows || rowTooLong)
        throw std::runtime_error("la grille dépasse 3 lignes de 9 cases");
}

const CardBlockPainter::NumberTexts& CardBlockPainter::numberTexts(int64_t number) {
    auto found = numbers_.find(number);
    if (found == numbers_.end()) {
        const QString text = QString::number(number);
        found = numbers_
                    .emplace(number, NumberTexts{glyphRuns(text, large_, device_), glyphRuns(text, text_, device_),
                                                 largeMetrics_.horizontalAdvance(text),
                                                 textMetrics_.horizontalAdvance(text)})
                    .first;
    }
    return found->second;
}

void CardBlockPainter::paint(QPainter& painter, const QRectF& frame, const LottoCard& card, const QImage& qr) {
    check(card);
    painter.setPen(QPen(Qt::black, page::kCardBorder));
    painter.setBrush(Qt::NoBrush);
    const double half = page::kCardBorder / 2;
    painter.drawRect(frame.adjusted(half, half, -half, -half));
    paintGrid(painter, frame, card.numbersList);
    paintHeader(painter, frame, card, qr);
}

void CardBlockPainter::paintGrid(QPainter& painter, const QRectF& frame, const Grid& grid) {
    // The large number and the small one under it, centred as one block in the cell.
    const double largeHeight = largeMetrics_.ascent() + largeMetrics_.descent();
    const double smallHeight = textMetrics_.ascent() + textMetrics_.descent();
    const double textTop = (page::kCellHeight - (largeHeight + page::kNumberGap + smallHeight)) / 2;
    const double largeBaseline = textTop + largeMetrics_.ascent();
    const double smallBaseline = textTop + largeHeight + page::kNumberGap + textMetrics_.ascent();

    // The white cells in one go, the grey ones in another, then all the large numbers and
    // all the small ones as one run of glyphs each: the same drawing as cell after cell, in a
    // page several times shorter, which the PDF writer then compresses several times faster.
    QList<QRectF> filledCells, emptyCells;
    GlyphBatch large, small;
    for (std::size_t r = 0; r < grid.size(); ++r) {
        const auto& row = grid[r];
        const double top = frame.top() + page::kGridTop + r * page::kCellHeight;
        const double left = frame.left() + (frame.width() - row.size() * page::kCellWidth) / 2;
        for (std::size_t c = 0; c < row.size(); ++c) {
            const QRectF cell(left + c * page::kCellWidth, top, page::kCellWidth, page::kCellHeight);
            (row[c] != 0 ? filledCells : emptyCells).push_back(cell);
            if (row[c] == 0) continue;
            const NumberTexts& number = numberTexts(row[c]);
            large.add(number.large, QPointF(cell.center().x() - number.largeWidth / 2, top + largeBaseline));
            small.add(number.small, QPointF(cell.center().x() - number.smallWidth / 2, top + smallBaseline));
        }
    }
    painter.setPen(QPen(Qt::black, page::kCellBorder));
    if (!filledCells.isEmpty()) {
        painter.setBrush(Qt::white);
        painter.drawRects(filledCells);
    }
    if (!emptyCells.isEmpty()) {
        painter.setBrush(grey(0.8));
        painter.drawRects(emptyCells);
    }
    painter.setPen(Qt::black);
    large.paint(painter);
    small.paint(painter);
}

void CardBlockPainter::paintHeader(QPainter& painter, const QRectF& frame, const LottoCard& card,
                                   const QImage& qr) const {
    const QRectF header = frame.adjusted(page::kHeaderInset, page::kHeaderInset, -page::kHeaderInset, 0);
    const double baseline = header.top() + textMetrics_.ascent();

    // Left: the logo, then the web site address beside it.
    const QRectF logoBox(header.left(), header.top(), page::kLogoSide, page::kLogoSide);
    if (logo_.isNull()) paintPlaceholder(painter, logoBox, 0.8, QStringLiteral("L"), logoLetter_);
    else painter.drawImage(fitted(logo_.size(), logoBox), logo_);
    painter.setPen(Qt::black);
    painter.setFont(text_);
    painter.drawText(QPointF(logoBox.right() + page::kLogoTextGap, baseline), webSite_);
    const double leftWidth = page::kLogoSide + page::kLogoTextGap + webSiteWidth_;

    // Right: "N° Lot : {batch} / " and the bold card number, then the QR code. A long
    // batch is shortened so the group never runs into the left one.
    const QRectF qrBox(header.right() - page::kQrSide, header.top(), page::kQrSide, page::kQrSide);
    const QString numberText = QStringLiteral("Carton : # ") + QString::number(card.number);
    const double numberWidth = boldMetrics_.horizontalAdvance(numberText);
    const double numberLeft = qrBox.left() - page::kQrTextGap - numberWidth;
    const double batchRoom = numberLeft - (header.left() + leftWidth + kMinHeaderGap) -
                             textMetrics_.horizontalAdvance(QStringLiteral("N° Lot :  / "));
    const QString lotText =
        QStringLiteral("N° Lot : ") +
        textMetrics_.elidedText(QString::fromStdString(card.batch), Qt::ElideRight, std::max(0.0, batchRoom)) +
        QStringLiteral(" / ");
    const double lotWidth = textMetrics_.horizontalAdvance(lotText);
    painter.drawText(QPointF(numberLeft - lotWidth, baseline), lotText);
    painter.setFont(bold_);
    painter.drawText(QPointF(numberLeft, baseline), numberText);
    if (qr.isNull()) paintPlaceholder(painter, qrBox, 0.9, QStringLiteral("QR"), qrLetters_);
    else painter.drawImage(fitted(qr.size(), qrBox), qr);
    const double rightWidth = lotWidth + numberWidth + page::kQrTextGap + page::kQrSide;

    // Middle: the title, centred between the two groups. When it does not fit there,
    // it goes on a line of its own under them rather than being cut to nothing.
    if (card.title.empty()) return;
    const QString title = QString::fromStdString(card.title);
    const double titleWidth = textMetrics_.horizontalAdvance(title);
    const double free = header.width() - leftWidth - rightWidth;
    painter.setFont(text_);
    painter.setPen(Qt::black);
    if (titleWidth <= free - 2 * kMinHeaderGap) {
        painter.drawText(QPointF(header.left() + leftWidth + (free - titleWidth) / 2, baseline), title);
        return;
    }
    const double lineRoom = qrBox.left() - page::kQrTextGap - header.left();
    const QString shown = textMetrics_.elidedText(title, Qt::ElideRight, lineRoom);
    const double shownWidth = textMetrics_.horizontalAdvance(shown);
    painter.drawText(QPointF(header.left() + (lineRoom - shownWidth) / 2,
                             header.top() + page::kLogoSide + kTitleLineGap + textMetrics_.ascent()),
                     shown);
}

void CardBlockPainter::paintPlaceholder(QPainter& painter, const QRectF& box, double shade, const QString& text,
                                        const QFont& font) const {
    painter.setPen(QPen(Qt::black, kThinLine));
    painter.setBrush(grey(shade));
    painter.drawRect(box);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignCenter, text);
}
void CardBlockPainter::paintError(QPainter& painter, const QRectF& frame, int64_t number) const {
    painter.setFont(text_);
    painter.setPen(Qt::black);
    painter.drawText(frame, Qt::AlignCenter, QStringLiteral("Erreur carte ") + QString::number(number));
}

} // namespace numora
