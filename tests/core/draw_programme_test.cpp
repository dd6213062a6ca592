#include "core/draw_programme.h"

#include <gtest/gtest.h>

using namespace numora;

namespace {

Game draw(int64_t number, bool reset, std::vector<int64_t> numbers, bool done = true) {
    Game game(number, "Tirage " + std::to_string(number), "Quine", "", !numbers.empty(), done, done ? "done" : "ready",
              std::move(numbers), "", reset);
    return game;
}

} // namespace

TEST(DrawProgramme, TheFirstDrawNotDoneIsPlayedInNumberOrder) {
    std::vector<Game> games = {draw(3, true, {}, false), draw(1, true, {4}), draw(2, true, {}, false)};
    sortByNumber(games);
    EXPECT_EQ(games[0].number, 1);
    EXPECT_EQ(firstUnfinished(games), std::optional<size_t>(1));
    EXPECT_EQ(firstUnfinished(games, 2), std::optional<size_t>(2));
    EXPECT_EQ(indexOfGame(games, games[2].id), std::optional<size_t>(2));
    EXPECT_FALSE(everyDrawDone(games, games[1].id));
    games[2].done = true;
    EXPECT_TRUE(everyDrawDone(games, games[1].id));
    EXPECT_FALSE(firstUnfinished(games, 2).has_value());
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
