#pragma once
// What a webcam sees of a card printed by the program: its PDF page rendered by
// pdftoppm, the card held up to the camera (cut out around the part in view, scaled,
// turned a little) on a grey background of 1280 x 720, then blurred and noised.
#include "core/lotto_card.h"
#include "core/qr_payload.h"
#include "print/card_page_geometry.h"
#include "print/card_pdf.h"
#include "print/qr_image.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QString>
#include <QTransform>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace numora::testing {

inline constexpr int kFrameWidth = 1280;
inline constexpr int kFrameHeight = 720;
inline constexpr int kPageDpi = 300;

// The card printed alone on a page (its QR code made from its payload, as the print
// makes it), rendered at 300 dpi in grey; a null picture when pdftoppm failed.
inline QImage printedCardPage(const LottoCard& card, const QString& folder) {
    CardPdfDocument document({}, QStringLiteral("https://numora.example.org"));
    const PageCard page{&card, renderQrPicture(qrPayload(card.number, card.numbersList)).image};
    document.addPage({&page, 1}, [](const QString&) {});
    const QString pdf = QDir(folder).filePath(QStringLiteral("card.pdf"));
    QFile file(pdf);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(document.finish());
    file.close();
    const QString stem = QDir(folder).filePath(QStringLiteral("page"));
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(kPageDpi), QStringLiteral("-gray"),
                                                   QStringLiteral("-singlefile"), pdf, stem});
    return QImage(stem + QStringLiteral(".pgm")).convertToFormat(QImage::Format_Grayscale8);
}

struct CameraView {
    bool wholeCard = false;  // the whole card in view, or its header held close
    double scale = 1.0;      // of the part in view, against the frame's height
    double degrees = 0;
    int blur = 0;            // box blur radius in pixels
    int noise = 0;           // ± grey levels
    uint32_t seed = 1;
};

inline QImage boxBlur(const QImage& grey, int radius) {
    if (radius <= 0) return grey;
    const int w = grey.width(), h = grey.height();
    QImage across(w, h, QImage::Format_Grayscale8), out(w, h, QImage::Format_Grayscale8);
    const int span = 2 * radius + 1;
    for (int y = 0; y < h; ++y) {
        const uchar* in = grey.constScanLine(y);
        uchar* o = across.scanLine(y);
        for (int x = 0; x < w; ++x) {
            int sum = 0;
            for (int k = -radius; k <= radius; ++k) sum += in[std::clamp(x + k, 0, w - 1)];
            o[x] = uchar(sum / span);
        }
    }
    for (int y = 0; y < h; ++y) {
        uchar* o = out.scanLine(y);
        for (int x = 0; x < w; ++x) {
            int sum = 0;
            for (int k = -radius; k <= radius; ++k) sum += across.constScanLine(std::clamp(y + k, 0, h - 1))[x];
            o[x] = uchar(sum / span);
        }
    }
    return out;
}

inline QImage cameraFrame(const QImage& page, const CameraView& view) {
    const double perPoint = kPageDpi / 72.0;
    const QRectF card = page::cardRect(0);
    // The header, with the QR code at its right, or the whole card.
    const QRectF inView = view.wholeCard ? card : QRectF(card.right() - 220, card.top(), 220, 90);
    const QImage part = page.copy(QRectF(inView.x() * perPoint, inView.y() * perPoint, inView.width() * perPoint,
                                         inView.height() * perPoint).toRect());
    QImage frame(kFrameWidth, kFrameHeight, QImage::Format_Grayscale8);
    frame.fill(QColor(110, 110, 110));
    {
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const double height = kFrameHeight * view.scale;
        const double width = height * part.width() / part.height();
        painter.translate(kFrameWidth / 2.0, kFrameHeight / 2.0);
        painter.rotate(view.degrees);
        painter.drawImage(QRectF(-width / 2, -height / 2, width, height), part);
    }
    frame = boxBlur(frame, view.blur);
    if (view.noise > 0) {
        std::mt19937 random(view.seed);
        std::uniform_int_distribution<int> shift(-view.noise, view.noise);
        for (int y = 0; y < frame.height(); ++y) {
            uchar* line = frame.scanLine(y);
            for (int x = 0; x < frame.width(); ++x) line[x] = uchar(std::clamp(line[x] + shift(random), 0, 255));
        }
    }
    return frame;
}

} // namespace numora::testing
