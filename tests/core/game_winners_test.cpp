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

// A card is known by its identifier; a draw written before winners were named by card
// knows it by its number, and a new card given an old winner's number inherits nothing.
TEST(GameWinners, TheDrawsACardWonAreFoundByItsIdOrInOlderDrawsByItsNumber) {
    Game named(1, "Quine", "Quine", "", true, true, "done", {}, "");
    named.winningCards = {{"old-12", 12}};
    named.winner = "12";
    Game older(2, "Carton plein", "Carton plein", "", true, true, "done", {}, "", true, "12, 30");
    Game none(3, "Double Quine", "Double Quine", "", true, false, "started", {}, "");
    const std::vector<Game> draws{named, older, none};

    const auto numbers = [](const std::vector<const Game*>& won) {
        std::vector<int64_t> out;
        for (const Game* draw : won) out.push_back(draw->number);
        return out;
    };
    EXPECT_EQ(numbers(drawsWonBy(draws, "old-12", 12)), (std::vector<int64_t>{1, 2}));
    EXPECT_EQ(numbers(drawsWonBy(draws, "new-12", 12)), (std::vector<int64_t>{2}));
    EXPECT_EQ(numbers(drawsWonBy(draws, "card-30", 30)), (std::vector<int64_t>{2}));
    EXPECT_TRUE(drawsWonBy(draws, "card-5", 5).empty());
}
