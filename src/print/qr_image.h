#pragma once
// The QR picture of a text: byte mode, error correction level L, the smallest
// version that holds the text, 150 x 150 pixels, black modules on white with no
// gaps between neighbouring dark modules, stored as PNG.
#include <QByteArray>
#include <QImage>

#include <qrcodegen/qrcodegen.hpp>

#include <string>

namespace numora {

inline constexpr int kQrImageSize = 150;

struct QrPicture {
    QByteArray png;
    QImage image; // the drawing the PNG holds, one bit per pixel
};

// The code of a text: byte mode, level L kept even where a higher level would
// fit, the smallest version. Throws std::runtime_error "QR Code generation failed:
// {reason}" when the text does not fit a QR code.
qrcodegen::QrCode encodeQrPayload(const std::string& payload);

// The picture of encodeQrPayload(payload). Throws as it does, and "Failed to generate QR code image data" when the
// PNG could not be written.
QrPicture renderQrPicture(const std::string& payload);

// The picture as one bit per pixel, black on white (transparent counts as white):
// the form the PDF keeps sharp and small. A null picture stays null.
QImage toBlackAndWhite(const QImage& picture);

} // namespace numora
