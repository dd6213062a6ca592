#include "core/draw_programme.h"
#include "core/late_sale.h"

#include <gtest/gtest.h>

using namespace numora;

namespace {

Game draw(int64_t number, bool reset, std::vector<int64_t> numbers, bool done = true) {
    const bool started = !numbers.empty();
    return Game(number, "Tirage " + std::to_string(number), "Quine", "", started, done, done ? "done" : "ready",
                std::move(numbers), "", reset);
}

} // namespace

TEST(DrawProgramme, TheFirstDrawNotDoneIsPlayedInNumberOrder) {
    std::vector<Game> games = {draw(3, true, {}, false), draw(1, true, {4}), draw(2, true, {}, false)};
    sortByNumber(games);
    EXPECT_EQ(games[0].number, 1);
    EXPECT_EQ(firstUnfinished(games), std::optional<size_t>(1));
    EXPECT_EQ(firstUnfinished(games, 2), std::optional<size_t>(2));
    EXPECT_EQ(indexOfGame(games, games[2].id), std::optional<size_t>(2));
    EXPECT_FALSE(everyProgrammeDrawDone(games, games[1].id));
    games[2].done = true;
    EXPECT_TRUE(everyProgrammeDrawDone(games, games[1].id));
    EXPECT_FALSE(firstUnfinished(games, 2).has_value());
    // A free draw under way is no draw of the programme.
    games.push_back(draw(4, true, {7}, false));
    games.back().freeDraw = true;
    EXPECT_TRUE(everyProgrammeDrawDone(games, games[1].id));
}

TEST(DrawProgramme, AKeptBoardComesBackFromTheDrawsBeforeIt) {
    const std::vector<Game> games = {draw(1, true, {5, 17}),  draw(2, false, {23}), draw(3, false, {8, 5}),
                                     draw(4, true, {60}),     draw(5, false, {61}, false)};
    const struct { size_t current; std::vector<int64_t> board; } cases[] = {
        {0, {5, 17}}, {1, {5, 17, 23}}, {2, {5, 17, 23, 8}}, {3, {60}}, {4, {60, 61}},
    };
    for (const auto& c : cases) EXPECT_EQ(restoredBoard(games, c.current), c.board) << c.current;

    // No draw before it cleared the board: everything from the first draw.
    const std::vector<Game> keeping = {draw(1, false, {1, 2}), draw(2, false, {3})};
    EXPECT_EQ(restoredBoard(keeping, 1), (std::vector<int64_t>{1, 2, 3}));
    EXPECT_TRUE(restoredBoard(keeping, 7).empty());
}

TEST(DrawProgramme, APlayedDrawsResetAndTakenBackNumbersShapeTheRestoredBoard) {
    std::vector<Game> games = {draw(1, true, {5, 17, 30}), draw(2, false, {23}), draw(3, false, {40}, false)};
    // Draw 2 took back 30 and 17 kept from draw 1, then drew 17 again and 23.
    games[1].drawnNumbersList = {17, 23};
    games[1].play.withdrawnKept = {30, 17};
    EXPECT_EQ(restoredBoard(games, 1), (std::vector<int64_t>{5, 17, 23}));
    EXPECT_EQ(restoredBoard(games, 2), (std::vector<int64_t>{5, 17, 23, 40}));
    // Draw 2 reset while it was played: nothing from before it comes back, though its
    // setting says it keeps the numbers.
    games[1].play = DrawPlay();
    games[1].play.boardCleared = true;
    games[1].drawnNumbersList = {23};
    EXPECT_EQ(restoredBoard(games, 1), std::vector<int64_t>{23});
    EXPECT_EQ(restoredBoard(games, 2), (std::vector<int64_t>{23, 40}));
    EXPECT_FALSE(games[1].resetGame);
}

// Once a draw has begun, the board it started with is its own: deleting the draw before
// it, ticking its reset choice or moving it changes nothing of it.
TEST(DrawProgramme, ADrawThatHasBegunKeepsTheBoardItStartedWith) {
    std::vector<Game> games = {draw(1, true, {5, 17}), draw(2, false, {23}, false)};
    games[1].play.startBoard = std::vector<int64_t>{5, 17};
    std::vector<Game> edited = {games[1]};  // draw 1 deleted
    edited[0].resetGame = true;              // and draw 2's reset choice ticked
    EXPECT_EQ(restoredBoard(games, 1), (std::vector<int64_t>{5, 17, 23}));
    EXPECT_EQ(restoredBoard(edited, 0), (std::vector<int64_t>{5, 17, 23}));
    // A draw not begun yet follows the programme as it stands.
    edited[0].started = false;
    edited[0].drawnNumbersList.clear();
    EXPECT_TRUE(restoredBoard(edited, 0).empty());
}

// The board a sale sees: the draws that make it up, the draw a card sold now plays from,
// and no board under way while the board to be played is still empty.
TEST(DrawProgramme, ABoardUnderWayAndTheNextOneThatStartsEmpty) {
    // Draw 1 done; draw 2 keeps its numbers and is being played; draw 3 keeps them
    // too; draw 4 clears the board.
    std::vector<Game> games = {draw(1, true, {5, 17}), draw(2, false, {23}, false), draw(3, false, {}, false),
                               draw(4, true, {}, false)};
    EXPECT_EQ(drawInPlay(games), std::optional<size_t>(1));
    EXPECT_EQ(boardDraws(games, 1), (std::vector<size_t>{1, 0}));
    EXPECT_EQ(boardDraws(games, 3), std::vector<size_t>{3});
    EXPECT_EQ(nextEmptyBoardNumber(games, 1), 4);
    const std::optional<BoardUnderWay> board = boardUnderWay({games[3], games[0], games[2], games[1]});
    ASSERT_TRUE(board);
    EXPECT_EQ(board->drawId, games[1].id);
    EXPECT_EQ(board->drawNumber, 2);
    EXPECT_EQ(board->nextBoardNumber, 4);

    // No draw after it starts empty: the free draw after the last one.
    EXPECT_EQ(nextEmptyBoardNumber({games[0], games[1], games[2]}, 1), 4);
    // A reset while draw 2 was played starts its board anew.
    games[1].play.boardCleared = true;
    EXPECT_EQ(boardDraws(games, 1), std::vector<size_t>{1});
    // Draw 2 not begun and clearing the board: nothing under way, a card sold plays it.
    games[1] = draw(2, true, {}, false);
    EXPECT_FALSE(boardUnderWay(games).has_value());
    // Every draw done and no free draw under way: the next free draw starts empty.
    for (Game& game : games) game.finish();
    EXPECT_FALSE(drawInPlay(games).has_value());
    EXPECT_FALSE(boardUnderWay(games).has_value());
    // A free draw under way: the next free draw.
    games.push_back(draw(5, true, {9}, false));
    games.back().freeDraw = true;
    EXPECT_EQ(boardUnderWay(games)->nextBoardNumber, 6);
}

TEST(DrawProgramme, TheLateSaleIsSaidInTheDoorsWords) {
    EXPECT_EQ(lateSaleText(3, 4), "Le tirage 3 est en cours : ce carton jouera à partir du tirage 4");
    EXPECT_EQ(lateSaleText(3, 5, 2), "Le tirage 3 est en cours : ces cartons joueront à partir du tirage 5");
}
