// The hall's moments on the draw screen: the lot among cards that won on the same number,
// offered, drawn once, shown with the first name only when allowed, and taken back with
// its number; the automatic draw, its drum, and each of its pauses.
#include "app/shared/app_context.h"
#include "app/loto/loto_page_state.h"
#include "app/shared/startup.h"
#include "core/preference_keys.h"
#include "support/draw_fixtures.h"
#include "support/fake_services.h"

#include <QKeyEvent>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using namespace numora;
using namespace numora::testing;

namespace {

class HallMomentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        services = installTestServices();
        runStartup();
        AppContext::instance().preferences->setBool(prefs::kNotifyWinners, true);
    }
    void TearDown() override { AppContext::instance().store().closeAll(); }

    // Cards 12 (Marie Dupont) and 47 (DURAND Luc), both completing their first row with 40.
    void storeTiedCards() {
        putAll<LottoCard>(kCardsBox, {cardWithRows(12, "sold", kRows12, "Marie Dupont"),
                                      cardWithRows(47, "sold", kRows47, "DURAND Luc")});
        putAll<Game>(kGamesBox, {programmeDraw(1, "Quine")});
    }

    TestServices services;
};

// Every number but `left` out, on a "Carton plein" draw that card 12 wins with the last one.
void allButOneOut(LotoPageState& state, int left) {
    for (int n = 1; n <= 90; ++n)
        if (n != left) state.addNumber(n);
}

} // namespace

TEST_F(HallMomentsTest, TheLotAmongTiedWinnersIsRecordedAndShownToTheHall) {
    storeTiedCards();
    LotoPageState state;
    QSignalSpy changed(&state, &LotoPageState::tieBreakChanged);
    for (int n : {1, 10, 20, 30, 4, 13, 23, 33}) state.addNumber(n);
    EXPECT_FALSE(state.tieBreakOffered());
    state.addNumber(40);
    ASSERT_EQ(state.winnerCardNumbers().size(), 2);
    EXPECT_TRUE(state.tieBreakOffered());
    EXPECT_FALSE(state.tieBreakShown());

    state.breakTie();
    EXPECT_TRUE(state.tieBreakShown());
    EXPECT_FALSE(state.tieBreakOffered()) << "one lot per tie";
    QVariantList tied = state.tieBreakCardNumbers();
    std::sort(tied.begin(), tied.end(), [](const QVariant& a, const QVariant& b) { return a.toInt() < b.toInt(); });
    EXPECT_EQ(tied, (QVariantList{12, 47}));
    const int chosen = state.tieBreakChosenNumber();
    ASSERT_TRUE(chosen == 12 || chosen == 47);
    EXPECT_EQ(state.tieBreakFirstName(), "") << "no names on the hall's screen unless allowed";
    EXPECT_TRUE(state.tieBreakLine().contains(chosen == 12 ? "Marie Dupont" : "DURAND Luc"));
    const Game recorded = storedGame(1);
    ASSERT_EQ(recorded.tieBreaks.size(), 1u);
    EXPECT_EQ(recorded.tieBreaks[0].number, 40);
    EXPECT_EQ(recorded.tieBreaks[0].chosen.cardNumber, chosen);
    const int shownBefore = int(changed.size());
    state.breakTie();
    EXPECT_EQ(storedGame(1).tieBreaks.size(), 1u);
    EXPECT_EQ(state.tieBreakChosenNumber(), chosen);
    EXPECT_EQ(int(changed.size()), shownBefore);

    state.dismissWinners();
    EXPECT_FALSE(state.tieBreakShown());
    state.undoLastNumber();
    EXPECT_TRUE(storedGame(1).tieBreaks.empty());
    EXPECT_FALSE(state.tieBreakOffered());
    state.addNumber(40);
    EXPECT_TRUE(state.tieBreakOffered()) << "the tie again, and its lot to draw again";

    // With names allowed on the hall's screen: the first name, never the surname.
    AppContext::instance().preferences->setBool(prefs::kHallFirstNames, true);
    state.dismissWinners();
    AppContext::instance().store().closeAll();
    LotoPageState again;
    again.breakTie();
    ASSERT_TRUE(again.tieBreakShown());
    EXPECT_EQ(again.tieBreakFirstName(), again.tieBreakChosenNumber() == 12 ? "Marie" : "Luc");
}

TEST_F(HallMomentsTest, TheIntervalComesFromTheSettingsWithinItsBounds) {
    const struct { std::optional<double> stored; int seconds; } cases[] = {
        {std::nullopt, 8}, {5, 5}, {2, 4}, {100, 60}, {12.4, 12}};
    for (const auto& c : cases) {
        if (c.stored) AppContext::instance().preferences->setDouble(prefs::kAutoDrawSeconds, *c.stored);
        LotoPageState state;
        EXPECT_EQ(state.autoDraw()->intervalSeconds(), c.seconds);
        AppContext::instance().store().closeAll();
    }
}

// The drum turns for a second, then the number shows and the drum stops with it.
TEST_F(HallMomentsTest, TheAutomaticDrawTurnsTheDrumThenDrawsANumberNotOut) {
    putAll<Game>(kGamesBox, {programmeDraw(1, "Quine")});
    LotoPageState state;
    state.sounds()->setSoundEnabled(false);
    for (int n = 1; n <= 80; ++n) state.addNumber(n);
    AutoDraw* draw = state.autoDraw();
    QSignalSpy drum(draw, &AutoDraw::drumChanged);
    draw->start();
    EXPECT_TRUE(draw->running());
    EXPECT_TRUE(draw->drumTurning());
    EXPECT_EQ(state.drawnCount(), 80);
    QTest::qWait(1150);
    EXPECT_FALSE(draw->drumTurning());
    ASSERT_EQ(state.drawnCount(), 81);
    EXPECT_GT(state.lastNumber(), 80);
    EXPECT_EQ(storedGame(1).drawnNumbersList.size(), 81u);
    EXPECT_TRUE(draw->running()) << "the next number comes after the interval";
    EXPECT_EQ(drum.size(), 2);
    draw->pause(AutoDraw::PauseReason::Organiser);
    EXPECT_FALSE(draw->running());
}

TEST_F(HallMomentsTest, AWinnerPausesTheAutomaticDrawAsDoesTheEndOfTheNumbers) {
    putAll<LottoCard>(kCardsBox, {cardWithRows(12, "sold", kRows12, "Dupont")});
    putAll<Game>(kGamesBox, {programmeDraw(1, "Carton plein")});
    LotoPageState state;
    state.sounds()->setSoundEnabled(false);
    allButOneOut(state, 42);
    EXPECT_TRUE(state.winnerCardNumbers().isEmpty());
    state.autoDraw()->start();
    QTest::qWait(1150);
    EXPECT_EQ(state.lastNumber(), 42);
    EXPECT_FALSE(state.autoDraw()->running());
    EXPECT_EQ(state.autoDraw()->pauseReason(), AutoDraw::PauseReason::Winner);
    // Every number out: it does not start again.
    state.autoDraw()->start();
    EXPECT_FALSE(state.autoDraw()->running());
    EXPECT_EQ(state.autoDraw()->pauseReason(), AutoDraw::PauseReason::DrawEnded);
}

TEST_F(HallMomentsTest, AKeyAClickADialogOrTheIntermissionPausesIt) {
    putAll<Intermission>(kIntermissionsBox, {Intermission("Pause", "Buvette", "", false, true)});
    LotoPageState state;
    AutoDraw* draw = state.autoDraw();
    QQuickWindow organiser;
    draw->setOrganiserWindow(&organiser);

    draw->start();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_4, Qt::NoModifier, QStringLiteral("4"));
    QCoreApplication::sendEvent(&organiser, &key);
    EXPECT_FALSE(draw->running());
    EXPECT_EQ(draw->pauseReason(), AutoDraw::PauseReason::Organiser);
    EXPECT_FALSE(draw->drumTurning());

    // The click on the button that pauses it reaches the window first: it stays paused.
    draw->start();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&organiser, &press);
    draw->toggle();
    EXPECT_FALSE(draw->running());
    // The next click on it starts it.
    QCoreApplication::sendEvent(&organiser, &press);
    draw->toggle();
    EXPECT_TRUE(draw->running());

    draw->setBlocked(true);
    EXPECT_FALSE(draw->running());
    EXPECT_EQ(draw->pauseReason(), AutoDraw::PauseReason::Dialog);
    draw->start();
    EXPECT_FALSE(draw->running()) << "never while a dialog is open";
    draw->setBlocked(false);

    draw->start();
    state.showRandomIntermission();
    EXPECT_FALSE(draw->running());
    EXPECT_EQ(draw->pauseReason(), AutoDraw::PauseReason::Intermission);
    draw->start();
    EXPECT_FALSE(draw->running());
    state.endIntermission();
    draw->start();
    EXPECT_TRUE(draw->running());
    EXPECT_EQ(state.drawnCount(), 0) << "nothing drawn yet: the drum is turning";
}

// A number the draw could not record pauses the automatic draw, and says why: no run of
// numbers goes out unwritten.
TEST_F(HallMomentsTest, AFailedWritePausesTheAutomaticDraw) {
    putAll<Game>(kGamesBox, {programmeDraw(1, "Quine")});
    LotoPageState state;
    state.sounds()->setSoundEnabled(false);
    bool refuse = true;
    AppContext::instance().store().setWriteGate([&](const std::string&) {
        if (refuse) throw std::runtime_error("disque plein");
    });
    QSignalSpy notices(&state, &LotoPageState::notice);
    state.autoDraw()->start();
    QTest::qWait(1150);
    EXPECT_EQ(state.drawnCount(), 1) << "the number stays on screen";
    EXPECT_FALSE(state.autoDraw()->running());
    EXPECT_EQ(state.autoDraw()->pauseReason(), AutoDraw::PauseReason::WriteFailed);
    ASSERT_FALSE(notices.isEmpty());
    EXPECT_EQ(notices.first().at(1).toString(), "error");
    EXPECT_TRUE(state.hasUnwrittenChanges());

    // Leaving tries again: still refused, it says what; then written, it says nothing.
    EXPECT_TRUE(state.writePendingChanges().startsWith("Le tirage n'a pas pu être enregistré : "));
    refuse = false;
    EXPECT_EQ(state.writePendingChanges(), "");
    EXPECT_FALSE(state.hasUnwrittenChanges());
    EXPECT_EQ(storedGame(1).drawnNumbersList.size(), 1u);
    AppContext::instance().store().setWriteGate({});
}
