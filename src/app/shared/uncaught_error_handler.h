#pragma once
// The process-wide handler of errors that no code caught: it logs them, switches the
// sound effects off when the audio player failed, and lets the program go on.
#include <QString>

#include <exception>
#include <utility>

namespace numora {

void reportUncaughtError(const QString& error, const QString& stack);

// Runs an entry point from QML or an event handler; whatever it throws goes to the
// handler instead of crossing the event loop. `where` names the entry point in the log.
template <class Function>
void guarded(const char* where, Function&& function) {
    try {
        std::forward<Function>(function)();
    } catch (const std::exception& error) {
        reportUncaughtError(QString::fromUtf8(error.what()), QString::fromUtf8(where));
    } catch (...) {
        reportUncaughtError(QStringLiteral("exception inconnue"), QString::fromUtf8(where));
    }
}

} // namespace numora
