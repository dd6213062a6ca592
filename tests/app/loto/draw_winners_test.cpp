// The draw screen's winners: found after each number among the sold cards, recorded on
// the cards and the draw, announced once, withdrawn when a number is taken back, and the
// checker's answers.
#include "app/shared/app_context.h"
#include "app/loto/loto_page_state.h"
#include "app/shared/startup.h"
#include "core/preference_keys.h"
#include "support/draw_fixtures.h"
#include "support/fake_services.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace numora;
using namespace numora::testing;

namespace {

// The answer of "Vérification d'un carton" for a typed card number, from the winners found.
QString checkerAnswer(LotoPageState& state, const QString& number) {
    // The checker is opened, then the card number submitted, then the answer read. Answers seen
    // are "winning", "losing", and "" for a card number that is not stored.
    state.checker()->open();
    state.checker()->submit(number);
    return state.checker()->answer();
}

// Winner announcements are switched on for every test; one test turns them off itself.
class DrawWinnersTest : public ::testing::Test {
protected:
    void SetUp() override {
        services = installTestServices();
        runStartup();
        AppContext::instance().preferences->setBool(prefs::kNotifyWinners, true);
    }
    void TearDown() override { AppContext::instance().store().closeAll(); }

    // Card 12 (Dupont) and card 47 (Martin), sold, both completing their first row with 40;
    // card 12 comes first in the box.
    void storeTwoSoldCards(const std::string& state12 = "sold", const std::string& state47 = "Vendu") {
        // Both "sold" and "Vendu" count as sold states, so the defaults give two sold cards.
        LottoCard twelve = cardWithRows(12, state12, kRows12, "Dupont");
        twelve.id = "a-card-12";
        LottoCard fortySeven = cardWithRows(47, state47, kRows47, "Martin");
        fortySeven.id = "b-card-47";
        putAll<LottoCard>(kCardsBox, {fortySeven, twelve});
    }

    TestServices services;
};

} // namespace

// Card 12's first row completes with 40, so nothing is announced for 1 through 30. The winner is
// then shown, recorded on draw 1 as "12" and flagged on the card.
TEST_F(DrawWinnersTest, AQuineIsAnnouncedOnceAtTheNumberThatCompletesIt) {
    putAll<LottoCard>(kCardsBox, {cardWithRows(12, "sold", kRows12, "Dupont")});
    putAll<Game>(kGamesBox, {programmeDraw(1, "Quine")});
    LotoPageState state;
    QSignalSpy announced(&state, &LotoPageState::winnersAnnounced);
    for (int n : {1, 10, 20, 30}) state.addNumber(n);
    EXPECT_TRUE(announced.isEmpty());
    EXPECT_FALSE(storedCard(12).winner);
    state.addNumber(40);
    ASSERT_EQ(announced.size(), 1);
    EXPECT_EQ(state.winnerLines(), QStringList{"Carton: #12 - propriétaire: Dupont"});
    EXPECT_TRUE(state.winnersShown());
    state.dismissWinners();
    EXPECT_FALSE(state.winnersShown());
    EXPECT_EQ(storedGame(1).winner, "12");
    EXPECT_TRUE(storedCard(12).winner);
    // The sound once for the number, once for the winner.
    EXPECT_EQ(services.audio->played.size(), 6);
    // Later numbers add no announcement and leave the recorded winner as it is.
    for (int n : {50, 60}) state.addNumber(n);
    EXPECT_EQ(announced.size(), 1);
    EXPECT_EQ(storedGame(1).winner, "12");
    EXPECT_EQ(state.winningCardNumbers(), std::vector<int64_t>{12});
}

// Both rows complete on 40, giving a single announcement. Lines follow box order, and the stored
// winner joins the cards with ", ".
TEST_F(DrawWinnersTest, TwoCardsCompletedTogetherAreAnnouncedTogetherInTheOrderOfTheBox) {
    storeTwoSoldCards();
    putAll<Game>(kGamesBox, {programmeDraw(1, "Quine")});
    LotoPageState state;
    QSignalSpy announced(&state, &LotoPageState::winnersAnnounced);
    for (int n : {1, 10, 20, 30, 4, 13, 23, 33, 40}) state.addNumber(n);
    ASSERT_EQ(announced.size(), 1);
    EXPECT_EQ(state.winnerLines(),
              (QStringList{"Carton: #12 - propriétaire: Dupont", "Carton: #47 - propriétaire: Martin"}));
    EXPECT_EQ(storedGame(1).winner, "12, 47");
}

// A draw wins at 40 for Quine, 41 for Double Quine and 42 for Carton plein. "Autre" uses
// typeManual instead. Neither "Ligne" nor lowercase "quine" is matched, so wonAt stays 0.
TEST_F(DrawWinnersTest, TheTypeOfTheDrawDecidesWhoWins) {
    // Card 12's rows complete with 40, then 41, then 42.
    const std::vector<int> numbers = {1, 10, 20, 30, 40, 2, 11, 21, 31, 41, 3, 12, 22, 32, 42};
    const struct { const char* type; const char* manual; int winsAt; } cases[] = {
        {"Quine", "", 40}, {"Double Quine", "", 41}, {"Carton plein", "", 42},
        {"Autre", "Quine", 40}, {"Autre", "Ligne", 0}, {"quine", "", 0},
    };
    for (const auto& c : cases) {
        // Every case starts from empty cards and games boxes.
        AppContext::instance().store().closeAll();
        for (auto box : {kCardsBox, kGamesBox}) AppContext::instance().store().deleteBoxFromDisk(box);
        putAll<LottoCard>(kCardsBox, {cardWithRows(12, "sold", kRows12, "Dupont")});
        Game game = programmeDraw(1, c.type);
        game.typeManual = c.manual;
        putAll<Game>(kGamesBox, {game});
        LotoPageState state;
        int wonAt = 0;
        for (int n : numbers) {
            state.addNumber(n);
            // Records the first number after which a winner exists.
            if (!wonAt && !state.winningCardNumbers().empty()) wonAt = n;
        }
        EXPECT_EQ(wonAt, c.winsAt) << c.type << " " << c.manual;
    }
}

// Only the exact states "sold" and "Vendu" win. Other states and changes of case neither win nor
// set the card's winner flag.
TEST_F(DrawWinnersTest, OnlySoldCardsWin) {
    const struct { const char* state; bool wins; } cases[] = {
        {"sold", true}, {"Vendu", true}, {"new", false}, {"printed", false}, {"Imprimé", false},
        {"winner", false}, {"Gagnant", false}, {"", false}, {"SOLD", false}, {"vendu", false},
    };
    for (const auto& c : cases) {
        AppContext::instance().store().closeAll();
        for (auto box : {kCardsBox, kGamesBox}) AppContext::instance().store().deleteBoxFromDisk(box);
        putAll<LottoCard>(kCardsBox, {cardWithRows(12, c.state, kRows12)});
        putAll<Game>(kGamesBox, {programmeDraw(1, "Quine")});
        LotoPageState state;
        for (int n : {1, 10, 20, 30, 40}) state.addNumber(n);
        EXPECT_EQ(!state.winningCardNumbers().empty(), c.wins) << c.state;
        EXPECT_EQ(storedCard(12).winner, c.wins) << c.state;
    }
}

// With announcements off, no signal is sent, but the winner is still recorded and the six sounds
// still play.
TEST_F(DrawWinnersTest, WithoutAnnouncementsWinnersAreRecordedAndHeardButNotShown) {
    AppContext::instance().preferences->setBool(prefs::kNotifyWinners, false);
    putAll<LottoCard>(kCardsBox, {cardWithRows(12, "sold", kRows12, "Dupont")});
    putAll<Game>(kGamesBox, {programmeDraw(1, "Quine")});
    LotoPageState state;
    QSignalSpy announced(&state, &LotoPageState::winnersAnnounced);
    for (int n : {1, 10, 20, 30, 40}) state.addNumber(n);
    EXPECT_TRUE(announced.isEmpty());
    EXPECT_EQ(services.audio->played.size(), 6);
    EXPECT_EQ(storedGame(1).winner, "12");
}

// Clearing the type stops the winner search entirely: a completed row wins nothing and marks
// nothing.
TEST_F(DrawWinnersTest, AnEmptyTypeRunsNoSearchAtAll) {
    putAll<LottoCard>(kCardsBox, {cardWithRows(12, "sold", kRows12)});
    putAll<Game>(kGamesBox, {programmeDraw(1, "Quine")});
    LotoPageState state;
    state.setGameType("");
    for (int n : {1, 10, 20, 30, 40}) state.addNumber(n);
    EXPECT_TRUE(state.winningCardNumbers().empty());
    EXPECT_FALSE(storedCard(12).winner);
}

// Draw 1 is done with card 47. In draw 2, both cards win at 40. Undoing 40 clears draw 2's winner
// and card 12's flag, but card 47 keeps its flag because draw 1 still lists it.
TEST_F(DrawWinnersTest, AnUndoneNumberTakesBackTheWinsItMade) {
    storeTwoSoldCards();
    Game earlier = programmeDraw(1, "Quine");
    earlier.done = true;
    earlier.winner = "47";  // card 47 won the first draw already
    putAll<Game>(kGamesBox, {earlier, programmeDraw(2, "Quine")});
    LottoCard marked = storedCard(47);
    marked.winner = true;
    putAll<LottoCard>(kCardsBox, {marked});
    LotoPageState state;
    QSignalSpy announced(&state, &LotoPageState::winnersAnnounced);
    for (int n : {1, 10, 20, 30, 4, 13, 23, 33, 40}) state.addNumber(n);
    EXPECT_EQ(storedGame(2).winner, "12, 47");
    state.undoLastNumber();  // 40 was a mistake
    EXPECT_TRUE(state.winningCardNumbers().empty());
    EXPECT_EQ(storedGame(2).winner, "");
    EXPECT_FALSE(storedCard(12).winner);
    EXPECT_TRUE(storedCard(47).winner) << "draw 1 still lists card 47";
    EXPECT_EQ(checkerAnswer(state, "12"), "losing");
    // When 40 really comes, they are announced again.
    state.addNumber(40);
    // Drawing 40 again gives a second announcement.
    EXPECT_EQ(announced.size(), 2);
    EXPECT_EQ(storedGame(2).winner, "12, 47");
    // An undo that leaves the row complete changes nothing.
    state.addNumber(77);
    state.undoLastNumber();
    EXPECT_EQ(state.winningCardNumbers(), (std::vector<int64_t>{12, 47}));
}

// Card 47 is "new", so it cannot win. Card 3 is sold but needs 4, 13, 23 and 33 as well as 40.
// Card 999 is unknown. After nextGame the checker answers for draw 2, where 12 has not won.
TEST_F(DrawWinnersTest, TheCheckerAnswersFromTheWinnersOfTheDrawBeingPlayed) {
    storeTwoSoldCards("sold", "new");
    putAll<LottoCard>(kCardsBox, {cardWithRows(3, "sold", kRows47)});
    putAll<Game>(kGamesBox, {programmeDraw(1, "Quine"), programmeDraw(2, "Quine")});
    LotoPageState state;
    for (int n : {1, 10, 20, 30, 40}) state.addNumber(n);
    const struct { const char* value; const char* answer; } cases[] = {
        {"12", "winning"}, {"47", "losing"}, {"3", "losing"}, {"999", ""}};
    for (const auto& c : cases) EXPECT_EQ(checkerAnswer(state, c.value), c.answer) << c.value;
    // Once the programme moves on, last draw's winner is no winner of this one.
    state.nextGame();
    EXPECT_EQ(checkerAnswer(state, "12"), "losing");
}

// A card sold while the state is open is still found as a winner. After a reopen the winners are
// read back, nothing is announced again at 50, and the checker still answers "winning".
TEST_F(DrawWinnersTest, CardsSoldAfterOpeningTakePartAndWinsAreNotAnnouncedTwiceAfterAReopening) {
    putAll<Game>(kGamesBox, {programmeDraw(1, "Quine")});
    {
        LotoPageState state;
        for (int n : {1, 10, 20}) state.addNumber(n);
        putAll<LottoCard>(kCardsBox, {cardWithRows(12, "sold", kRows12, "Dupont")});  // sold meanwhile
        for (int n : {30, 40}) state.addNumber(n);
        EXPECT_EQ(state.winningCardNumbers(), std::vector<int64_t>{12});
    }
    AppContext::instance().store().closeAll();
    LotoPageState again;
    QSignalSpy announced(&again, &LotoPageState::winnersAnnounced);
    EXPECT_EQ(again.winningCardNumbers(), std::vector<int64_t>{12});
    again.addNumber(50);
    EXPECT_TRUE(announced.isEmpty());
    EXPECT_EQ(storedGame(1).winner, "12");
    EXPECT_EQ(checkerAnswer(again, "12"), "winning");
}

// Writes beyond the size the cards box has now fail, as on a full disk, while the smaller
// draws box can still grow.
TEST_F(DrawWinnersTest, ACardsBoxThatCannotBeWrittenStillAnnouncesAndSaysSo) {
    // Forty extra "new" cards make the cards box bigger than the games box by the 4000 bytes
    // asserted below.
    std::vector<LottoCard> cards = {cardWithRows(12, "sold", kRows12, "Dupont")};
    for (int n = 100; n < 140; ++n) cards.push_back(cardWithRows(n, "new", kRows47));
    putAll<LottoCard>(kCardsBox, cards);
    putAll<Game>(kGamesBox, {programmeDraw(1, "Quine")});
    LotoPageState state;
    const auto cardsFile = std::filesystem::path(AppContext::instance().documentsDir.toStdString()) / "numora_cards.box";
    const auto limitTo = std::filesystem::file_size(cardsFile);
    ASSERT_LT(std::filesystem::file_size(cardsFile.parent_path() / "numora_games.box") + 4000, limitTo);
    // With SIGXFSZ ignored, a write past the size limit fails with an error instead of ending the
    // process.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limited = saved;
    // The limit is the cards file's current size, so that box cannot grow while the smaller games
    // box still can.
    limited.rlim_cur = limitTo;
    ::setrlimit(RLIMIT_FSIZE, &limited);

    QSignalSpy announced(&state, &LotoPageState::winnersAnnounced);
    QSignalSpy notices(&state, &LotoPageState::notice);
    // Forty completes card 12's row. Writing the card's winner flag then fails.
    for (int n : {1, 10, 20, 30, 40}) state.addNumber(n);
    state.addNumber(55);

    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    // The winner is still announced once and recorded on the draw, the draw keeps all six numbers,
    // and the failure is reported as an "error" notice.
    EXPECT_EQ(announced.size(), 1);
    ASSERT_FALSE(notices.isEmpty());
    EXPECT_EQ(notices.first().at(1).toString(), "error");
    EXPECT_TRUE(notices.first().at(0).toString().startsWith("Les cartons gagnants n'ont pas pu être enregistrés"));
    EXPECT_EQ(state.lastNumber(), 55);
    EXPECT_EQ(storedGame(1).winner, "12");
    EXPECT_EQ(storedGame(1).drawnNumbersList, (std::vector<int64_t>{1, 10, 20, 30, 40, 55}));
}
