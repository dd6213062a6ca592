#pragma once
// Draws one card's block on a page: a 500 x 300 frame holding the grid of 52 x 70
// cells and a header with the logo and web site address at the left, the card's
// title in the middle, and the batch, the card number and the QR code at the right.
#include "core/lotto_card.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QList>
#include <QImage>
#include <QString>

#include <unordered_map>

class QPainter;
class QPaintDevice;

namespace numora {

class CardBlockPainter {
public:
    // `device` is the one the blocks will be painted on, for the text metrics.
    // A null logo draws the "L" box in its place.
    CardBlockPainter(QPaintDevice* device, QImage logo, QString webSite);

    // Throws std::runtime_error, before drawing anything, when the card cannot be drawn.
    void check(const LottoCard& card) const;

    // Draws the block with its top-left corner at frame's; a null qr draws the "QR" box.
    void paint(QPainter& painter, const QRectF& frame, const LottoCard& card, const QImage& qr);

    // What stands in the place of a block that could not be built.
    void paintError(QPainter& painter, const QRectF& frame, int64_t number) const;

private:
    // A number's two texts, shaped once: a batch reuses the same 90 numbers.
    struct NumberTexts {
        QList<QGlyphRun> large, small;
        double largeWidth, smallWidth;
    };
    void paintGrid(QPainter& painter, const QRectF& frame, const Grid& grid);
    void paintHeader(QPainter& painter, const QRectF& frame, const LottoCard& card, const QImage& qr) const;
    void paintPlaceholder(QPainter& painter, const QRectF& box, double shade, const QString& text,
                          const QFont& font) const;
    const NumberTexts& numberTexts(int64_t number);

    QImage logo_;
    QString webSite_;
    QFont text_, bold_, large_, logoLetter_, qrLetters_;
    QFontMetricsF textMetrics_, boldMetrics_, largeMetrics_;
    double webSiteWidth_;
    QPaintDevice* device_;
    std::unordered_map<int64_t, NumberTexts> numbers_;
};

} // namespace numora
