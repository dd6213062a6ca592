/*
 * Draws three round badges with a word on each and saves them as PNGs in the temporary directory.
 * It then imports copies through the documents' logo library and stores what importCopy returns as
 * the association's picture and the two partners' logos in the preferences.
 */
#include "sample_logos.h"

#include "app/shared/app_context.h"
#include "app/settings/logo_library.h"
#include "core/preference_keys.h"

#include <QDir>
#include <QImage>
#include <QPainter>

namespace numora::shots {

namespace {

// A round badge with a word on it, saved where a person would keep their pictures.
QString badge(const QString& name, const QString& word, QColor color) {
    QImage image(320, 320, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(color);
    painter.setPen(QPen(color.darker(140), 10));
    // The 10-pixel pen is centred on the circle's edge, so the ring spans 5 to 315 and stays
    // inside the 320-pixel image.
    painter.drawEllipse(QRectF(10, 10, 300, 300));
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(44);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRectF(10, 10, 300, 300), Qt::AlignCenter | Qt::TextWordWrap, word);
    painter.end();
    const QString path = QDir::tempPath() + "/" + name;
    image.save(path, "PNG");
    return path;
}

} // namespace

void fillSampleLogos() {
    const LogoLibrary logos = LogoLibrary::inDocuments();
    auto& prefs = *AppContext::instance().preferences;
    // Only importCopy's results go into the preferences, not the temporary paths.
    prefs.setString(prefs::kPicturePath, logos.importCopy(badge("comite.png", "Comité\nSaint-Aubin", QColor(0x1565C0))));
    prefs.setStringList(prefs::kPartnersLogoPathList,
                        {logos.importCopy(badge("boulangerie.png", "Boulangerie", QColor(0xEF6C00))),
                         logos.importCopy(badge("mairie.png", "Mairie", QColor(0x2E7D32)))});
}

} // namespace numora::shots
