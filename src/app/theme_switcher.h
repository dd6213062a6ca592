#pragma once
// Light, dark or system mode, remembered in the preferences under its own entry, and
// the colours of both themes (blue by default). The root window binds its Material
// theme to these properties; changes animate in QML.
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

    explicit ThemeSwitcher(QObject* parent = nullptr);

    QString mode() const { return m_mode; }
    bool dark() const;
    QColor primary() const { return m_primary; }

    // "light", "dark" or "system"; anything else is ignored.
    Q_INVOKABLE void setMode(const QString& mode);
    // Replaces the primary colour of both themes for this run.
    Q_INVOKABLE void setPrimary(const QColor& color);

signals:
    void changed();

private:
    QString m_mode = QStringLiteral("light");
    QColor m_primary = QColor::fromRgba(kDefaultPrimary);
};

} // namespace numora
