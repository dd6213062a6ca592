/*
 * Places the audience window. Candidate screens are every screen Qt reports minus the organiser's
 * own. show() uses a chosen candidate full-screen, or falls back to an ordinary 1280×720 window
 * when none exists. Screen additions and removals are forwarded as screensChanged. A removal that
 * takes away the screen the window is on closes it and emits a warning notice. m_shownOn records
 * the screen in use and is cleared whenever the window is not on a screen of its own.
 */
#include "app/loto/hall_display.h"

#include "app/shared/uncaught_error_handler.h"

#include <QGuiApplication>
#include <QScreen>

#include <utility>

namespace numora {
namespace {

constexpr QSize kOrdinaryWindowSize(1280, 720);

QString displayName(int index, const QRect& geometry) {
    return QStringLiteral("Écran %1 (%2 × %3)").arg(index + 1).arg(geometry.width()).arg(geometry.height());
}

} // namespace

HallDisplay::HallDisplay(QObject* parent) : QObject(parent) {
    connect(qGuiApp, &QGuiApplication::screenAdded, this, &HallDisplay::screensChanged);
    // The handler runs inside guarded, labelled with its origin.
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, [this](QScreen* screen) {
        guarded("HallDisplay::screenRemoved", [&] { screenRemoved(screen); });
    });
}

HallDisplay::~HallDisplay() {
    if (m_window) m_window->hide();
}

void HallDisplay::setWindow(QQuickWindow* window) {
    if (window == m_window) return;
    // Drops the old window's connections to this object, so a replaced window no longer drives
    // openChanged.
    if (m_window) disconnect(m_window, nullptr, this, nullptr);
    m_window = window;
    // Keeps the open property in step with visibility changes made from outside as well.
    if (m_window) connect(m_window, &QWindow::visibleChanged, this, &HallDisplay::openChanged);
    emit windowsChanged();
}

void HallDisplay::setOrganiserWindow(QQuickWindow* window) {
    if (window == m_organiser) return;
    if (m_organiser) disconnect(m_organiser, nullptr, this, nullptr);
    m_organiser = window;
    // The candidate list excludes the organiser's screen, so moving that window changes the list.
    if (m_organiser) connect(m_organiser, &QWindow::screenChanged, this, &HallDisplay::screensChanged);
    emit windowsChanged();
    emit screensChanged();
}

// One per screen Qt knows of: each monitor of the desktop, or each X screen. Screens an
// X server joins with Xinerama are one screen to Qt, and the window is then ordinary.
std::vector<HallDisplay::Display> HallDisplay::displays() const {
    std::vector<Display> list;
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (qsizetype i = 0; i < screens.size(); ++i)
        list.push_back({displayName(int(i), screens[i]->geometry()), screens[i]->geometry(), screens[i]});
    return list;
}

std::vector<HallDisplay::Display> HallDisplay::others() const {
    std::vector<Display> list = displays();
    if (!m_organiser) return list;
    // Separate X screens all start at (0, 0): the window's own screen tells them apart.
    std::erase_if(list, [&](const Display& display) { return display.screen == m_organiser->screen(); });
    return list;
}

QStringList HallDisplay::otherScreens() const {
    QStringList names;
    for (const Display& display : others()) names << display.name;
    return names;
}

void HallDisplay::show(int choice) {
    guarded("HallDisplay::show", [&] {
        if (!m_window) return;
        const std::vector<Display> candidates = others();
        if (candidates.empty()) placeAsWindow();
        else placeOnScreen(candidates[size_t(choice >= 0 && size_t(choice) < candidates.size() ? choice : 0)]);
        emit openChanged();
    });
}

void HallDisplay::hide() {
    if (m_window) m_window->hide();
    // Clearing it empties screenName and keeps screenRemoved from matching a screen no longer
    // used.
    m_shownOn = {};
    emit openChanged();
}

void HallDisplay::placeOnScreen(const Display& display) {
    // Hidden first, so the new flags, screen and geometry are all set before it shows again.
    m_window->hide();
    // Frameless, never focused and click-through, so the organiser's window keeps all keyboard and
    // mouse input.
    m_window->setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                       Qt::WindowTransparentForInput);
    m_window->setScreen(display.screen);
    m_window->setGeometry(display.geometry);
    m_shownOn = display;
    // Not showFullScreen: it would take the keyboard from the organiser.
    m_window->setWindowStates(Qt::WindowFullScreen);
    m_window->show();
}

void HallDisplay::placeAsWindow() {
    // std::exchange makes the single-screen notice appear only the first time.
    if (!std::exchange(m_toldSingleScreen, true))
        emit notice(QStringLiteral("Un seul écran détecté : l'écran public s'ouvre dans une fenêtre, à placer sur le projecteur"),
                    QStringLiteral("info"));
    m_window->hide();
    m_window->setFlags(Qt::Window | Qt::WindowDoesNotAcceptFocus);
    // With no second screen, the window opens on the organiser's screen to be dragged or mirrored.
    if (m_organiser) m_window->setScreen(m_organiser->screen());
    m_window->setWindowStates(Qt::WindowNoState);
    m_window->resize(kOrdinaryWindowSize);
    m_shownOn = {};
    m_window->show();
}

void HallDisplay::screenRemoved(QScreen* screen) {
    // The list refreshes for every removal; the window closes only when it was open on that very
    // screen.
    emit screensChanged();
    if (!isOpen() || m_shownOn.screen != screen) return;
    hide();
    emit notice(QStringLiteral("L'écran public a été débranché : sa fenêtre est fermée, le tirage continue"),
                QStringLiteral("warning"));
}

} // namespace numora
