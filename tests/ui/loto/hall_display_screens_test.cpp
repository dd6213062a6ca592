// The audience window on an X server with three screens (run under such a server by
// ctest): the organiser picks one of the two other screens; the window fills it, takes
// no input, follows a draw of twenty numbers, an intermission and a winner, draws
// nothing at rest, and goes with the draw screen or with its screen.
#include "support/draw_fixtures.h"
#include "support/draw_screen_actions.h"

#include "app/loto/hall_display.h"
#include "app/shared/startup.h"
#include "core/preference_keys.h"

#include <QQmlProperty>

#include <gtest/gtest.h>

#include <cstdio>

using namespace numora;
using namespace numora::testing;

namespace {

int audienceBall(WindowHarness& ui) {
    QQuickItem* ball = audienceItem(ui, "lastBall");
    return ball ? QQmlProperty::read(ball, "number").toInt() : 0;
}

// The audience button offers the screens other than the organiser's; this one is taken.
void openOn(WindowHarness& ui, int choice) {
    ui.click(ui.find("audienceButton"));
    const QString entry = QStringLiteral("screenChoice:%1").arg(choice);
    ASSERT_TRUE(ui.waitFor([&] { return ui.find(entry) != nullptr; }));
    ui.click(ui.find(entry));
}

} // namespace

TEST(HallDisplayScreens, FollowsTheDrawOnTheScreenPicked) {
    WindowHarness ui;
    runStartup();
    // Card 12 wins a quine with 45, the fifth number of its first row.
    putAll<Game>(kGamesBox, {programmeDraw(1, "Quine")});
    putAll<LottoCard>(kCardsBox, {cardWithRows(12, "sold", {{1, 12, 23, 34, 45}, {2, 13, 24, 35, 46}, {3, 14, 25, 36, 47}}, "Dupont")});
    putAll<Intermission>(kIntermissionsBox, {Intermission("Pause buvette", "Crêpes et boissons", "", false)});
    AppContext::instance().store().closeAll();
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    AppContext::instance().preferences->setBool(prefs::kNotifyWinners, true);  // a first start turns it off
    LotoPageState* state = openDrawScreen(ui);
    ASSERT_NE(state, nullptr);
    auto* hall = ui.window()->findChild<HallDisplay*>();
    QQuickWindow* audience = audienceWindow(ui);
    ASSERT_TRUE(hall && audience);
    const std::vector<HallDisplay::Display> displays = hall->displays();
    ASSERT_EQ(displays.size(), 3u) << "the test runs under a server with three screens";
    EXPECT_EQ(hall->otherScreens(), (QStringList{displays[1].name, displays[2].name}));
    EXPECT_EQ(displays[1].name, "Écran 2 (1024 × 768)");
    EXPECT_FALSE(audience->isVisible());

    openOn(ui, 0);
    ASSERT_TRUE(ui.waitFor([&] { return audience->isExposed(); }));
    EXPECT_EQ(audience->screen(), displays[1].screen);
    EXPECT_EQ(audience->geometry(), displays[1].geometry);
    EXPECT_EQ(ui.window()->screen(), displays[0].screen) << "the organiser stays where he is";
    for (Qt::WindowType flag : {Qt::FramelessWindowHint, Qt::WindowTransparentForInput, Qt::WindowDoesNotAcceptFocus})
        EXPECT_TRUE(audience->flags() & flag) << flag;
    EXPECT_EQ(textOf(ui, "noticeText"), "<absent>") << "nothing to say with another screen";
    // Readable from the back of the hall: the last ball's number is 1/12 of the height or more.
    enter(ui, "1");
    QQuickItem* ball = audienceItem(ui, "lastBall");
    ASSERT_NE(ball, nullptr);
    EXPECT_GE(QQmlProperty::read(ball, "fontSize").toReal(), audience->height() / 12.0);

    // Twenty numbers typed by the organiser; the hall shows each as it comes.
    const int numbers[] = {12, 23, 34, 2, 13, 24, 35, 3, 14, 25, 36, 70, 71, 72, 73, 74, 75, 76, 45};
    for (int n : numbers) {
        enter(ui, QString::number(n));
        EXPECT_EQ(audienceBall(ui), n);
    }
    ASSERT_EQ(state->drawnCount(), 20);
    EXPECT_EQ(audience->geometry(), displays[1].geometry) << "still there once the server has placed it";
    for (int n : numbers) {
        QQuickItem* cell = audienceItem(ui, QStringLiteral("boardCell:%1").arg(n));
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(QQmlProperty::read(cell, "drawn").toBool()) << n;
    }
    EXPECT_EQ(QQmlProperty::read(audienceItem(ui, "drawTitle"), "text").toString(), "Tirage 1 #20");
    // 45 made the winner: the hall sees the card's number, large, while the organiser's
    // announcement is open.
    ASSERT_TRUE(ui.waitFor([&] { return audienceItem(ui, "hallWinner:0") != nullptr; }));
    QQuickItem* winner = audienceItem(ui, "hallWinner:0");
    EXPECT_GE(winner->height(), audience->height() / 12.0);
    EXPECT_EQ(QQmlProperty::read(winner->childItems().first(), "text").toString(), "N°12");
    ui.click(ui.find("winnerOk"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("winnerDialog") == nullptr; }));
    EXPECT_TRUE(ui.waitFor([&] { return audienceItem(ui, "hallWinners") == nullptr; }));

    // The intermission replaces the board in both windows, and leaves the same way.
    ui.click(ui.find("intermissionButtonButton"));
    ASSERT_TRUE(ui.waitFor([&] { return audienceItem(ui, "intermissionCard") != nullptr; }));
    EXPECT_EQ(audienceItem(ui, "drawBoard"), nullptr);
    EXPECT_EQ(audienceItem(ui, "endIntermissionButton"), nullptr) << "the hall has no buttons";
    ui.click(ui.find("endIntermissionButton"));
    ASSERT_TRUE(ui.waitFor([&] { return audienceItem(ui, "drawBoard") != nullptr; }));

    // At rest, neither window draws.
    const int organiserFrames = framesAtRest(ui, ui.window(), 2000);
    const int audienceFrames = framesAtRest(ui, audience, 2000);
    std::printf("frames at rest in 2 s: organiser %d, audience %d\n", organiserFrames, audienceFrames);
    EXPECT_EQ(organiserFrames, 0);
    EXPECT_EQ(audienceFrames, 0);
    EXPECT_TRUE(ui.find("numberEntryInput")->hasActiveFocus()) << "the keyboard stays with the organiser";

    // Its screen unplugged: the window goes, the draw goes on, the organiser is told.
    hall->screenRemoved(audience->screen());
    EXPECT_FALSE(audience->isVisible());
    EXPECT_TRUE(noticeSays(ui, "L'écran public a été débranché : sa fenêtre est fermée, le tirage continue"));
    enter(ui, "80");
    EXPECT_EQ(state->lastNumber(), 80);

    // Open again on the third screen, then the draw screen is left: the window goes with it.
    openOn(ui, 1);
    ASSERT_TRUE(ui.waitFor([&] { return audience->isExposed(); }));
    EXPECT_EQ(audience->screen(), displays[2].screen);
    EXPECT_EQ(audience->geometry(), displays[2].geometry);
    ui.click(ui.find("backButton"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("exitDialog") != nullptr; }));
    ui.click(ui.find("exitConfirm"));
    EXPECT_TRUE(ui.waitFor([&] {
        for (QWindow* window : QGuiApplication::allWindows())
            if (window->objectName() == "audienceWindow" && window->isVisible()) return false;
        return true;
    }));
    ui.expectNoQmlWarnings();
}
