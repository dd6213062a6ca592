/*
 * Drives the program's real QML window for tests and fails them on any QML warning. The
 * constructor empties the shared warning list, installs a message handler that collects QML
 * warnings and forwards every message to the handler it replaced, and keeps the test services.
 * start() runs start-up, loads the root window and waits until it is exposed. find() walks the
 * visible item tree and open popups by objectName, and click() waits for screen and popup
 * transitions before it sends the click. waitFor() polls a condition with a scaled timeout. The
 * destructor tears down the engine and store, flushes deferred deletions, checks the warnings and
 * only then restores the old handler.
 */
#include "support/window_harness.h"
#include "support/wait_scale.h"

#include "app/shared/app_context.h"
#include "app/shared/qml_module_import.h"
#include "app/shared/root_window.h"
#include "app/shared/startup.h"
#include "core/box_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

namespace numora::testing {
namespace {

// The handler the constructor replaced; collect forwards every message to it so normal output
// still appears, and the destructor puts it back.
QtMessageHandler previousHandler = nullptr;

// A message counts as QML's if its source file ends in .qml, its category starts with "qml" or
// "qt.qml", or its text names a .qml file or a qrc: path. A null file or category becomes an empty
// string, so those checks simply fail.
bool isQmlMessage(const QMessageLogContext& context, const QString& message) {
    const QString file = QString::fromUtf8(context.file ? context.file : "");
    const QString category = QString::fromUtf8(context.category ? context.category : "");
    return file.endsWith(QLatin1String(".qml")) || category.startsWith(QLatin1String("qml")) ||
           category.startsWith(QLatin1String("qt.qml")) || message.contains(QLatin1String(".qml")) ||
           message.contains(QLatin1String("qrc:"));
}

void collect(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Debug and info messages are never collected; warnings, critical and fatal messages are, if
    // they are QML's. Every message is still forwarded below.
    if (type != QtDebugMsg && type != QtInfoMsg && isQmlMessage(context, message))
        WindowHarness::qmlWarnings() << message;
    if (previousHandler) previousHandler(type, context, message);
}

// A popup is no item: it counts while it is open, and stands for its content item.
QQuickItem* openPopupIn(QObject* owner, const QString& name) {
    // Items with the name are skipped here because findIn matches them itself; only non-item
    // children, the popups, count. A closed popup with the name gives nothing, so the search goes
    // on.
    for (QObject* child : owner->children()) {
        if (child->objectName() != name || qobject_cast<QQuickItem*>(child)) continue;
        if (child->property("visible").toBool())
            return child->property("contentItem").value<QQuickItem*>();
    }
    return nullptr;
}

QQuickItem* findIn(QQuickItem* root, const QString& name) {
    // A hidden item prunes its whole subtree, so find() returning nullptr means the item is gone
    // or not shown.
    if (!root || !root->isVisible()) return nullptr;
    if (root->objectName() == name) return root;
    // Popups owned by this item are checked before its children, at every level of the walk.
    if (QQuickItem* popup = openPopupIn(root, name)) return popup;
    // Depth first in child order: with two matching names, the first one reached wins.
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findIn(child, name)) return found;
    return nullptr;
}

// A popup fading in or out: a modal one's dimmed background takes every click meanwhile.
bool popupInTransition(QQuickWindow* window) {
    // Looks two levels down, at the content item's layers and their children; each child's QObject
    // parent is tested for being a popup. Visible but not yet opened, or opened flag cleared while
    // still visible, marks an enter or exit transition.
    for (QQuickItem* layer : window->contentItem()->childItems())
        for (QQuickItem* item : layer->childItems()) {
            QObject* popup = item->parent();
            if (popup && popup->inherits("QQuickPopup") &&
                popup->property("visible").toBool() != popup->property("opened").toBool())
                return true;
        }
    return false;
}

} // namespace

// One function-local list, shared by every harness and by the collect handler, built on first use.
QStringList& WindowHarness::qmlWarnings() {
    static QStringList warnings;
    return warnings;
}

WindowHarness::WindowHarness() {
    // Emptied before the handler goes in, so warnings left by an earlier test cannot fail this
    // one.
    qmlWarnings().clear();
    previousHandler = qInstallMessageHandler(collect);
    // Kept as a member so tests can steer the fakes, such as the chooser's next file or directory.
    services = installTestServices();
}

WindowHarness::~WindowHarness() {
    // The engine goes first, then the store is closed, then deferred deletions run; the check
    // comes only after all three so teardown warnings are counted, and the handler is restored
    // last so they are still collected.
    m_engine.reset();
    AppContext::instance().store().closeAll();
    // What the screens say while they are torn down counts as much as the rest.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    expectNoQmlWarnings();
    qInstallMessageHandler(previousHandler);
}

QQuickWindow* WindowHarness::start() {
    // start() always runs start-up, even in tests that already ran it to seed the store.
    runStartup();
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_window = loadRootWindow(*m_engine);
    // A window that fails to load or to be exposed gives nullptr; tests stop on it with ASSERT_NE.
    if (!m_window) return nullptr;
    // The window manager prepares the window before the exposure wait.
    AppContext::instance().windowManager->prepare(m_window);
    if (!QTest::qWaitForWindowExposed(m_window)) return nullptr;
    // Lets the first animations and queued calls run before the test acts.
    settle(200);
    return m_window;
}

QQuickWindow* WindowHarness::startPastWelcome() {
    if (!start()) return nullptr;
    // The close button's presence is taken as the welcome dialog having come; ADD_FAILURE records
    // it and nullptr makes the caller's assertion stop the test.
    if (!waitFor([this] { return find(QStringLiteral("welcomeCloseButton")) != nullptr; })) {
        ADD_FAILURE() << "a first start shows the welcome dialog";
        return nullptr;
    }
    click(find(QStringLiteral("welcomeCloseButton")));
    // The modal overlay takes clicks until the dialog's exit transition is over.
    waitFor([this] { return !find(QStringLiteral("firstLaunchDialog")); });
    settle(300);
    return m_window;
}

// Searches the harness's own window; before start() it is null and every find gives nullptr.
QQuickItem* WindowHarness::find(const QString& objectName) const { return findInWindow(m_window, objectName); }

// Popups parented to the window itself are checked first, before the item walk.
QQuickItem* WindowHarness::findInWindow(QQuickWindow* window, const QString& objectName) {
    if (!window) return nullptr;
    if (QQuickItem* popup = openPopupIn(window, objectName)) return popup;
    // Popups live in the window's overlay, which is a child of the content item's parent.
    return findIn(window->contentItem()->parentItem() ? window->contentItem()->parentItem() : window->contentItem(),
                  objectName);
}

QObject* WindowHarness::findObject(const QString& objectName) const {
    // Unlike find(), this searches every QObject under the first root object, hidden or not, items
    // or not; nullptr before the engine has a root.
    if (!m_engine || m_engine->rootObjects().isEmpty()) return nullptr;
    return m_engine->rootObjects().constFirst()->findChild<QObject*>(objectName);
}

bool WindowHarness::popupsAtRest() const { return !popupInTransition(m_window); }

void WindowHarness::click(QQuickItem* item) {
    // A fatal assertion here returns from click() only; the failure is recorded and the test's
    // next step runs.
    ASSERT_NE(item, nullptr);
    // A screen still sliding in would move away from under the pointer.
    if (QQuickItem* stack = find(QStringLiteral("routeStack")))
        waitFor([stack] { return !stack->property("busy").toBool(); });
    waitFor([this] { return popupsAtRest(); });
    // Clicks the centre in scene coordinates: an item 100 by 40 at scene (10, 20) is clicked at
    // (60, 40). Both waits above ignore their results, so after a timeout the click is sent
    // anyway.
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    settle();
}

void WindowHarness::hover(QQuickItem* item) {
    ASSERT_NE(item, nullptr);
    // Unlike click(), hover does not wait for screen or popup transitions.
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseMove(m_window, centre.toPoint());
    settle();
}

void WindowHarness::chooseMenuEntry(const QString& menu, const QString& entry) {
    // The menu's button is named menu plus "Button" and its entries "menuEntry:" plus their label,
    // so "addMenu" opens through "addMenuButton".
    click(find(menu + QStringLiteral("Button")));
    const QString name = QStringLiteral("menuEntry:") + entry;
    ASSERT_TRUE(waitFor([&] { return find(name) != nullptr; })) << entry.toStdString();
    click(find(name));
}

// The condition is tried before any wait, so one that already holds returns at once; otherwise
// events run in 20 ms steps. With 5000 ms and a scale of 3, it gives up after a little more than
// 15000 ms.
bool WindowHarness::waitFor(const std::function<bool()>& condition, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > scaledWait(timeoutMs)) return false;
        QTest::qWait(20);
    }
    return true;
}

// Settling is never scaled; only waits for a condition are.
void WindowHarness::settle(int ms) { QTest::qWait(ms); }

// An empty image before start().
QImage WindowHarness::grab() { return m_window ? m_window->grabWindow() : QImage(); }

void WindowHarness::typeInto(const QString& objectName, const QString& text) {
    QQuickItem* field = find(objectName);
    ASSERT_NE(field, nullptr) << objectName.toStdString();
    // The click gives focus as a person would, forceActiveFocus makes sure of it, and Ctrl+A then
    // Backspace empty the field through keys, so an empty text just clears it.
    click(field);
    field->forceActiveFocus();
    QTest::keyClick(m_window, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(m_window, Qt::Key_Backspace);
    // One key per character, a character outside the 16-bit plane (an emoji) included.
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A newline is sent as Return, so "2\n" types 2 and presses Enter.
        if (text[i] == QLatin1Char('\n')) {
            QTest::keyClick(m_window, Qt::Key_Return);
            continue;
        }
        // A high surrogate goes with the unit after it as one key's text; a lone one at the end
        // goes alone. For "a😀", three units, index 0 sends "a", index 1 sends units 1 and 2, and
        // the step skips the low surrogate.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, m_window, Qt::Key_unknown, text.mid(i, length), Qt::NoModifier);
        i += length - 1;
    }
    settle();
}

void WindowHarness::expectNoQmlWarnings() {
    // Lists each warning on its own line in the failure; the list itself is left as it is.
    EXPECT_TRUE(qmlWarnings().isEmpty()) << qmlWarnings().join('\n').toStdString();
}

} // namespace numora::testing
