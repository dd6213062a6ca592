#include "core/game_winners.h"

#include <gtest/gtest.h>

using namespace numora;

TEST(GameWinners, TextListsEachCardNumberOnceInTheOrderFound) {
    EXPECT_EQ(winnerText({}), "");
    EXPECT_EQ(winnerText({{"a", 12}, {"b", 47}}), "12, 47");
    // Two cards holding one number (an import can make them) are one number in the text.
    EXPECT_EQ(winnerText({{"a", 12}, {"b", 47}, {"c", 12}}), "12, 47");
    EXPECT_EQ(winnerNumbers(winnerText({{"a", 3}, {"", 9}})), (std::vector<int64_t>{3, 9}));
}

TEST(GameWinners, NumbersReadFromATextPassOverWhatIsNoNumber) {
    EXPECT_EQ(winnerNumbers("7, abc, 9x, 8"), (std::vector<int64_t>{7, 8}));
    EXPECT_EQ(winnerNumbers(" 12 ,47,, "), (std::vector<int64_t>{12, 47}));
    EXPECT_TRUE(winnerNumbers("").empty());
}
