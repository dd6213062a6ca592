/*
 * Turns picture files and stored QR bytes into strings an Image can load, or "" when there is
 * nothing to show.
 */
#include "app/shared/picture_source.h"

#include <QImageReader>
#include <QUrl>

namespace numora {

QString pictureSource(const QString& path) {
    if (path.isEmpty()) return {};
    QImageReader reader(path);
    // A missing file, or one in no format the reader knows, gives an empty source.
    if (!reader.canRead()) return {};
    return QUrl::fromLocalFile(path).toString();
}

QString qrPictureSource(const std::optional<std::vector<uint8_t>>& pngBytes) {
    if (!pngBytes || pngBytes->empty()) return {};
    const QByteArray bytes(reinterpret_cast<const char*>(pngBytes->data()), qsizetype(pngBytes->size()));
    // Base64 output is plain ASCII, so reading it as Latin-1 keeps it intact.
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

} // namespace numora
