#include "core/game_winners.h"

#include <gtest/gtest.h>

using namespace numora;

TEST(GameWinners, TextGrowsOncePerCardAndShrinksKeepingTheRest) {
    std::string text;
    text = withWinner(text, 12);
    EXPECT_EQ(text, "12");
    text = withWinner(text, 47);
    text = withWinner(text, 12);
    EXPECT_EQ(text, "12, 47");
    EXPECT_EQ(winnerNumbers(text), (std::vector<int64_t>{12, 47}));
    EXPECT_TRUE(listsWinner(text, 47));
    EXPECT_FALSE(listsWinner(text, 4));

    const struct { const char* text; int64_t removed; const char* expected; } cases[] = {
        {"12, 47", 12, "47"},      {"12, 47", 47, "12"},     {"12", 12, ""},
        {"12, 47, 3", 47, "12, 3"}, {"12,47 , x", 47, "12, x"}, {"", 3, ""},
        {"120, 12", 12, "120"},
    };
    for (const auto& c : cases) EXPECT_EQ(withoutWinner(c.text, c.removed), c.expected) << c.text;
    EXPECT_EQ(winnerNumbers("7, abc, 9x, 8"), (std::vector<int64_t>{7, 8}));
}

TEST(GameWinners, EachNumberKeepsTheCardsItMadeWin) {
    std::vector<NumberWins> wins;
    addNumberWins(wins, 40, {12});
    addNumberWins(wins, 8, {});  // a number that made no winner has no entry
    addNumberWins(wins, 33, {3});
    addNumberWins(wins, 40, {47});
    EXPECT_EQ(wins, (std::vector<NumberWins>{{40, {12, 47}}, {33, {3}}}));
    EXPECT_EQ(takeNumberWins(wins, 40), (std::vector<int64_t>{12, 47}));
    EXPECT_TRUE(takeNumberWins(wins, 40).empty());
    EXPECT_EQ(wins, (std::vector<NumberWins>{{33, {3}}}));
}
