# The headers that nearly every file of a target parses again: the standard library,
# nlohmann/json (the records' headers bring it everywhere), Qt, GoogleTest. Compiled once
# per target instead of once per file; they only add declarations, so a file that does
# not use one is compiled exactly as before.
set(NUMORA_PCH_CORE
    <algorithm> <array> <cstdint> <functional> <memory> <optional> <stdexcept> <string>
    <string_view> <vector> <nlohmann/json.hpp>)

# The QML cache's generated files include the QtQml headers below, so they gain too.
set(NUMORA_PCH_QT ${NUMORA_PCH_CORE}
    <QObject> <QString> <QStringList> <QVariant> <QVariantMap> <QUrl> <QColor> <QTimer>
    <QPointer> <QDir> <QFile> <QFileInfo> <QAbstractListModel> <QtConcurrent>
    <QtCore/qdatetime.h> <QtQml/qqmlregistration.h> <QtQml/qqmlprivate.h>
    <QtQml/qqmlengine.h> <QtQml/qqmlcomponent.h> <QtQml/qqmlcontext.h> <QtQml/qjsengine.h>
    <QtQml/qjsprimitivevalue.h> <QtQml/qjsvalue.h> <QQuickItem>)

set(NUMORA_PCH_GTEST <gtest/gtest.h>)
set(NUMORA_PCH_QT_TESTS ${NUMORA_PCH_QT} ${NUMORA_PCH_GTEST}
    <QTest> <QSignalSpy> <QTemporaryDir> <QQmlProperty> <QQmlApplicationEngine> <QQuickWindow>)
