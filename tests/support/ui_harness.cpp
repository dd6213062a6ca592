/*
 * Runs the real root window for a test and gives it a mouse, a finder and waits. Its constructor
 * installs a message handler that keeps warnings coming from QML in one static list and passes
 * every message on to the handler it replaced. start then runs startup, loads the window into a
 * new engine and waits until the window is shown. The destructor drops the engine first, then
 * closes the store's boxes, and restores the old handler last, so warnings raised while the QML is
 * torn down are still kept.
 */
#include "support/ui_harness.h"

#include "app/app_context.h"
#include "app/qml_module_import.h"
#include "app/root_window.h"
#include "app/startup.h"
#include "core/box_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

namespace numora::testing {
namespace {

// Set by the constructor, put back by the destructor; it stays null when no handler was installed
// before.
QtMessageHandler previousHandler = nullptr;

// A missing file or category is read as empty text, so a message without context can still match
// through its text.
bool isQmlMessage(const QMessageLogContext& context, const QString& message) {
    const QString file = QString::fromUtf8(context.file ? context.file : "");
    const QString category = QString::fromUtf8(context.category ? context.category : "");
    return file.endsWith(QLatin1String(".qml")) || category.startsWith(QLatin1String("qml")) ||
           category.startsWith(QLatin1String("qt.qml")) || message.contains(QLatin1String(".qml")) ||
           message.contains(QLatin1String("qrc:"));
}

void collect(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Debug and info messages are never kept; warnings, critical and fatal messages from QML are.
    if (type != QtDebugMsg && type != QtInfoMsg && isQmlMessage(context, message))
        UiHarness::qmlWarnings() << message;
    if (previousHandler) previousHandler(type, context, message);
}

// Depth first, parent before children; an invisible item with the name is skipped, but its
// children are still searched.
QQuickItem* findIn(QQuickItem* root, const QString& name) {
    if (!root) return nullptr;
    if (root->objectName() == name && root->isVisible()) return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findIn(child, name)) return found;
    return nullptr;
}

} // namespace

// A function-local static, so the free function collect can reach it; every harness shares it and
// each constructor empties it.
QStringList& UiHarness::qmlWarnings() {
    static QStringList warnings;
    return warnings;
}

UiHarness::UiHarness() {
    qmlWarnings().clear();
    previousHandler = qInstallMessageHandler(collect);
    services = installTestServices();
}

UiHarness::~UiHarness() {
    m_engine.reset();
    AppContext::instance().store().closeAll();
    qInstallMessageHandler(previousHandler);
}

QQuickWindow* UiHarness::start() {
    runStartup();
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_window = loadRootWindow(*m_engine);
    // On a failed load the window manager is never told, and find and grab then give null.
    if (!m_window) return nullptr;
    AppContext::instance().windowManager->prepare(m_window);
    QTest::qWaitForWindowExposed(m_window);
    settle(200);
    return m_window;
}

QQuickItem* UiHarness::find(const QString& objectName) const {
    if (!m_window) return nullptr;
    // Popups live in the window's overlay, which is a child of the content item's parent.
    return findIn(m_window->contentItem()->parentItem() ? m_window->contentItem()->parentItem()
                                                        : m_window->contentItem(),
                  objectName);
}

QObject* UiHarness::findObject(const QString& objectName) const {
    // Unlike find, this searches the object tree of the first root object, so it also reaches
    // invisible and non-item objects.
    if (!m_engine || m_engine->rootObjects().isEmpty()) return nullptr;
    return m_engine->rootObjects().constFirst()->findChild<QObject*>(objectName);
}

void UiHarness::click(QQuickItem* item) {
    ASSERT_NE(item, nullptr);
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    // Clicks at the item's centre mapped to scene coordinates, so the item must be on screen and
    // not covered there.
    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    settle();
}

void UiHarness::hover(QQuickItem* item) {
    ASSERT_NE(item, nullptr);
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseMove(m_window, centre.toPoint());
    settle();
}

// Checks the condition, then lets events run for 20 ms between checks; with a 100 ms timeout that
// is about six checks, and the result is false only once the time has passed.
bool UiHarness::waitFor(const std::function<bool()>& condition, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs) return false;
        QTest::qWait(20);
    }
    return true;
}

void UiHarness::settle(int ms) { QTest::qWait(ms); }

QImage UiHarness::grab() { return m_window ? m_window->grabWindow() : QImage(); }

void UiHarness::expectNoQmlWarnings() {
    // The kept warnings, one per line, become the failure message.
    EXPECT_TRUE(qmlWarnings().isEmpty()) << qmlWarnings().join('\n').toStdString();
}

} // namespace numora::testing
