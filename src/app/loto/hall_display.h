#pragma once
// The draw screen's audience window ("Écran public"): which screen it goes to, and how
// it is placed there. On a screen of its own it fills the screen, frameless, and takes
// no input; with a single screen (a mirrored projector) it is an ordinary window. A
// screen unplugged under it closes it; the draw is never disturbed.
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QRect>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <vector>

class QScreen;

namespace numora {

class HallDisplay : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The audience window, and the organiser's, whose screen the audience avoids.
    Q_PROPERTY(QQuickWindow* window READ window WRITE setWindow NOTIFY windowsChanged)
    Q_PROPERTY(QQuickWindow* organiserWindow READ organiserWindow WRITE setOrganiserWindow NOTIFY windowsChanged)
    Q_PROPERTY(bool open READ isOpen NOTIFY openChanged)
    // The screens other than the organiser's, as the organiser picks among them.
    Q_PROPERTY(QStringList otherScreens READ otherScreens NOTIFY screensChanged)
    // Where the window is: a screen's name, or "" when it is an ordinary window.
    Q_PROPERTY(QString screenName READ screenName NOTIFY openChanged)
public:
    struct Display {
        QString name;
        QRect geometry;
        QScreen* screen = nullptr;
    };

    explicit HallDisplay(QObject* parent = nullptr);
    ~HallDisplay() override;

    QQuickWindow* window() const { return m_window; }
    void setWindow(QQuickWindow* window);
    QQuickWindow* organiserWindow() const { return m_organiser; }
    void setOrganiserWindow(QQuickWindow* window);
    bool isOpen() const { return m_window && m_window->isVisible(); }
    QStringList otherScreens() const;
    QString screenName() const { return isOpen() ? m_shownOn.name : QString(); }

    // Shows the window on the chosen screen of `otherScreens` (-1: the first), or as an
    // ordinary window when there is none.
    Q_INVOKABLE void show(int choice = -1);
    Q_INVOKABLE void hide();

    // Every display the window can go to, in the order of the system.
    std::vector<Display> displays() const;
    // A screen leaves the system (connected to the application's signal).
    void screenRemoved(QScreen* screen);

signals:
    void windowsChanged();
    void openChanged();
    void screensChanged();
    void notice(const QString& message, const QString& kind);

private:
    std::vector<Display> others() const;
    void placeOnScreen(const Display& display);
    void placeAsWindow();

    QPointer<QQuickWindow> m_window;
    QPointer<QQuickWindow> m_organiser;
    Display m_shownOn;           // valid while shown on a screen of its own
    bool m_toldSingleScreen = false;
};

} // namespace numora
