/*
 * Names the application and sends each event delivery through guarded; if the wrapped call does
 * not complete, handled keeps false and the event counts as unhandled.
 */
#include "app/numora_application.h"

#include "app/uncaught_error_handler.h"

namespace numora {

NumoraApplication::NumoraApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Numora"));
    setApplicationVersion(QStringLiteral("2.3.5"));
    setOrganizationName(QString());
}

bool NumoraApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    guarded("QApplication::notify", [&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

} // namespace numora
