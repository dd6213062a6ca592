// The hall's moments in the window: "Départager" in the winners' dialog, the lot turning
// then settled on the organiser's and the hall's windows, and the automatic draw's button
// and status.
#include "support/draw_fixtures.h"
#include "support/window_actions.h"

#include "app/loto/loto_page_state.h"
#include "app/shared/startup.h"
#include "core/preference_keys.h"

#include <QQmlProperty>
#include <QTest>

#include <gtest/gtest.h>

using namespace numora;
using namespace numora::testing;

namespace {

// Opens the Loto screen from the rail with no programme stored, so the draw is a free one, then
// waits for its title and settles for 400 ms so the opening transition has ended before the tests
// click anything.
void openFreeDrawScreen(WindowHarness& ui) {
    ui.click(ui.find("railLoto"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("drawTitle") != nullptr; }));
    ui.settle(400);
}

} // namespace

TEST(HallMoments, ATieIsBrokenByLotInFrontOfTheHall) {
    WindowHarness ui;
    runStartup();
    // Two sold cards, 12 and 47, each with its owner's full name; the nine numbers added below are
    // expected to complete a quine on both at once, which is what makes the winners' dialog offer
    // "Départager".
    putAll<LottoCard>(kCardsBox, {cardWithRows(12, "sold", kRows12, "Marie Dupont"),
                                  cardWithRows(47, "sold", kRows47, "Luc Martin")});
    AppContext::instance().store().closeAll();
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    // Set past the welcome: a first start turns the announcements off.
    AppContext::instance().preferences->setBool(prefs::kNotifyWinners, true);
    // With first names on, the hall's screen shows only the first name of the chosen card's owner:
    // "Marie" for "Marie Dupont", as checked further down.
    AppContext::instance().preferences->setBool(prefs::kHallFirstNames, true);
    openFreeDrawScreen(ui);
    auto* state = ui.window()->findChild<LotoPageState*>();
    ASSERT_NE(state, nullptr);
    // A free draw has no programme to give it a game type, so the test sets the one the winners
    // are checked against.
    state->setGameType(QStringLiteral("Quine"));
    ui.click(ui.find("audienceButton"));
    // Looked up once, right after the click; if it is null here, the wait below fails instead of
    // reading through the pointer.
    auto* audience = ui.window()->findChild<QQuickWindow*>(QStringLiteral("audienceWindow"));
    ASSERT_TRUE(ui.waitFor([&] { return audience && audience->isVisible(); }));

    // The numbers go straight through the state, not the entry field; the wait needs both the
    // dialog and every popup at rest, so the click on "Départager" lands on a still button.
    for (int n : {1, 10, 20, 30, 4, 13, 23, 33, 40}) state->addNumber(n);
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("winnerDialog") != nullptr && ui.popupsAtRest(); }));
    ASSERT_NE(ui.find("tieBreakButton"), nullptr);
    ui.click(ui.find("tieBreakButton"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("tieBreakPanel") != nullptr; }));
    // Once the lot is started, its button leaves the dialog, so a tie is drawn only once.
    EXPECT_EQ(ui.find("tieBreakButton"), nullptr) << "one lot per tie";
    ASSERT_NE(WindowHarness::findInWindow(audience, "hallTieBreak"), nullptr);
    // The numbers turn, then stop on the chosen card, with its first name on the hall's screen.
    const QString chosen = "N°" + QString::number(state->tieBreakChosenNumber());
    // The turning lasts about five seconds; a loaded machine's timers run late.
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("tieBreakLine") != nullptr; }, 20000));
    EXPECT_EQ(textOf(ui, "tieBreakNumber"), chosen);
    QQuickItem* hallNumber = WindowHarness::findInWindow(audience, "tieBreakNumber");
    ASSERT_NE(hallNumber, nullptr);
    EXPECT_EQ(QQmlProperty::read(hallNumber, "text").toString(), chosen);
    QQuickItem* name = WindowHarness::findInWindow(audience, "tieBreakName");
    ASSERT_NE(name, nullptr);
    // Either card can be chosen, so the expected first name follows the chosen number: 12 gives
    // "Marie", any other "Luc".
    EXPECT_EQ(QQmlProperty::read(name, "text").toString(), state->tieBreakChosenNumber() == 12 ? "Marie" : "Luc");
    EXPECT_TRUE(textOf(ui, "tieBreakLine").startsWith("Carton n°" + QString::number(state->tieBreakChosenNumber())));

    ui.click(ui.find("winnerOk"));
    // Closing the winners' dialog also takes the lot off the hall's window.
    ASSERT_TRUE(ui.waitFor([&] { return WindowHarness::findInWindow(audience, "hallTieBreak") == nullptr; }));
    ui.expectNoQmlWarnings();
}

TEST(HallMoments, TheAutomaticDrawStartsFromItsButtonAndAClickPausesIt) {
    WindowHarness ui;
    runStartup();
    AppContext::instance().store().closeAll();
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    openFreeDrawScreen(ui);
    auto* state = ui.window()->findChild<LotoPageState*>();
    ASSERT_NE(state, nullptr);
    // No status line is shown before the automatic draw has been started.
    EXPECT_EQ(ui.find("autoDrawStatus"), nullptr);
    ui.click(ui.find("autoDrawButtonButton"));
    ASSERT_TRUE(state->autoDraw()->running());
    EXPECT_EQ(textOf(ui, "autoDrawStatusText"), "Tirage automatique : un numéro toutes les 8 s");
    EXPECT_NE(ui.find("drawDrum"), nullptr);
    // The first number comes within 3 s, well inside the 8 s of the status line, and the drum
    // shown while it turns is gone once it is in.
    ASSERT_TRUE(ui.waitFor([&] { return state->drawnCount() == 1; }, 3000));
    EXPECT_EQ(ui.find("drawDrum"), nullptr);
    ui.click(ui.find("autoDrawButtonButton"));
    EXPECT_FALSE(state->autoDraw()->running()) << "the click on its button pauses it, and only that";
    EXPECT_EQ(textOf(ui, "autoDrawStatusText"), "Tirage automatique en pause : reprendre avec ▶");
    // A key of the organiser pauses it too.
    ui.click(ui.find("autoDrawButtonButton"));
    ASSERT_TRUE(state->autoDraw()->running());
    // A digit typed while it runs pauses it; with no Enter the digit is not drawn either, so after
    // 1200 ms the count is still the single number drawn before.
    QTest::keyClick(ui.window(), '5');
    EXPECT_FALSE(state->autoDraw()->running());
    ui.settle(1200);
    EXPECT_EQ(state->drawnCount(), 1);
    ui.expectNoQmlWarnings();
}
