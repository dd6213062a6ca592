/*
 * Prepares a QML engine with the Material style, the resource import path and error reporting,
 * then loads Main.qml and returns its window.
 */
#include "app/shared/root_window.h"

#include "app/shared/uncaught_error_handler.h"

#include <QQmlError>
#include <QQuickStyle>
#include <QQuickWindow>

namespace numora {

QString mainQmlUrl() { return QStringLiteral("qrc:/Numora/Main.qml"); }

QQuickWindow* loadRootWindow(QQmlApplicationEngine& engine) {
    // The style can be chosen once per process, before the first Controls import.
    static const bool styled = (QQuickStyle::setStyle(QStringLiteral("Material")), true);
    (void)styled;
    // The engine finds the QML modules in the resources under qrc:/.
    engine.addImportPath(QStringLiteral("qrc:/"));
    // Each QML warning goes to the uncaught-error handler with its url:line as the place.
    QObject::connect(&engine, &QQmlApplicationEngine::warnings, [](const QList<QQmlError>& errors) {
        for (const QQmlError& error : errors)
            reportUncaughtError(error.description(),
                                QStringLiteral("%1:%2").arg(error.url().toString()).arg(error.line()));
    });
    engine.load(QUrl(mainQmlUrl()));
    if (engine.rootObjects().isEmpty()) return nullptr;
    // qobject_cast gives nullptr when the first root object is not a window.
    return qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
}

} // namespace numora
