/*
 * Checks how complete rows on a card grid are counted against a set of drawn numbers and how the
 * three rule names map to a WinningRule. It also checks that the precomputed CardRows gives the
 * same answers as the grid functions, on random and on malformed grids.
 */
#include "core/winning_rule.h"

#include "core/card_grid.h"

#include <gtest/gtest.h>

#include <random>

using namespace numora;

namespace {

// Rows: 1 10 20 30 40 / 2 11 21 31 41 / 3 12 22 32 42.
const Grid kCard = {{1, 10, 20, 30, 40, 0, 0, 0, 0},
                    {2, 11, 21, 31, 41, 0, 0, 0, 0},
                    {3, 12, 22, 32, 42, 0, 0, 0, 0}};

DrawnSet drawn(std::initializer_list<int64_t> numbers) {
    const std::vector<int64_t> list(numbers);
    return DrawnSet(list);
}

} // namespace

TEST(WinningRule, RowsAndTypes) {
    const DrawnSet none;
    // oneRow holds the first row plus two numbers of the second, so it counts exactly one row;
    // twoRows adds a single number of the third row.
    const DrawnSet oneRow = drawn({1, 10, 20, 30, 40, 2, 11});
    const DrawnSet twoRows = drawn({1, 10, 20, 30, 40, 2, 11, 21, 31, 41, 3});
    const DrawnSet full = drawn({1, 10, 20, 30, 40, 2, 11, 21, 31, 41, 3, 12, 22, 32, 42});
    const struct { const DrawnSet* drawn; int rows; bool quine, doubleQuine, full; } cases[] = {
        {&none, 0, false, false, false},
        {&oneRow, 1, true, false, false},
        {&twoRows, 2, true, true, false},
        {&full, 3, true, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(countCompleteRows(kCard, *c.drawn), c.rows);
        EXPECT_EQ(cardWins(kCard, *c.drawn, winningRuleOf("Quine")), c.quine) << c.rows;
        EXPECT_EQ(cardWins(kCard, *c.drawn, winningRuleOf("Double Quine")), c.doubleQuine) << c.rows;
        EXPECT_EQ(cardWins(kCard, *c.drawn, winningRuleOf("Carton plein")), c.full) << c.rows;
        // Rule names must match exactly, case included, and WinningRule::None never wins, even on
        // a full card.
        for (const char* other : {"", "quine", "Autre", "Ligne", "Carton Plein"}) {
            EXPECT_EQ(winningRuleOf(other), WinningRule::None) << other;
            EXPECT_FALSE(cardWins(kCard, *c.drawn, winningRuleOf(other))) << other;
        }
    }
}

TEST(WinningRule, ARowWithoutNumbersNeverCompletes) {
    // A row of zeros and an empty row stay incomplete whatever is drawn, so only the first row can
    // ever count.
    const Grid blankRows = {{1, 10, 20, 30, 40, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0}, {}};
    EXPECT_EQ(countCompleteRows(blankRows, drawn({5})), 0);
    EXPECT_EQ(countCompleteRows(blankRows, drawn({1, 10, 20, 30, 40})), 1);
    EXPECT_FALSE(cardWins(Grid{}, drawn({1, 2, 3}), WinningRule::OneRow));
}

TEST(WinningRule, DrawnSetIgnoresNumbersOffTheBoard) {
    // Only 1 to 90 are kept: 0, 91 and -4 are dropped, which leaves 1 and 90.
    DrawnSet set(std::vector<int64_t>{0, 1, 90, 91, -4});
    EXPECT_EQ(set.size(), 2u);
    EXPECT_FALSE(set.contains(0));
    EXPECT_FALSE(set.contains(91));
    set.erase(90);
    EXPECT_FALSE(set.contains(90));
    EXPECT_TRUE(set.contains(1));
}

// The rows kept as sets answer exactly as the grid does, odd grids included.
TEST(WinningRule, CardRowsAnswerAsTheGridDoes) {
    std::mt19937 random(7);
    // The odd grids hold an off-board 95, negatives, zeros, short rows and a fourth row.
    std::vector<Grid> grids = {Grid{}, {{1, 10, 20, 30, 40, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0}, {}},
                               {{1, 95, 0}, {2, 3}, {4, 5}, {6, 7}}, {{-3, 4}, {5}, {0}}};
    for (int i = 0; i < 200; ++i) grids.push_back(generateCardNumbers([&](int n) { return int(random() % unsigned(n)); }));
    for (const Grid& grid : grids) {
        const CardRows rows(grid);
        for (int round = 0; round < 20; ++round) {
            DrawnSet drawn;
            // This makes up to 90 draws with repeats, so a set may hold fewer numbers than count.
            const int count = int(random() % 91);
            for (int k = 0; k < count; ++k) drawn.insert(int64_t(random() % 90 + 1));
            ASSERT_EQ(rows.countComplete(drawn), countCompleteRows(grid, drawn));
            for (WinningRule rule : {WinningRule::OneRow, WinningRule::TwoRows, WinningRule::FullCard, WinningRule::None})
                ASSERT_EQ(rows.wins(drawn, rule), cardWins(grid, drawn, rule)) << int(rule);
        }
    }
}
