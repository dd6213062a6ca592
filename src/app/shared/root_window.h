#pragma once
// Loads the root of the interface, Main.qml, into an engine and routes the engine's
// errors to the uncaught-error handler. Shared by the program, its UI tests and the
// screenshot tool, so all three run exactly the same interface.
#include <QQmlApplicationEngine>

class QQuickWindow;

namespace numora {

QString mainQmlUrl();

// Returns the root window, or nullptr when Main.qml failed to load.
QQuickWindow* loadRootWindow(QQmlApplicationEngine& engine);

} // namespace numora
