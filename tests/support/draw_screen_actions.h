#pragma once
// The organiser's moves on the draw screen, for the tests that drive it in a window.
#include "support/window_actions.h"

#include "app/loto/loto_page_state.h"

#include <QElapsedTimer>
#include <QTest>

namespace numora::testing {

inline LotoPageState* drawState(WindowHarness& ui) { return ui.window()->findChild<LotoPageState*>(); }

// From the dashboard to the draw screen; a programme shows where the evening stands
// first, and "Commencer" closes it.
inline LotoPageState* openDrawScreen(WindowHarness& ui) {
    ui.click(ui.find("railLoto"));
    if (!ui.waitFor([&] { return ui.find("drawBoard") != nullptr; })) return nullptr;
    LotoPageState* state = drawState(ui);
    if (state && !state->isFreeDraw()) {
        if (!ui.waitFor([&] { return ui.find("gameProgressDialog") != nullptr; })) return nullptr;
        ui.click(ui.find("progressConfirm"));
        ui.waitFor([&] { return ui.find("gameProgressDialog") == nullptr; });
        ui.settle(300);
    }
    return state;
}

// Typed in the entry field, then Enter.
inline void enter(WindowHarness& ui, const QString& typed) {
    QQuickItem* field = ui.find("numberEntryInput");
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->hasActiveFocus()) << "the entry field keeps the keyboard focus";
    for (const QChar c : typed) QTest::keyClick(ui.window(), c.toLatin1());
    QTest::keyClick(ui.window(), Qt::Key_Return);
    ui.settle();
}

// Frames a window draws in `ms` once it has come to rest: a whole second without a
// frame, however slow the machine is (the sanitizer build renders several times slower).
inline int framesAtRest(WindowHarness& ui, QQuickWindow* window, int ms) {
    QElapsedTimer sinceFrame;
    sinceFrame.start();
    auto restart = QObject::connect(window, &QQuickWindow::frameSwapped, [&] { sinceFrame.restart(); });
    EXPECT_TRUE(ui.waitFor([&] { return sinceFrame.elapsed() > 1000; }, 15000)) << "the window never came to rest";
    QObject::disconnect(restart);
    int frames = 0;
    auto count = QObject::connect(window, &QQuickWindow::frameSwapped, [&] { ++frames; });
    ui.settle(ms);
    QObject::disconnect(count);
    return frames;
}

// The hall's window of the draw screen, and an item in it.
inline QQuickWindow* audienceWindow(WindowHarness& ui) {
    return ui.window()->findChild<QQuickWindow*>(QStringLiteral("audienceWindow"));
}
inline QQuickItem* audienceItem(WindowHarness& ui, const QString& name) {
    return WindowHarness::findInWindow(audienceWindow(ui), name);
}

} // namespace numora::testing
