// The audience window with a single screen, as with a mirrored projector: an ordinary
// window, the organiser told once, and nothing of it while the switch is off.
#include "support/draw_fixtures.h"
#include "support/draw_screen_actions.h"

#include "app/loto/hall_display.h"
#include "app/shared/startup.h"

#include <QQmlProperty>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace numora;
using namespace numora::testing;

TEST(HallDisplayOneScreen, OpensAsAnOrdinaryWindowAndSaysSoOnce) {
    WindowHarness ui;
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    LotoPageState* state = openDrawScreen(ui);
    ASSERT_NE(state, nullptr);
    QQuickWindow* audience = audienceWindow(ui);
    ASSERT_NE(audience, nullptr);
    EXPECT_FALSE(audience->isVisible()) << "nothing of it until the organiser asks";
    EXPECT_EQ(QGuiApplication::allWindows().count(audience), 1);

    auto* hall = ui.window()->findChild<HallDisplay*>();
    ASSERT_NE(hall, nullptr);
    QSignalSpy told(hall, &HallDisplay::notice);
    ui.click(ui.find("audienceButton"));
    ASSERT_TRUE(ui.waitFor([&] { return audience->isExposed(); }));
    EXPECT_FALSE(audience->flags() & Qt::FramelessWindowHint) << "a window the organiser can move to the projector";
    // Read from the signal: the notice shows 2 seconds, which a poll on a loaded machine can miss.
    ASSERT_TRUE(ui.waitFor([&] { return told.size() == 1; }));
    EXPECT_EQ(told.at(0).at(0).toString(),
              "Un seul écran détecté : l'écran public s'ouvre dans une fenêtre, à placer sur le projecteur");
    enter(ui, "42");
    EXPECT_TRUE(ui.waitFor([&] {
        QQuickItem* ball = audienceItem(ui, "lastBall");
        return ball && QQmlProperty::read(ball, "number").toInt() == 42;
    }));

    // Closed from the options, opened again: not told a second time.
    ui.chooseMenuEntry("mainMenu", "Options");
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("drawOptionsDialog") != nullptr; }));
    ui.click(ui.find("audienceOptionSwitch"));
    EXPECT_TRUE(ui.waitFor([&] { return !audience->isVisible(); }));
    ui.click(ui.find("audienceOptionSwitch"));
    EXPECT_TRUE(ui.waitFor([&] { return audience->isVisible(); }));
    EXPECT_EQ(told.size(), 1);
    ui.click(ui.find("optionsClose"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("drawOptionsDialog") == nullptr; }));
    ui.expectNoQmlWarnings();
}
