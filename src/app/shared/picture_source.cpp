#include "app/shared/picture_source.h"

#include <QImageReader>
#include <QUrl>

namespace numora {

QString pictureSource(const QString& path) {
    if (path.isEmpty()) return {};
    QImageReader reader(path);
    if (!reader.canRead()) return {};
    return QUrl::fromLocalFile(path).toString();
}

} // namespace numora
