#include "app/loto/qr_frame_decoder.h"

#include <zbar.h>

#include <cstring>
#include <new>

namespace numora {

using namespace zbar;

QrFrameDecoder::QrFrameDecoder() : m_scanner(zbar_image_scanner_create()) {
    if (!m_scanner) throw std::bad_alloc();
    zbar_image_scanner_set_config(m_scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
    zbar_image_scanner_set_config(m_scanner, ZBAR_QRCODE, ZBAR_CFG_ENABLE, 1);
    // Every third line and column: a finder pattern of the card's code, held up to the
    // camera, spans dozens of lines, and a blurred, noisy frame costs a third of the time
    // of a scan of every line (the benchmark's figures), read as often.
    zbar_image_scanner_set_config(m_scanner, ZBAR_NONE, ZBAR_CFG_X_DENSITY, 3);
    zbar_image_scanner_set_config(m_scanner, ZBAR_NONE, ZBAR_CFG_Y_DENSITY, 3);
}

QrFrameDecoder::~QrFrameDecoder() { zbar_image_scanner_destroy(m_scanner); }

QStringList QrFrameDecoder::decode(const QImage& picture) {
    QStringList texts;
    if (picture.isNull()) return texts;
    const QImage grey =
        picture.format() == QImage::Format_Grayscale8 ? picture : picture.convertToFormat(QImage::Format_Grayscale8);
    const auto width = size_t(grey.width());
    const auto height = size_t(grey.height());
    // ZBar wants the rows packed, without a QImage's padding at their ends.
    m_grey.resize(width * height);
    for (size_t y = 0; y < height; ++y) std::memcpy(m_grey.data() + y * width, grey.constScanLine(int(y)), width);

    zbar_image_t* image = zbar_image_create();
    if (!image) return texts;
    zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(image, unsigned(width), unsigned(height));
    zbar_image_set_data(image, m_grey.data(), m_grey.size(), nullptr);
    if (zbar_scan_image(m_scanner, image) > 0) {
        for (const zbar_symbol_t* symbol = zbar_image_first_symbol(image); symbol; symbol = zbar_symbol_next(symbol))
            texts << QString::fromUtf8(zbar_symbol_get_data(symbol), int(zbar_symbol_get_data_length(symbol)));
    }
    zbar_image_destroy(image);
    return texts;
}

} // namespace numora
