// The evening's play against real boxes in a temporary folder: the situations that once
// put a false winner in front of the hall, or lost a true one.
#include "core/draw_session.h"

#include "core/box_store.h"
#include "core/card_state.h"
#include "core/record_adapters.h"

#include "box_test_support.h"

#include <algorithm>
#include <deque>
#include <stdexcept>

using namespace numora;
using namespace numora::test;

namespace {

using Rows = std::vector<std::vector<int64_t>>;

// Rows as a grid: each number in its column, the other cells empty.
Grid gridOf(const Rows& rows) {
    Grid grid(3, std::vector<int64_t>(9, 0));
    for (size_t r = 0; r < rows.size(); ++r)
        for (int64_t n : rows[r]) grid[r][size_t(n == 90 ? 8 : n / 10)] = n;
    return grid;
}

const Rows kRows12 = {{1, 10, 20, 30, 40}, {2, 11, 21, 31, 41}, {3, 12, 22, 32, 42}};
const Rows kRows47 = {{5, 14, 23, 33, 44}, {6, 15, 25, 35, 45}, {7, 16, 26, 36, 46}};

struct StoredEvening {
    TempDir home;
    BoxStore store;
    std::shared_ptr<Box<Game>> draws;
    std::shared_ptr<Box<LottoCard>> cards;

    StoredEvening() {
        store.initialise(home.path());
        registerRecordAdapters(store);
        open();
    }
    void open() {
        draws = store.openBox<Game>("numora_games");
        cards = store.openBox<LottoCard>("numora_cards");
    }
    // The program ends and starts again: the boxes are read from their files.
    void restart() {
        store.closeAll();
        open();
    }
    LottoCard& card(int64_t number, const Rows& rows, std::string state = "sold") {
        LottoCard card(number, "A", "", std::move(state), "Loto", false, "Joueur " + std::to_string(number));
        card.numbersList = gridOf(rows);
        cards->put(card.id, card);
        held.push_back(card);
        return held.back();
    }
    Game& draw(int64_t number, const std::string& type, bool reset = true) {
        Game game(number, "Tirage " + std::to_string(number), type, "", false, false, "ready", {}, "", reset);
        draws->put(game.id, game);
        programme.push_back(game);
        return programme.back();
    }
    Game stored(int64_t number) const {
        for (const Game& game : draws->values())
            if (game.number == number) return game;
        throw std::runtime_error("no draw " + std::to_string(number));
    }
    bool marked(const std::string& id) const { return cards->get(id)->winner; }

    std::deque<LottoCard> held;
    std::deque<Game> programme;
};

std::vector<int64_t> numbersOf(const std::vector<SessionWinner>& winners) {
    std::vector<int64_t> numbers;
    for (const SessionWinner& winner : winners) numbers.push_back(winner.cardNumber);
    return numbers;
}

void play(DrawSession& session, std::initializer_list<int64_t> numbers) {
    for (int64_t n : numbers) session.addNumber(n);
}

} // namespace

// The number was stored, then the program ended before its winner was: at opening the
// card is found, recorded and marked, and said once.
TEST(DrawSession, AWinTheProgramDidNotLiveToRecordIsFoundAtOpening) {
    StoredEvening evening;
    const std::string id = evening.card(12, kRows12).id;
    Game& draw = evening.draw(1, "Quine");
    draw.start();
    draw.drawnNumbersList = {1, 10, 20, 30, 40};
    evening.draws->put(draw.id, draw);

    {
        DrawSession session(evening.draws, evening.cards);
        EXPECT_EQ(numbersOf(session.foundAgainAtOpening()), std::vector<int64_t>{12});
        EXPECT_TRUE(session.isWinner(id));
        EXPECT_EQ(evening.stored(1).winner, "12");
        EXPECT_TRUE(evening.marked(id));
        // Found with the last number of the draw: taking it back takes the win back.
        session.undoLastNumber();
        EXPECT_EQ(evening.stored(1).winner, "");
        EXPECT_FALSE(evening.marked(id));
        session.addNumber(40);
    }
    evening.restart();
    DrawSession again(evening.draws, evening.cards);
    EXPECT_TRUE(again.foundAgainAtOpening().empty());
    EXPECT_TRUE(again.isWinner(id));
}

// Draw 2 began on a cleared board; the organiser then unticked its reset in the editor.
// Its board stays its own, and draw 1's numbers make no winner in it.
TEST(DrawSession, EditingTheProgrammeNeverChangesABoardBeingPlayed) {
    StoredEvening evening;
    evening.card(12, kRows12);
    evening.draw(1, "Quine");
    evening.draw(2, "Quine");
    evening.draw(3, "Quine");
    {
        DrawSession session(evening.draws, evening.cards);
        play(session, {1, 10, 20, 30});
        session.nextDraw();
        play(session, {5, 6});
    }
    evening.restart();
    for (const char* edit : {"reset unticked", "draw 1 moved after it", "draw 1 deleted"}) {
        Game second = evening.stored(2);
        if (edit == std::string("reset unticked")) second.resetGame = false;
        evening.draws->put(second.id, second);
        if (edit == std::string("draw 1 moved after it")) {
            Game first = evening.stored(1);
            first.number = 9;
            evening.draws->put(first.id, first);
        }
        if (edit == std::string("draw 1 deleted")) evening.draws->remove(evening.stored(9).id);
        DrawSession session(evening.draws, evening.cards);
        EXPECT_EQ(session.board(), (std::vector<int64_t>{5, 6})) << edit;
        EXPECT_TRUE(session.addNumber(40).newWinners.empty()) << edit;
        session.undoLastNumber();
    }
}

// After the programme, free draws keep their numbers, winners and play in records of
// their own, numbered after the draws before them; a restart comes back to the one
// being played, board and all.
TEST(DrawSession, FreeDrawsAreRecordsOfTheirOwn) {
    StoredEvening evening;
    const std::string id = evening.card(12, kRows12).id;
    evening.draw(1, "Quine");
    {
        DrawSession session(evening.draws, evening.cards);
        play(session, {70, 71});
        session.enterFreeDraw();
        EXPECT_TRUE(session.isFreeDraw());
        EXPECT_EQ(session.drawNumber(), 2);
        EXPECT_TRUE(session.board().empty());
        session.setType("Quine");
        play(session, {1, 10, 20});
        session.nextFreeDraw(false);  // the numbers kept
        EXPECT_EQ(session.drawNumber(), 3);
        play(session, {30});
        EXPECT_EQ(numbersOf(session.addNumber(40).newWinners), std::vector<int64_t>{12});
    }
    EXPECT_EQ(evening.stored(1).drawnNumbersList, (std::vector<int64_t>{70, 71}));
    EXPECT_TRUE(evening.stored(1).done);
    const Game second = evening.stored(2);
    EXPECT_TRUE(second.freeDraw && second.done);
    EXPECT_EQ(second.title, "Tirage 2 (libre)");
    EXPECT_EQ(second.drawnNumbersList, (std::vector<int64_t>{1, 10, 20}));
    const Game third = evening.stored(3);
    EXPECT_TRUE(third.freeDraw && !third.done);
    EXPECT_EQ(third.type, "Quine");
    EXPECT_EQ(third.winner, "12");
    EXPECT_EQ(third.drawnNumbersList, (std::vector<int64_t>{30, 40}));

    evening.restart();
    DrawSession session(evening.draws, evening.cards);
    EXPECT_TRUE(session.isFreeDraw());
    EXPECT_EQ(session.drawNumber(), 3);
    EXPECT_EQ(session.board(), (std::vector<int64_t>{1, 10, 20, 30, 40}));
    EXPECT_TRUE(session.isWinner(id));
    EXPECT_TRUE(session.foundAgainAtOpening().empty());
    EXPECT_TRUE(session.programmeDone());
}

// A free draw with nothing in it leaves no record; the screen opened after the
// programme numbers its free draw after the last one.
TEST(DrawSession, AnEmptyFreeDrawLeavesNoRecord) {
    StoredEvening evening;
    Game& done = evening.draw(4, "Quine");
    done.finish();
    evening.draws->put(done.id, done);
    {
        DrawSession session(evening.draws, evening.cards);
        EXPECT_TRUE(session.isFreeDraw());
        EXPECT_EQ(session.drawNumber(), 5);
        EXPECT_EQ(session.typeText(), "Carton plein");
        session.nextFreeDraw(true);
        EXPECT_EQ(session.drawNumber(), 6);
    }
    EXPECT_EQ(evening.draws->length(), 1u);
}

// A card deleted and its number given to another card, or a number held by two cards:
// the win stays with the card that won.
TEST(DrawSession, WinnersAreCardsNotNumbers) {
    StoredEvening evening;
    const std::string first = evening.card(12, kRows12).id;
    evening.draw(1, "Quine");
    evening.draw(2, "Quine");
    {
        DrawSession session(evening.draws, evening.cards);
        play(session, {1, 10, 20, 30, 40});
        session.nextDraw();
    }
    evening.cards->remove(first);
    const std::string second = evening.card(12, kRows47).id;
    const std::string twin = evening.card(12, kRows12).id;  // same number again, as an import can make
    evening.restart();
    DrawSession session(evening.draws, evening.cards);
    EXPECT_FALSE(evening.marked(second));
    EXPECT_FALSE(session.isWinner(second));
    EXPECT_TRUE(session.wonAnotherDraw(first, 12));
    EXPECT_FALSE(session.wonAnotherDraw(second, 12));
    // The twin wins draw 2 on its own numbers, and only it.
    play(session, {1, 10, 20, 30, 40});
    EXPECT_TRUE(session.isWinner(twin));
    EXPECT_FALSE(session.isWinner(second));
    EXPECT_EQ(evening.stored(2).winningCards, (std::vector<DrawWinner>{{twin, 12}}));
}

// The marks follow the draws: at opening a mark no draw holds goes, a missing one comes.
TEST(DrawSession, MarksAreWorkedOutFromTheDrawsAtOpening) {
    StoredEvening evening;
    LottoCard& stale = evening.card(3, kRows47);
    stale.winner = true;
    evening.cards->put(stale.id, stale);
    const std::string missing = evening.card(12, kRows12).id;
    Game& draw = evening.draw(1, "Quine");
    draw.finish();
    draw.winner = "12";  // written before winners were named: found by number
    evening.draws->put(draw.id, draw);
    DrawSession session(evening.draws, evening.cards);
    EXPECT_FALSE(evening.marked(stale.id));
    EXPECT_TRUE(evening.marked(missing));
    EXPECT_TRUE(session.wonAnotherDraw(missing, 12));
}

// An undo takes back the wins its number made and nothing else: a reset, a mistaken
// number and its undo leave the winners found before.
TEST(DrawSession, AnUndoTakesBackOnlyWhatItsNumberMade) {
    StoredEvening evening;
    const std::string a = evening.card(12, kRows12).id;
    const std::string b = evening.card(47, kRows47).id;
    evening.draw(1, "Quine");
    DrawSession session(evening.draws, evening.cards);
    play(session, {1, 10, 20, 30, 40, 5, 14, 23, 33});
    EXPECT_EQ(numbersOf(session.addNumber(44).newWinners), std::vector<int64_t>{47});
    session.undoLastNumber();
    EXPECT_FALSE(session.isWinner(b));
    EXPECT_FALSE(evening.marked(b));
    EXPECT_TRUE(session.isWinner(a));
    session.reset();
    session.addNumber(88);
    session.undoLastNumber();
    EXPECT_TRUE(session.isWinner(a));
    EXPECT_TRUE(evening.marked(a));
    EXPECT_EQ(evening.stored(1).winner, "12");
}

// A write that fails keeps the step on screen; the draw and the marks go with the next
// write, and nothing is lost once the disk takes writes again.
TEST(DrawSession, AFailedWriteGoesWithTheNextOne) {
    StoredEvening evening;
    const std::string id = evening.card(12, kRows12).id;
    evening.draw(1, "Quine");
    DrawSession session(evening.draws, evening.cards);
    play(session, {1, 10, 20, 30});
    int refused = 0;
    evening.store.setWriteGate([&](const std::string&) {
        if (refused++ == 0) throw std::runtime_error("disque plein");
    });
    const StepResult failed = session.addNumber(40);
    ASSERT_EQ(failed.failures.size(), 1u);
    EXPECT_EQ(failed.failures[0].box, WriteFailure::Box::Draws);
    EXPECT_EQ(numbersOf(failed.newWinners), std::vector<int64_t>{12});
    EXPECT_TRUE(session.hasUnwrittenChanges());
    EXPECT_EQ(evening.stored(1).drawnNumbersList.size(), 4u);
    EXPECT_FALSE(evening.marked(id));

    EXPECT_TRUE(session.addNumber(50).failures.empty());
    EXPECT_FALSE(session.hasUnwrittenChanges());
    EXPECT_EQ(evening.stored(1).drawnNumbersList, (std::vector<int64_t>{1, 10, 20, 30, 40, 50}));
    EXPECT_EQ(evening.stored(1).winner, "12");
    EXPECT_TRUE(evening.marked(id));
}

// A number and the wins it made are one write: the program ending right after it leaves
// both, and the marks come back from the draw at the next opening.
TEST(DrawSession, ANumberAndItsWinsAreOneWrite) {
    StoredEvening evening;
    const std::string id = evening.card(12, kRows12).id;
    evening.draw(1, "Quine");
    {
        DrawSession session(evening.draws, evening.cards);
        play(session, {1, 10, 20, 30});
        int writes = 0;
        evening.store.setWriteGate([&](const std::string&) {
            if (++writes > 1) throw std::runtime_error("the process ended");
        });
        session.addNumber(40);
        evening.store.setWriteGate({});
    }
    EXPECT_EQ(evening.stored(1).winner, "12");
    EXPECT_FALSE(evening.marked(id));
    evening.restart();
    DrawSession session(evening.draws, evening.cards);
    EXPECT_TRUE(evening.marked(id));
    EXPECT_TRUE(session.foundAgainAtOpening().empty());
}


// The cards box could not be read at opening and was repaired: the winners the draw
// already lists are known again before the next number, which announces nobody twice.
TEST(DrawSession, WinnersStayKnownAfterTheCardsBoxIsRepaired) {
    StoredEvening evening;
    const std::string id = evening.card(12, kRows12).id;
    Game& draw = evening.draw(1, "Quine");
    draw.start();
    draw.drawnNumbersList = {1, 10, 20, 30, 40};
    draw.winner = "12";  // written before winners were named by card
    evening.draws->put(draw.id, draw);
    DrawSession session(evening.draws, nullptr);
    EXPECT_TRUE(session.addNumber(50).newWinners.empty()) << "without cards nobody wins";
    EXPECT_TRUE(session.setCards(evening.cards).empty());
    EXPECT_TRUE(session.isWinner(id));
    EXPECT_TRUE(session.addNumber(60).newWinners.empty());
    EXPECT_EQ(evening.stored(1).winner, "12");
    EXPECT_TRUE(evening.marked(id));
}

namespace {

// Three cards whose first row each completes with 40, so that 40 makes them win together.
Rows tiedRows(int64_t i) { return {{i, 10 + i, 20 + i, 30 + i, 40}, {5, 15, 25, 35, 45}, {6, 16, 26, 36, 46}}; }

// Pearson's statistic of the counts against equal shares.
double chiSquare(const std::vector<int>& counts) {
    double total = 0;
    for (int c : counts) total += c;
    const double expected = total / double(counts.size());
    double sum = 0;
    for (int c : counts) sum += (c - expected) * (c - expected) / expected;
    return sum;
}

} // namespace

// The lot goes to each tied card as often as to the others, stands once drawn, and goes
// with the number that made them win.
TEST(DrawSession, TheLotAmongTiedCardsIsFairAndGoesWithItsNumber) {
    StoredEvening evening;
    std::vector<std::string> ids;
    for (int64_t i = 1; i <= 3; ++i) ids.push_back(evening.card(10 + i, tiedRows(i)).id);
    evening.draw(1, "Quine");
    DrawSession session(evening.draws, evening.cards, makeSeededDraw(20261217));
    play(session, {1, 11, 21, 31, 2, 12, 22, 32, 3, 13, 23, 33});
    EXPECT_TRUE(session.tiedOnLastNumber().empty());
    session.addNumber(40);
    std::vector<int64_t> tied = numbersOf(session.tiedOnLastNumber());
    std::sort(tied.begin(), tied.end());  // in the order of the cards box
    ASSERT_EQ(tied, (std::vector<int64_t>{11, 12, 13}));
    const SessionWinner first = session.tiedOnLastNumber()[0];
    EXPECT_EQ(first.buyer, "Joueur " + std::to_string(first.cardNumber));

    const int rounds = 3000;
    std::vector<int> chosen(3);
    for (int round = 0; round < rounds; ++round) {
        const TieBreakResult lot = session.breakTie();
        ASSERT_TRUE(lot.drawn);
        ASSERT_TRUE(lot.failures.empty());
        EXPECT_EQ(lot.number, 40);
        chosen[size_t(std::find(ids.begin(), ids.end(), lot.chosen.cardId) - ids.begin())] += 1;
        // Drawn once, it stands: no second lot until the answer suits.
        EXPECT_FALSE(session.breakTie().drawn);
        EXPECT_TRUE(session.tiedOnLastNumber().empty());
        ASSERT_EQ(evening.stored(1).tieBreaks.size(), 1u);
        EXPECT_EQ(evening.stored(1).tieBreaks[0].chosen.cardId, lot.chosen.cardId);
        session.undoLastNumber();
        EXPECT_TRUE(evening.stored(1).tieBreaks.empty());
        session.addNumber(40);
    }
    // Two degrees of freedom: above 13.82 once in a thousand fair runs.
    EXPECT_LT(chiSquare(chosen), 13.82) << chosen[0] << " " << chosen[1] << " " << chosen[2];
}

TEST(DrawSession, TheLotSurvivesARestartAndAResetButNotTheUndoOfItsNumber) {
    StoredEvening evening;
    for (int64_t i = 1; i <= 2; ++i) evening.card(10 + i, tiedRows(i));
    evening.draw(1, "Quine");
    std::string chosen;
    {
        DrawSession session(evening.draws, evening.cards);
        play(session, {1, 11, 21, 31, 2, 12, 22, 32, 40});
        chosen = session.breakTie().chosen.cardId;
    }
    evening.restart();
    {
        DrawSession again(evening.draws, evening.cards);
        ASSERT_NE(again.tieBreakOnLastNumber(), nullptr);
        EXPECT_EQ(again.tieBreakOnLastNumber()->chosen.cardId, chosen);
        EXPECT_EQ(again.tieBreakOnLastNumber()->tied.size(), 2u);
        EXPECT_FALSE(again.breakTie().drawn);
        // A later number leaves the lot in the record; its undo does not touch it.
        again.addNumber(50);
        EXPECT_EQ(again.tieBreakOnLastNumber(), nullptr);
        again.undoLastNumber();
        EXPECT_EQ(evening.stored(1).tieBreaks.size(), 1u);
        again.reset();
        EXPECT_EQ(evening.stored(1).tieBreaks.size(), 1u);
    }
    evening.restart();
    DrawSession third(evening.draws, evening.cards);
    EXPECT_EQ(evening.stored(1).tieBreaks.size(), 1u);
    EXPECT_TRUE(third.tiedOnLastNumber().empty());
}

// A number drawn at random is one not out, each as likely as the others, and is taken
// as a typed one.
TEST(DrawSession, ANumberDrawnAtRandomIsFairAmongThoseNotOut) {
    DrawSession session(nullptr, nullptr, makeSeededDraw(7));
    for (int64_t n = 1; n <= 30; ++n) session.addNumber(n);
    const int rounds = 6000;
    std::vector<int> counts(60);
    for (int round = 0; round < rounds; ++round) {
        const StepResult step = session.drawRandomNumber();
        ASSERT_TRUE(step.accepted);
        ASSERT_GT(step.number, 30);
        ASSERT_EQ(session.board().back(), step.number);
        counts[size_t(step.number - 31)] += 1;
        session.undoLastNumber();
    }
    // 59 degrees of freedom: above 98.4 once in a thousand fair runs.
    EXPECT_LT(chiSquare(counts), 98.4);

    for (int64_t n = 31; n <= 90; ++n) session.addNumber(n);
    const StepResult none = session.drawRandomNumber();
    EXPECT_FALSE(none.accepted);
    EXPECT_EQ(session.board().size(), 90u);
}

// "Double Quine" chosen in the edit dialog for a draw the programme made a "Quine": the
// hall plays it as a double quine at every opening, and the draw's own type stays.
TEST(DrawSession, TheTypeTheDrawIsPlayedWithComesBackAtEveryOpening) {
    StoredEvening evening;
    const std::string id = evening.card(12, kRows12).id;
    evening.draw(1, "Quine");
    {
        DrawSession session(evening.draws, evening.cards);
        session.setType("Double Quine");
        EXPECT_TRUE(session.addNumber(1).newWinners.empty());
        play(session, {10, 20, 30, 40});
        EXPECT_FALSE(session.isWinner(id)) << "one row is no double quine";
    }
    EXPECT_EQ(evening.stored(1).type, "Quine");
    EXPECT_EQ(evening.stored(1).playedType(), "Double Quine");
    evening.restart();
    {
        DrawSession session(evening.draws, evening.cards);
        EXPECT_EQ(session.typeText(), "Double Quine");
        EXPECT_TRUE(session.foundAgainAtOpening().empty()) << "no false winner at opening";
        EXPECT_FALSE(evening.marked(id));
        session.reset();
        EXPECT_EQ(session.typeText(), "Double Quine") << "a reset keeps the type played";
        // Back to the programme's own type: nothing of its own is kept.
        session.setType("Quine");
    }
    EXPECT_FALSE(evening.stored(1).play.playedType.has_value());
}

// A free draw's type is kept once chosen, before its first number: a restart plays it so.
TEST(DrawSession, AFreeDrawsTypeIsKeptOnceChosen) {
    StoredEvening evening;
    {
        DrawSession session(evening.draws, evening.cards);
        ASSERT_TRUE(session.isFreeDraw());
        session.setType("Quine");
        session.edit(4, "Quine", "Jambon");
    }
    evening.restart();
    DrawSession session(evening.draws, evening.cards);
    EXPECT_TRUE(session.isFreeDraw());
    EXPECT_EQ(session.typeText(), "Quine");
    EXPECT_EQ(session.drawNumber(), 4);
    EXPECT_EQ(session.prizeText(), "Jambon");
}

// A lot belongs to its number's place in the draw: the same number out again after a
// reset ties two new cards and gets a lot of its own, and an undo then leaves the first.
TEST(DrawSession, ALotBelongsToItsNumbersPlaceInTheDraw) {
    StoredEvening evening;
    for (int64_t i = 1; i <= 4; ++i) evening.card(10 + i, tiedRows(i));
    evening.draw(1, "Quine");
    DrawSession session(evening.draws, evening.cards, makeSeededDraw(41));
    play(session, {1, 11, 21, 31, 2, 12, 22, 32, 40});
    ASSERT_TRUE(session.breakTie().drawn);
    session.reset();
    play(session, {3, 13, 23, 33, 4, 14, 24, 34});
    session.addNumber(40);
    std::vector<int64_t> tied = numbersOf(session.tiedOnLastNumber());
    std::sort(tied.begin(), tied.end());
    EXPECT_EQ(tied, (std::vector<int64_t>{13, 14})) << "the new tie is offered its lot";
    ASSERT_TRUE(session.breakTie().drawn);
    EXPECT_EQ(evening.stored(1).tieBreaks.size(), 2u);
    session.undoLastNumber();
    ASSERT_EQ(evening.stored(1).tieBreaks.size(), 1u) << "the earlier lot stays";
    const TieBreak kept = evening.stored(1).tieBreaks[0];
    EXPECT_EQ(kept.tied.size(), 2u);
    EXPECT_TRUE(kept.tied[0].cardNumber == 11 || kept.tied[0].cardNumber == 12);
}

// A draw written before winners were named by card lists a number two cards hold: the
// win goes to the sold card the draw marked, not to the first card holding the number.
TEST(DrawSession, AnOlderRecordsWinnerIsTheSoldCardMarkedWinner) {
    StoredEvening evening;
    const std::string unsold = evening.card(12, kRows47, "printed").id;
    LottoCard& sold = evening.card(12, kRows12);
    sold.winner = true;
    evening.cards->put(sold.id, sold);
    Game& draw = evening.draw(1, "Quine");
    draw.finish();
    draw.winner = "12";
    evening.draws->put(draw.id, draw);
    evening.draw(2, "Quine");
    DrawSession session(evening.draws, evening.cards);
    EXPECT_TRUE(session.wonAnotherDraw(sold.id, 12));
    EXPECT_TRUE(evening.marked(sold.id));
    EXPECT_FALSE(evening.marked(unsold));
    EXPECT_FALSE(session.wonAnotherDraw(unsold, 12));
}

// A card sold once the board had its first number waits for the next board that starts
// empty: draw 2 keeps draw 1's numbers and is the same board; draw 3 starts anew.
TEST(DrawSession, ACardSoldDuringABoardPlaysFromTheNextOne) {
    StoredEvening evening;
    Game& first = evening.draw(1, "Quine");
    evening.draw(2, "Double Quine", false);
    evening.draw(3, "Quine");
    std::string late;
    {
        DrawSession session(evening.draws, evening.cards);
        play(session, {1, 10, 20, 30, 40});
        LottoCard& card = evening.card(12, kRows12);
        card.soldDuringDraw = first.id;
        evening.cards->put(card.id, card);
        late = card.id;
        EXPECT_FALSE(session.playsThisBoard(card));
        EXPECT_EQ(session.nextBoardNumber(), 3);
        EXPECT_TRUE(session.addNumber(50).newWinners.empty()) << "its completed row was called before its sale";
    }
    evening.restart();
    {
        DrawSession session(evening.draws, evening.cards);
        EXPECT_TRUE(session.foundAgainAtOpening().empty()) << "nor at opening";
        session.nextDraw();
        play(session, {2, 11, 21, 31, 41});
        EXPECT_FALSE(session.isWinner(late)) << "draw 2 keeps the same board";
        session.nextDraw();
        EXPECT_TRUE(session.board().empty());
        play(session, {1, 10, 20, 30});
        EXPECT_EQ(numbersOf(session.addNumber(40).newWinners), std::vector<int64_t>{12});
    }
}
