#pragma once
// The texts of the QR codes in one camera picture, read by ZBar's library with every
// other kind of code switched off (each one scanned for costs time on every frame).
// One decoder serves one thread at a time.
#include <QImage>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace zbar {
struct zbar_image_scanner_s;
}

namespace numora {

class QrFrameDecoder {
public:
    QrFrameDecoder();
    ~QrFrameDecoder();
    QrFrameDecoder(const QrFrameDecoder&) = delete;
    QrFrameDecoder& operator=(const QrFrameDecoder&) = delete;

    // Any picture format; a null picture gives nothing.
    QStringList decode(const QImage& picture);

private:
    zbar::zbar_image_scanner_s* m_scanner;
    std::vector<uint8_t> m_grey;
};

} // namespace numora
