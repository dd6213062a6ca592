#pragma once
// The root of the interface: the theme switcher, the first-launch step and the
// start-up error dialogs waiting to be shown.
#include "app/shared/theme_switcher.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace numora {

class LotoApp : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ThemeSwitcher* themeSwitcher READ themeSwitcher CONSTANT)
    Q_PROPERTY(bool welcomePending READ welcomePending NOTIFY welcomePendingChanged)
    Q_PROPERTY(QString contactAddress READ contactAddress CONSTANT)
public:
    explicit LotoApp(QObject* parent = nullptr);

    ThemeSwitcher* themeSwitcher() { return &m_theme; }
    // True at the first start only: the dashboard then shows the welcome dialog once.
    bool welcomePending() const { return m_welcomePending; }
    QString contactAddress() const;

    // The welcome dialog has been shown; "Fermer" also sets "firstLaunch" to false.
    Q_INVOKABLE void welcomeShown();
    Q_INVOKABLE void closeWelcome();
    Q_INVOKABLE QStringList takeErrorMessages();

    // Writes the first-launch defaults, in order, when "firstLaunch" is missing or
    // true. Returns whether it wrote them.
    static bool runFirstLaunchStep();

signals:
    void welcomePendingChanged();
    void errorMessagesWaiting();

private:
    ThemeSwitcher m_theme;
    bool m_welcomePending = false;
};

} // namespace numora
