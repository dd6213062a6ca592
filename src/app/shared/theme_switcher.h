#pragma once
// Light, dark or system mode, remembered in the preferences under its own entry, and
// the palette both themes are built on (blue by default, the settings' theme colour
// once chosen). The root window binds its Material theme to these properties; changes
// animate in QML.
#include "core/material_palette.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace numora {

class PreferencesStore;

class ThemeSwitcher : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by LotoApp")
    Q_PROPERTY(QString mode READ mode NOTIFY changed)
    Q_PROPERTY(bool dark READ dark NOTIFY changed)
    Q_PROPERTY(QColor primary READ primary NOTIFY changed)
public:
    static constexpr QRgb kDefaultPrimary = 0xFF2196F3;

    // Starts in the remembered mode, on the palette of the stored theme colour.
    explicit ThemeSwitcher(QObject* parent = nullptr);

    QString mode() const { return m_mode; }
    bool dark() const;
    // The colour of title bars and highlighted controls: the palette's own value.
    QColor primary() const { return QColor::fromRgba(m_palette.value); }

    // "light", "dark" or "system"; anything else is ignored.
    Q_INVOKABLE void setMode(const QString& mode);
    // Builds both themes on the palette of this colour.
    Q_INVOKABLE void setPrimary(const QColor& color);
    // Back to what the program starts with on a fresh installation: light mode on the
    // blue palette; the mode is remembered.
    Q_INVOKABLE void reset();

signals:
    void changed();

private:
    void rememberMode();

    QString m_mode = QStringLiteral("light");
    MaterialPalette m_palette = createMaterialColor(kDefaultPrimary);
};

} // namespace numora
