// The draw screen's walk through the programme: the progress dialog and the summary, the
// next draw with its board cleared or kept, free draws, the reset and the edit.
#include "app/shared/app_context.h"
#include "app/loto/loto_page_state.h"
#include "app/shared/startup.h"
#include "core/preference_keys.h"
#include "support/draw_fixtures.h"
#include "support/fake_services.h"
#include "support/wait_scale.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace numora;
using namespace numora::testing;

namespace {

// Drives LotoPageState through a stored programme of draws and checks both what the page exposes
// and what the store keeps. Each test puts games, cards or prizes in their boxes before it builds
// a LotoPageState, because the state reads the store when it is built. A reopening is simulated by
// closing every box and building a fresh state. Advancing takes two calls: showGameProgressDialog
// opens the dialog and confirmProgress applies its choice. A dialog that is opened but never
// confirmed stands for "Annuler".
class DrawProgressionTest : public ::testing::Test {
protected:
    // Fake services go in before startup runs, so startup works on them; the returned handle is
    // held in the fixture for the whole test.
    void SetUp() override {
        services = installTestServices();
        runStartup();
    }
    // Closing every box after each test keeps one test's records from staying open into the next.
    void TearDown() override { AppContext::instance().store().closeAll(); }

    // Draws 1, 2 and 3; draw 2 keeps the numbers of draw 1.
    static void storeProgramme() {
        // Draw 3 takes the default and so clears the board, which the reset notice checked when
        // draw 3 begins relies on.
        putAll<Game>(kGamesBox, {programmeDraw(1, "Quine"), programmeDraw(2, "Double Quine", false),
                                 programmeDraw(3, "Carton plein")});
    }
    // Entries are zero-based, so index 1 is draw 2; at() expects the index to be in range, which
    // is why callers assert the size first.
    static QVariantMap entry(LotoPageState& state, int index) {
        return state.progress()->entries().at(index).toMap();
    }

    TestServices services;
};

} // namespace

TEST_F(DrawProgressionTest, TheProgressDialogAtOpeningShowsTheDrawAboutToBePlayed) {
    storeProgramme();
    LotoPageState state;
    QSignalSpy requested(state.progress(), &DrawProgress::requested);
    // With an unplayed programme the page requests the dialog by itself, so the test waits for
    // that signal, using a timeout scaled by scaledWait.
    ASSERT_TRUE(requested.wait(numora::testing::scaledWait(1000)));
    EXPECT_FALSE(state.progress()->marking());
    EXPECT_FALSE(state.progress()->summary());
    EXPECT_EQ(state.progress()->highlight(), 0);
    ASSERT_EQ(state.progress()->entries().size(), 3);
    EXPECT_EQ(entry(state, 1).value("resetLabel").toString(), "Conserver les numéros");
    EXPECT_EQ(entry(state, 2).value("resetLabel").toString(), "Remise à 0 des numéros");
    EXPECT_EQ(entry(state, 1).value("type").toString(), "Double Quine");
    state.confirmProgress();  // "Commencer" only closes
    EXPECT_EQ(state.currentGame()->number, 1);
}

TEST_F(DrawProgressionTest, AProgrammeOfThreeDrawsKeepsThenClearsTheBoard) {
    storeProgramme();
    // Card 12's first row is 1, 10, 20, 30, 40, so it wins the Quine on the fifth number, and the
    // sixth number, 2, leaves the winner unchanged.
    putAll<LottoCard>(kCardsBox, {cardWithRows(12, "sold", {{1, 10, 20, 30, 40}, {2, 11, 21, 31, 41}, {3, 12, 22, 32, 42}}, "Dupont")});
    LotoPageState state;
    QSignalSpy notices(&state, &LotoPageState::notice);
    for (int n : {1, 10, 20, 30, 40, 2}) state.addNumber(n);
    EXPECT_EQ(storedGame(1).winner, "12");

    // Once draw 1 is won, the highlight moves to draw 2 and draw 1's entry already reads done,
    // even though its record is marked only on confirmation.
    state.showGameProgressDialog(true);
    EXPECT_EQ(state.progress()->highlight(), 1);
    EXPECT_TRUE(entry(state, 0).value("done").toBool());
    EXPECT_FALSE(storedGame(1).done) << "nothing is marked before the organiser confirms";
    state.confirmProgress();  // "Démarrer la partie"
    const Game first = storedGame(1);
    EXPECT_TRUE(first.done);
    EXPECT_EQ(first.state, "done");
    EXPECT_EQ(state.currentGame()->number, 2);
    // The count is 6 because draw 2 starts with the six numbers carried over from draw 1.
    EXPECT_EQ(state.gameTitle(), "Tirage 2 #6");
    EXPECT_EQ(state.gameType(), "Double Quine");
    EXPECT_FALSE(state.drawInProgress());
    // Draw 1's numbers count for draw 2's winners; its own list holds only its numbers.
    for (int n : {11, 21, 31}) state.addNumber(n);
    EXPECT_TRUE(state.winningCardNumbers().empty());
    state.addNumber(41);
    EXPECT_EQ(state.winningCardNumbers(), std::vector<int64_t>{12});
    EXPECT_EQ(storedGame(2).drawnNumbersList, (std::vector<int64_t>{11, 21, 31, 41}));
    EXPECT_EQ(storedGame(2).winner, "12");

    notices.clear();
    // Going from draw 2 to draw 3 clears the board: the count and the last number drop to 0, cell
    // 1 is no longer flipped, and exactly one notice is sent, with its text and the kind "reset".
    state.showGameProgressDialog(true);
    state.confirmProgress();
    EXPECT_EQ(state.currentGame()->number, 3);
    EXPECT_EQ(state.drawnCount(), 0);
    EXPECT_EQ(state.lastNumber(), 0);
    EXPECT_FALSE(state.board()->isFlipped(1));
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices.first().at(0).toString(), "Tirage remis à 0");
    EXPECT_EQ(notices.first().at(1).toString(), "reset");

    // The last draw: the summary, then free draws.
    state.addNumber(7);
    // Draw 3 is the last one, so the dialog shows the summary instead of a next draw.
    state.showGameProgressDialog(true);
    EXPECT_TRUE(state.progress()->summary());
    state.confirmProgress();  // "Continuer en tirage libre"
    EXPECT_TRUE(state.isFreeDraw());
    // Free draws carry on the programme's numbering, so after three draws the first free one is 4,
    // and it starts empty.
    EXPECT_EQ(state.gameTitle(), "Tirage 4 (libre) #0");
    const Game last = storedGame(3);
    EXPECT_TRUE(last.done);
    EXPECT_EQ(last.state, "done");
    EXPECT_EQ(last.drawnNumbersList, std::vector<int64_t>{7}) << "the finished draw keeps its numbers";

    // Free draws touch no draw record.
    for (int n : {8, 9}) state.addNumber(n);
    // After the reset, 5 is the only number on the board. nextFreeGame(false) keeps it, giving #1,
    // while nextFreeGame(true) clears it, giving #0.
    state.resetGame();
    state.addNumber(5);
    EXPECT_EQ(storedGame(3).drawnNumbersList, std::vector<int64_t>{7});
    EXPECT_TRUE(storedGame(3).done);
    state.nextFreeGame(false);
    EXPECT_EQ(state.gameTitle(), "Tirage 5 (libre) #1");
    state.nextFreeGame(true);
    EXPECT_EQ(state.gameTitle(), "Tirage 6 (libre) #0");
    // Draw 3, the last draw played, has no selected prizes, so nothing is shown.
    EXPECT_TRUE(state.prizeLines().isEmpty());
}

TEST_F(DrawProgressionTest, CancelLeavesTheDrawToBePlayedAfterAReopening) {
    storeProgramme();
    {
        // This state is destroyed without confirmProgress, which stands for cancelling the dialog.
        LotoPageState state;
        state.addNumber(4);
        state.showGameProgressDialog(true);  // then "Annuler"
        EXPECT_EQ(state.currentGame()->number, 1);
    }
    {
        AppContext::instance().store().closeAll();
        LotoPageState state;
        // The store still has draw 1 current, with its single number 4.
        EXPECT_EQ(state.currentGame()->number, 1);
        EXPECT_EQ(state.drawnNumbers(), std::vector<int64_t>{4});
        state.showGameProgressDialog(true);
        // The first confirmation moves from draw 1 to draw 2, and the second from draw 2 to draw
        // 3.
        state.confirmProgress();
        state.showGameProgressDialog(true);
        state.confirmProgress();
        EXPECT_EQ(state.currentGame()->number, 3);
        state.showGameProgressDialog(true);  // the summary, then "Annuler"
        EXPECT_TRUE(state.progress()->summary());
    }
    AppContext::instance().store().closeAll();
    LotoPageState state;
    // Cancelling the summary leaves draw 3 unfinished in the store and still current after
    // reopening.
    EXPECT_FALSE(storedGame(3).done);
    EXPECT_EQ(state.currentGame()->number, 3);
}

TEST_F(DrawProgressionTest, KeptNumbersComeBackAfterAReopening) {
    storeProgramme();
    {
        LotoPageState state;
        for (int n : {5, 17}) state.addNumber(n);
        state.showGameProgressDialog(true);
        state.confirmProgress();
    }
    AppContext::instance().store().closeAll();
    {
        // Draw 2 has no number yet: the board still holds draw 1's.
        LotoPageState state;
        EXPECT_EQ(state.currentGame()->number, 2);
        // Draw 2 keeps numbers and has none of its own yet, so the board is rebuilt from draw 1's
        // record.
        EXPECT_EQ(state.drawnNumbers(), (std::vector<int64_t>{5, 17}));
        state.addNumber(23);
    }
    AppContext::instance().store().closeAll();
    {
        LotoPageState state;
        // The 23 drawn in draw 2 joins the carried numbers, giving a count of 3 in the title.
        EXPECT_EQ(state.drawnNumbers(), (std::vector<int64_t>{5, 17, 23}));
        EXPECT_EQ(state.gameTitle(), "Tirage 2 #3");
        // A reset empties the board of draw 2 for good.
        state.resetGame();
        state.addNumber(60);
    }
    AppContext::instance().store().closeAll();
    LotoPageState state;
    // After the reset, only the number drawn since then comes back.
    EXPECT_EQ(state.drawnNumbers(), std::vector<int64_t>{60});
    EXPECT_FALSE(storedGame(2).resetGame) << "the reset is the evening's, not the programme's";
    state.showGameProgressDialog(false);
    // The entry's label still follows the stored setting, which the reset left untouched.
    EXPECT_EQ(entry(state, 1).value("resetLabel").toString(), "Conserver les numéros");
}

// A reset empties only the drawn list. The flipped cell, its colour, the draw's winner and the
// card's winner flag all stay as they were.
TEST_F(DrawProgressionTest, TheResetClearsTheNumbersOnly) {
    putAll<LottoCard>(kCardsBox, {cardWithRows(12, "sold", {{1, 10, 20, 30, 40}, {2, 11, 21, 31, 41}, {3, 12, 22, 32, 42}})});
    storeProgramme();
    LotoPageState state;
    for (int n : {1, 10, 20, 30, 40}) state.addNumber(n);
    state.resetGame();
    EXPECT_EQ(state.drawnCount(), 0);
    EXPECT_EQ(state.lastNumber(), 0);
    EXPECT_FALSE(state.drawInProgress());
    EXPECT_TRUE(state.board()->isFlipped(40));
    EXPECT_EQ(state.cellColor(40), QColor::fromRgba(0xFF2196F3));
    EXPECT_EQ(state.winningCardNumbers(), std::vector<int64_t>{12});
    const Game stored = storedGame(1);
    EXPECT_TRUE(stored.drawnNumbersList.empty());
    // started stays true, because the draw had begun before the reset.
    EXPECT_TRUE(stored.started);
    EXPECT_EQ(stored.winner, "12");
    EXPECT_TRUE(storedCard(12).winner);
}

TEST_F(DrawProgressionTest, AfterTheLastDrawTheProgrammeCanBeLeftForFreeDraws) {
    Game done = programmeDraw(1, "Quine");
    done.done = true;
    // Draw 1 is already done, which makes draw 2 the last one to play.
    putAll<Game>(kGamesBox, {done, programmeDraw(2, "Quine")});
    LotoPageState state;
    QSignalSpy finished(&state, &LotoPageState::programmeFinished);
    state.addNumber(9);
    // Calling nextGame on the last draw only emits programmeFinished, once, and leaves the choice
    // to the organiser.
    state.nextGame();
    ASSERT_EQ(finished.size(), 1);
    EXPECT_FALSE(state.isFreeDraw()) << "\"Annuler\" stays on the draw";
    // Nothing was finished before the organiser chose: the draw goes on, every number kept.
    state.addNumber(10);
    EXPECT_EQ(storedGame(2).drawnNumbersList, (std::vector<int64_t>{9, 10}));
    EXPECT_FALSE(storedGame(2).done);
    // It is continueInFreeDraw, not nextGame, that marks draw 2 done; the free draw then takes
    // number 3, the one after draw 2.
    state.continueInFreeDraw();
    EXPECT_TRUE(state.isFreeDraw());
    EXPECT_TRUE(storedGame(2).done);
    EXPECT_EQ(storedGame(2).drawnNumbersList, (std::vector<int64_t>{9, 10})) << "free draws leave it as it was";
    EXPECT_EQ(state.gameTitle(), "Tirage 3 (libre) #0");
}

TEST_F(DrawProgressionTest, ThePanelShowsTheDrawsPrizesInTheOrderOfTheBox) {
    Prize tv(std::string("a-tv"), "Téléviseur", "Électro", 300.0);
    Prize basket(std::string("b-basket"), "Panier garni", "Épicerie", 40.0);
    // The prizes are put as basket then tv, yet the lines come out tv then basket, matching
    // neither the put order nor the draw's own list.
    putAll<Prize>(kPrizesBox, {basket, tv});
    // The id "gone" matches no prize and yields no line, and the free-text prize is not shown
    // while selected prizes exist.
    Game first = programmeDraw(1, "Quine", true, {"b-basket", "a-tv", "gone"});
    first.prize = "Texte libre";
    Game second = programmeDraw(2, "Quine");
    second.prize = "Bon d'achat";
    putAll<Game>(kGamesBox, {first, second});
    LotoPageState state;
    EXPECT_EQ(state.prizeLines(), (QStringList{"Téléviseur", "Panier garni"}));
    state.nextGame();
    // Draw 2 has no selected prizes, so its free text becomes its only line.
    EXPECT_EQ(state.prizeLines(), QStringList{"Bon d'achat"});
    EXPECT_EQ(state.getSelectedPrizesForGame(second).size(), 0u);
    // The free draws after it go on showing the prizes of the last draw played, if it has any.
    state.showGameProgressDialog(true);
    state.confirmProgress();
    EXPECT_TRUE(state.isFreeDraw());
    // Draw 2's only line is free text, and the free draw shows none of it, so only selected prizes
    // carry over.
    EXPECT_TRUE(state.prizeLines().isEmpty());
}

TEST_F(DrawProgressionTest, FreeDrawsShowThePrizesOfTheLastDrawPlayed) {
    putAll<Prize>(kPrizesBox, {Prize(std::string("a-tv"), "Téléviseur", "Électro", 300.0)});
    putAll<Game>(kGamesBox, {programmeDraw(1, "Quine", true, {"a-tv"})});
    LotoPageState state;
    state.showGameProgressDialog(true);
    state.confirmProgress();
    ASSERT_TRUE(state.isFreeDraw());
    EXPECT_EQ(state.prizeLines(), QStringList{"Téléviseur"});
    state.nextFreeGame(true);
    // Clearing the board for the next free draw leaves the shown prizes as they were.
    EXPECT_EQ(state.prizeLines(), QStringList{"Téléviseur"});
}

TEST_F(DrawProgressionTest, TheEditChangesWhatIsShownAndSoughtButNoRecord) {
    putAll<LottoCard>(kCardsBox, {cardWithRows(12, "sold", {{1, 10, 20, 30, 40}, {2, 11, 21, 31, 41}, {3, 12, 22, 32, 42}})});
    storeProgramme();
    LotoPageState state;
    // The form opens with the current draw's number, "1".
    state.beginEdit();
    EXPECT_EQ(state.editForm()->property("numberText").toString(), "1");
    state.editForm()->setProperty("numberText", "7");
    state.editForm()->setProperty("prizeText", "Jambon");
    // Choosing "Autre" is what makes customTypeText, "Ligne", the type that gets shown.
    state.setGameType("Autre");
    state.editForm()->setProperty("customTypeText", "Ligne");
    state.applyEdit();
    EXPECT_EQ(state.gameTitle(), "Tirage 7 #0");
    EXPECT_EQ(state.gameType(), "Ligne");
    EXPECT_EQ(state.prizeLines(), QStringList{"Jambon"});
    // The prize field is emptied after applying, so a later edit starts without it.
    EXPECT_EQ(state.editForm()->property("prizeText").toString(), "");
    for (int n : {1, 10, 20, 30, 40}) state.addNumber(n);
    // With the type edited to "Ligne", completing card 12's first row finds no winner.
    EXPECT_TRUE(state.winningCardNumbers().empty());
    // The stored record keeps number 1 and type Quine; only the page's view changed.
    EXPECT_EQ(storedGame(1).number, 1);
    EXPECT_EQ(storedGame(1).type, "Quine");

    // An empty number keeps the number; an empty prize removes the line.
    state.beginEdit();
    state.editForm()->setProperty("numberText", "");
    state.setGameType("Quine");
    state.applyEdit();
    // The empty number text kept 7, and the count of 5 shows the numbers drawn during the edit
    // stayed.
    EXPECT_EQ(state.gameTitle(), "Tirage 7 #5");
    EXPECT_TRUE(state.prizeLines().isEmpty());
    state.addNumber(50);
    // Back under Quine, the next number makes the search find card 12 from the row drawn earlier.
    EXPECT_EQ(state.winningCardNumbers(), std::vector<int64_t>{12});
}
