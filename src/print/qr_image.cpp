#include "print/qr_image.h"

#include "print/qr_mask.h"

#include <QBuffer>
#include <QPainter>

#include <qrcodegen/qrcodegen.hpp>

#include <stdexcept>
#include <vector>

namespace numora {

namespace {

// Index 0 black, index 1 white: the one-bit form the PDF writer keeps lossless.
QImage blankMonoImage(int width, int height) {
    QImage image(width, height, QImage::Format_Mono);
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    image.fill(1);
    return image;
}

qrcodegen::QrCode encodeWithMask(const std::string& payload, int mask) {
    try {
        const std::vector<qrcodegen::QrSegment> segments{
            qrcodegen::QrSegment::makeBytes(std::vector<std::uint8_t>(payload.begin(), payload.end()))};
        return qrcodegen::QrCode::encodeSegments(segments, qrcodegen::QrCode::Ecc::LOW, 1, 40, mask,
                                                 /*boostEcl=*/false);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("QR Code generation failed: ") + e.what());
    }
}

// The code fills the whole picture; the white page or screen around it is its
// margin. Module i spans pixels [edge(i), edge(i + 1)): the edges are shared, so
// dark neighbours touch with neither a gap nor an overlap.
QImage draw(const QrModules& code) {
    const int modules = code.size;
    std::vector<int> edge(modules + 1);
    for (int i = 0; i <= modules; ++i) edge[i] = (i * kQrImageSize + modules / 2) / modules;

    QImage image = blankMonoImage(kQrImageSize, kQrImageSize);
    uchar* const bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    for (int y = 0; y < modules; ++y) {
        for (int x = 0; x < modules; ++x) {
            if (!code.at(x, y)) continue;
            for (int py = edge[y]; py < edge[y + 1]; ++py) {
                uchar* line = bits + py * bytesPerLine;
                for (int px = edge[x]; px < edge[x + 1]; ++px) line[px >> 3] &= ~(0x80 >> (px & 7));
            }
        }
    }
    return image;
}

} // namespace

qrcodegen::QrCode encodeQrPayload(const std::string& payload) {
    // The same mask as qrcodegen's automatic choice, found faster.
    const qrcodegen::QrCode first = encodeWithMask(payload, 0);
    const int mask = chooseQrMask(first);
    return mask == 0 ? first : encodeWithMask(payload, mask);
}

QImage toBlackAndWhite(const QImage& picture) {
    if (picture.isNull()) return {};
    if (picture.format() == QImage::Format_Mono && picture.colorTable() == blankMonoImage(1, 1).colorTable())
        return picture;
    // Transparent parts count as the white background.
    QImage flat(picture.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        QPainter painter(&flat);
        painter.drawImage(0, 0, picture);
    }
    QImage mono = blankMonoImage(flat.width(), flat.height());
    for (int y = 0; y < flat.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(flat.constScanLine(y));
        uchar* out = mono.scanLine(y);
        for (int x = 0; x < flat.width(); ++x)
            if (qGray(in[x]) < 128) out[x >> 3] &= ~(0x80 >> (x & 7));
    }
    return mono;
}

QrPicture renderQrPicture(const std::string& payload) {
    QrPicture picture;
    // Drawn with its mask from the first encoding: encoding again with that mask, as
    // encodeQrPayload does, would cost as much as the first time.
    picture.image = draw(withBestMask(encodeWithMask(payload, 0)));
    QBuffer buffer(&picture.png);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.image.save(&buffer, "PNG") || picture.png.isEmpty())
        throw std::runtime_error("Failed to generate QR code image data");
    return picture;
}

} // namespace numora
