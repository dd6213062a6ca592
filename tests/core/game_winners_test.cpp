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
