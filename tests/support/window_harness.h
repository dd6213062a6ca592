#pragma once
// Drives the real interface in a real window: start-up, Main.qml, clicks, waits.
// Every QML warning or binding error seen while it lives is collected;
// expectNoQmlWarnings() fails the test on any of them, and so does the harness itself
// when it goes, after the engine and its screens are gone.
#include "support/fake_services.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <functional>
#include <memory>

namespace numora::testing {

class WindowHarness {
public:
    WindowHarness();
    ~WindowHarness();

    // Start-up as the program does it, then the root window, shown and exposed, as the
    // volunteer finds it: a first start shows its welcome dialog.
    QQuickWindow* start();
    // A first start, past its welcome dialog: fails the test unless the dialog came.
    QQuickWindow* startPastWelcome();
    QQuickWindow* window() const { return m_window; }

    // The visible item or popup content with this objectName, or nullptr.
    QQuickItem* find(const QString& objectName) const;
    // The same in another window of the program.
    static QQuickItem* findInWindow(QQuickWindow* window, const QString& objectName);
    QObject* findObject(const QString& objectName) const;
    // No popup of the window is fading in or out.
    bool popupsAtRest() const;
    // Waits for the popups at rest, then clicks the item's centre.
    void click(QQuickItem* item);
    void hover(QQuickItem* item);
    // Opens the floating action menu with this objectName and clicks its entry.
    void chooseMenuEntry(const QString& menu, const QString& entry);
    bool waitFor(const std::function<bool()>& condition, int timeoutMs = 5000);
    void settle(int ms = 100);  // lets animations and queued calls run
    QImage grab();
    // Clicks the text field with this objectName, empties it and types the text key by key.
    void typeInto(const QString& objectName, const QString& text);

    void expectNoQmlWarnings();
    static QStringList& qmlWarnings();

    TestServices services;

private:
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow* m_window = nullptr;
};

} // namespace numora::testing
