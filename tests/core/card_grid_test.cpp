/*
 * Exercises the card grid code: the random generator under seeded, scripted and out-of-range
 * draws, the checks on generated and stored grids with their messages, the flat list, cell text
 * parsing, the next free card number, and the signature set that keeps generated grids unique.
 * ScriptedDraw and recordDraws stand in for the DrawFn the generator takes, so a test can replay
 * an exact run of answers and compare the n asked at each step. expectValidGeneratedGrid restates
 * the shape a generated grid must have: 3 rows of 9 cells, 5 numbers per row, 1 to 3 numbers per
 * column, and 15 distinct numbers, each in its column's range.
 */
#include "core/card_grid.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <stdexcept>
#include <utility>

using namespace numora;

namespace {

// Answers a fixed list of draws and records the n of every call, so a test can
// follow each step of the generator.
struct ScriptedDraw {
    // Only the answer is returned to the generator; the expected n is compared later through
    // expectedAsks.
    std::vector<std::pair<int, int>> script; // (expected n, answer)
    // A test checks that this reaches script.size(), proving that every scripted answer was used.
    std::size_t next = 0;
    std::vector<int> asked;

    // The lambda captures this, so the ScriptedDraw must outlive the generation that calls it.
    DrawFn fn() {
        return [this](int n) {
            asked.push_back(n);
            // Throwing makes a test fail at once if the generator draws more often than scripted.
            if (next >= script.size()) throw std::logic_error("script exhausted");
            return script[next++].second;
        };
    }
    std::vector<int> expectedAsks() const {
        std::vector<int> ns;
        for (const auto& [n, answer] : script) ns.push_back(n);
        return ns;
    }
};

// Records the draws a seeded generator makes for one grid, to replay them later.
std::vector<int> recordDraws(unsigned seed) {
    // A fixed seed makes the answers repeatable, so one grid's draws can be fed back in the same
    // order.
    std::mt19937 engine(seed);
    std::vector<int> answers;
    generateCardNumbers([&](int n) {
        // Each answer lies in 0 to n-1, the only range the generator accepts.
        answers.push_back(std::uniform_int_distribution<int>(0, n - 1)(engine));
        return answers.back();
    });
    return answers;
}

void expectValidGeneratedGrid(const Grid& grid) {
    ASSERT_EQ(grid.size(), 3u);
    std::set<int64_t> seen;
    for (const auto& row : grid) {
        ASSERT_EQ(row.size(), 9u);
        // Zero marks an empty cell, so counting non-zero cells counts the numbers in the row.
        EXPECT_EQ(std::count_if(row.begin(), row.end(), [](int64_t v) { return v != 0; }), 5);
    }
    for (int c = 0; c < 9; ++c) {
        int inColumn = 0;
        for (int r = 0; r < 3; ++r) {
            const int64_t v = grid[r][c];
            if (v == 0) continue;
            ++inColumn;
            EXPECT_GE(v, columnLow(c));
            EXPECT_LE(v, columnHigh(c));
            // The set spans the whole grid, so .second is false for a number already seen in any
            // column.
            EXPECT_TRUE(seen.insert(v).second) << "twice: " << v;
        }
        EXPECT_GE(inColumn, 1);
        EXPECT_LE(inColumn, 3);
    }
    EXPECT_EQ(seen.size(), 15u);
}

} // namespace

// The first column starts at 1 and the last ends at 90, so their pools hold 9 and 11 numbers,
// while the other columns hold 10.
TEST(CardGrid, ColumnRangesPutNinetyInTheLastColumn) {
    EXPECT_EQ(columnLow(0), 1);
    EXPECT_EQ(columnHigh(0), 9);
    EXPECT_EQ(columnLow(4), 40);
    EXPECT_EQ(columnHigh(4), 49);
    EXPECT_EQ(columnLow(8), 80);
    EXPECT_EQ(columnHigh(8), 90);
}

// Over 5000 grids, every number from 1 to 90 should appear, every column should sometimes hold
// three numbers and sometimes list them out of order from top to bottom, and almost every grid
// should differ from the others.
TEST(CardGrid, ManyRandomGridsAreValidAndCoverTheWholeSpread) {
    std::set<int64_t> numbersSeen;
    std::array<bool, 9> columnHadThree{}, columnWentDown{};
    std::set<std::vector<int64_t>> distinct;
    const int grids = 5000;
    for (int i = 0; i < grids; ++i) {
        const Grid grid = generateCardNumbers();
        expectValidGeneratedGrid(grid);
        // An ASSERT inside the helper only leaves the helper, so the loop stops here instead of
        // repeating one failure thousands of times.
        if (HasFatalFailure() || HasNonfatalFailure()) return;
        distinct.insert(flattenNumbersList(grid));
        for (int c = 0; c < 9; ++c) {
            std::vector<int64_t> column;
            for (int r = 0; r < 3; ++r)
                if (grid[r][c] != 0) column.push_back(grid[r][c]);
            numbersSeen.insert(column.begin(), column.end());
            if (column.size() == 3) columnHadThree[c] = true;
            // A column that is not ascending from top to bottom shows that the generator does not
            // always sort a column's numbers.
            if (column.size() >= 2 && !std::is_sorted(column.begin(), column.end())) columnWentDown[c] = true;
        }
    }
    EXPECT_EQ(numbersSeen.size(), 90u) << "every number from 1 to 90 shows up";
    for (int c = 0; c < 9; ++c) {
        EXPECT_TRUE(columnHadThree[c]) << "column " << c;
        EXPECT_TRUE(columnWentDown[c]) << "column " << c;
    }
    EXPECT_GT(distinct.size(), static_cast<std::size_t>(grids - 5)) << "grids are not drawn from a fixed seed";
}

// The first pass takes each column's lowest number (answer 0 from pools of 9, 10 and 11) and puts
// it in row c % 3, giving 1, 30, 60 in row 0, 10, 40, 70 in row 1 and 20, 50, 80 in row 2; the
// second pass then draws a column out of 9, a number from what is left of that column, and a row
// out of 3.
TEST(CardGrid, FollowsTheDrawsStepByStep) {
    ScriptedDraw draw;
    // First pass: the lowest number of each column, rows 0, 1, 2 in turn.
    const int poolSize[9] = {9, 10, 10, 10, 10, 10, 10, 10, 11};
    for (int c = 0; c < 9; ++c) {
        draw.script.push_back({poolSize[c], 0});
        draw.script.push_back({3, c % 3});
    }
    // Second pass.
    draw.script.insert(draw.script.end(), {
        {9, 0}, {8, 0}, {3, 0},         // 2 into a taken cell: dropped, not put back
        {9, 0}, {7, 6}, {3, 2},         // 9 into row 3
        {9, 1}, {9, 0}, {3, 0},         // 11 into row 1
        {9, 2}, {9, 8}, {3, 0},         // 29 into row 1, which is now full
        {9, 2}, {8, 0}, {3, 0}, {3, 1}, // 21: the full row is drawn again
        {9, 8}, {10, 9}, {3, 1},        // 90 into row 2
        {9, 4}, {9, 0}, {3, 0}, {3, 1}, {3, 2}, // 41 into row 3
    });
    // The n values trace the pools: column 0 offers 8 numbers after 1 is placed and 7 once 2 is
    // dropped, so answer 6 gives 9; column 2 offers 21 to 29, so answer 8 gives 29, and then
    // answer 0 of the remaining 8 gives 21.
    const Grid grid = generateCardNumbers(draw.fn());
    // Comparing every n asked checks the pool sizes the generator uses, not only the grid it ends
    // with.
    EXPECT_EQ(draw.asked, draw.expectedAsks());
    EXPECT_EQ(draw.next, draw.script.size());
    const Grid expected = {
        {1, 11, 29, 30, 0, 0, 60, 0, 0},
        {0, 10, 21, 0, 40, 0, 0, 70, 90},
        {9, 0, 20, 0, 41, 50, 0, 0, 80},
    };
    EXPECT_EQ(grid, expected);
}

// The first five columns all go to row 0, filling it with 1 to 40, so the draw of row 0 for 50 is
// answered by drawing again; the redraw still asks for n = 3, so the full row stays among the
// choices.
TEST(CardGrid, FirstPassDrawsTheRowAgainWhenItIsFull) {
    ScriptedDraw draw;
    const int poolSize[9] = {9, 10, 10, 10, 10, 10, 10, 10, 11};
    for (int c = 0; c < 5; ++c) draw.script.insert(draw.script.end(), {{poolSize[c], 0}, {3, 0}});
    draw.script.insert(draw.script.end(), {{10, 0}, {3, 0}, {3, 1}}); // 50: row 1 is full
    draw.script.insert(draw.script.end(), {{10, 0}, {3, 1}, {10, 0}, {3, 1}, {11, 0}, {3, 2}});
    // Second pass: 2 more in row 2, 4 more in row 3.
    draw.script.insert(draw.script.end(), {
        {9, 0}, {8, 0}, {3, 1}, {9, 1}, {9, 0}, {3, 1},
        {9, 2}, {9, 0}, {3, 2}, {9, 3}, {9, 0}, {3, 2}, {9, 4}, {9, 0}, {3, 2}, {9, 5}, {9, 0}, {3, 2},
    });
    const Grid grid = generateCardNumbers(draw.fn());
    EXPECT_EQ(draw.asked, draw.expectedAsks());
    const Grid expected = {
        {1, 10, 20, 30, 40, 0, 0, 0, 0},
        {2, 11, 0, 0, 0, 50, 60, 70, 0},
        {0, 0, 21, 31, 41, 51, 0, 0, 80},
    };
    EXPECT_EQ(grid, expected);
}

// An answer equal to n, one past the last index, and a negative answer both make the generator
// throw out_of_range.
TEST(CardGrid, ADrawOutsideItsRangeIsRefused) {
    EXPECT_THROW(generateCardNumbers([](int n) { return n; }), std::out_of_range);
    EXPECT_THROW(generateCardNumbers([](int) { return -1; }), std::out_of_range);
}

// The messages are compared exactly; the cases show that the per-row count is checked first, in
// row order, then the total of 15, then a row repeated; a grid of two rows or no rows fails on the
// total.
TEST(CardGrid, ChecksReportTheFirstFailureWithItsMessage) {
    const std::vector<int64_t> five = {1, 10, 20, 30, 40, 0, 0, 0, 0};
    const std::vector<int64_t> otherFive = {0, 0, 0, 0, 41, 50, 60, 70, 80};
    const std::vector<int64_t> four = {2, 11, 21, 31, 0, 0, 0, 0, 0};
    struct Case { Grid grid; const char* message; } cases[] = {
        {{five, four, otherFive}, "Erreur : La ligne 2 n'a pas exactement 5 numéros."},
        {{four, five, otherFive}, "Erreur : La ligne 1 n'a pas exactement 5 numéros."},
        {{five, otherFive}, "Erreur : La grille ne contient pas exactement 15 numéros."},
        {{five, otherFive, five}, "Erreur : Deux cartons sont strictement identiques."},
        {{}, "Erreur : La grille ne contient pas exactement 15 numéros."},
    };
    for (const auto& c : cases) {
        try {
            checkGeneratedGrid(c.grid);
            // Reaching this line means nothing was thrown, which is itself a failure.
            ADD_FAILURE() << "accepted; expected " << c.message;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

// Rows are laid end to end, so cell (r, c) lands at index 9r + c: flat[9] is row 1, column 0, and
// flat[26] is row 2, column 8; empty cells stay as zeros, 12 of the 27.
TEST(CardGrid, FlatListIsTheRowsOneAfterTheOther) {
    const Grid grid = {
        {0, 14, 0, 33, 0, 52, 0, 71, 85},
        {5, 0, 27, 0, 46, 0, 63, 0, 88},
        {0, 19, 0, 38, 0, 57, 68, 0, 90},
    };
    const auto flat = flattenNumbersList(grid);
    ASSERT_EQ(flat.size(), 27u);
    EXPECT_EQ(std::count(flat.begin(), flat.end(), 0), 12);
    EXPECT_EQ(flat[1], 14);
    EXPECT_EQ(flat[9], 5);
    EXPECT_EQ(flat[26], 90);
    EXPECT_TRUE(flattenNumbersList({}).empty());
}

// Empty text is valid in any column, even 9; other text must be decimal digits with at most a
// leading +, with no spaces, minus sign, point or hex prefix, and must lie in its column's range;
// text too large to read and columns outside 0 to 8 are refused.
TEST(CardGrid, IsValidNumber) {
    struct Case { int column; const char* text; bool valid; } cases[] = {
        {8, "90", true},  {0, "", true},    {0, "10", false}, {8, "79", false}, {3, "x", false},
        {0, "1", true},   {0, "9", true},   {0, "0", false},  {1, "10", true},  {7, "79", true},
        {8, "80", true},  {8, "91", false}, {3, "3 ", false}, {3, " 35", false}, {3, "+35", true},
        {3, "-35", false}, {3, "+-35", false}, {3, "3.5", false}, {3, "0x23", false},
        {3, "99999999999999999999999", false}, {9, "95", false}, {-1, "5", false}, {9, "", true},
    };
    for (const auto& c : cases) EXPECT_EQ(isValidNumber(c.column, c.text), c.valid) << c.column << " '" << c.text << "'";
}

TEST(CardGrid, ValidateGridNumbersCountsNumbersNotRows) {
    // Rows of 6, 5 and 4 numbers: accepted, as the dialog's checks go no further.
    std::vector<std::string> cells = {
        "1", "10", "20", "30", "40", "50", "", "", "",
        "", "", "21", "31", "41", "", "61", "71", "",
        " 7 ", "", "", "33", "", "52", "62", "", "ab",
    };
    ASSERT_EQ(cells.size(), 27u);
    // " 7 " is 7; "ab" is an empty cell; 7 in column 0 is in range.
    auto grid = validateGridNumbers(cells);
    ASSERT_TRUE(grid.has_value());
    // Unlike isValidNumber, which refuses " 35", validateGridNumbers trims spaces, and it turns
    // unreadable text such as "ab" into an empty cell instead of refusing the grid.
    EXPECT_EQ((*grid)[2][0], 7);
    EXPECT_EQ((*grid)[2][8], 0);
    EXPECT_EQ((*grid)[0], (std::vector<int64_t>{1, 10, 20, 30, 40, 50, 0, 0, 0}));

    auto outOfColumn = cells;
    outOfColumn[26] = "9"; // 16 numbers, but 9 is not a number of the last column
    EXPECT_FALSE(validateGridNumbers(outOfColumn));
    // Clearing one number leaves 14, and writing 85 over "ab" makes 16; both are refused, because
    // the total must be exactly 15.
    auto fourteen = cells;
    fourteen[0] = "";
    EXPECT_FALSE(validateGridNumbers(fourteen));
    auto sixteen = cells;
    sixteen[26] = "85";
    EXPECT_FALSE(validateGridNumbers(sixteen));
    auto duplicate = cells; // the same number twice is not looked for
    duplicate[21] = "";
    duplicate[24] = "";
    // Two cells cleared and 80 written twice in the last column keep the total at 15, so the grid
    // is accepted.
    duplicate[8] = "80";
    duplicate[26] = "80";
    EXPECT_TRUE(validateGridNumbers(duplicate));

    // A list that is not 27 cells long throws invalid_argument instead of returning no grid.
    EXPECT_THROW(validateGridNumbers(std::vector<std::string>(26)), std::invalid_argument);
}

// The search starts at count + 1 and moves up past numbers in used, so numbers below that start,
// or far above it, do not change the result: {1, 2, 4, 5, 6, 9} with count 3 tries 4, 5 and 6,
// then gives 7.
TEST(CardGrid, NextFreeCardNumber) {
    auto range = [](int64_t from, int64_t to) {
        std::set<int64_t> s;
        for (int64_t n = from; n <= to; ++n) s.insert(n);
        return s;
    };
    struct Case { std::set<int64_t> used; std::size_t count; int64_t expected; } cases[] = {
        {{}, 0, 1},
        {range(1, 40), 40, 41},
        {{1, 2, 5}, 3, 4},               // a gap at count + 1 is taken as it is
        {{1, 2, 4, 5, 6, 9}, 3, 7},      // 4 to 6 held: the next free number above
        {{100, 200}, 2, 3},              // imported numbers far away do not matter
        {range(1, 10), 9, 11},           // one card deleted, its number is not reused
    };
    for (const auto& c : cases) EXPECT_EQ(nextFreeCardNumber(c.used, c.count), c.expected) << c.count;

    // At the int64 limit, count top - 1 gives top; if top is taken, no larger number exists and
    // runtime_error is thrown.
    constexpr auto top = std::numeric_limits<int64_t>::max();
    EXPECT_EQ(nextFreeCardNumber({}, top - 1), top);
    EXPECT_THROW(nextFreeCardNumber({top}, top - 1), std::runtime_error);
}

TEST(CardGrid, ABatchContinuesTheNumbering) {
    // 40 cards, then a batch of 10: each card joins the list before the next one.
    std::set<int64_t> used;
    for (int64_t n = 1; n <= 40; ++n) used.insert(n);
    std::vector<int64_t> given;
    for (int i = 0; i < 10; ++i) {
        // Passing used.size() after each insert makes every new number count + 1 here, from 41 up
        // to 50.
        given.push_back(nextFreeCardNumber(used, used.size()));
        used.insert(given.back());
    }
    EXPECT_EQ(given, (std::vector<int64_t>{41, 42, 43, 44, 45, 46, 47, 48, 49, 50}));
}

// The signature depends on which numbers a grid holds, not where they sit, so swapping 1 and 2
// between rows leaves it equal, while changing 80 to 81 does not; insert returns false for a
// signature already held.
TEST(CardGrid, SignaturesCompareTheNumbersNotTheirPlaces) {
    const Grid a = {{1, 10, 20, 30, 40, 0, 0, 0, 0}, {2, 11, 0, 0, 0, 50, 60, 70, 0}, {0, 0, 21, 31, 41, 51, 0, 0, 80}};
    Grid b = a; // same numbers, two of them swapped between rows
    std::swap(b[0][0], b[1][0]);
    Grid c = a;
    c[2][8] = 81;
    GridSignatures taken;
    EXPECT_TRUE(taken.insert(a));
    EXPECT_TRUE(taken.contains(b));
    EXPECT_FALSE(taken.insert(b));
    EXPECT_FALSE(taken.contains(c));
    EXPECT_EQ(taken.size(), 1u);
}

// The replay holds seed 1's draws followed by seed 2's; once known is taken,
// generateUniqueCardNumbers draws that same grid first, finds it taken, and draws again, using up
// the whole list. Draws that only cycle through seed 1's answers keep repeating the known grid, so
// the call given 3 as its last argument ends in runtime_error.
TEST(CardGrid, AGridLikeAKnownOneIsDrawnAgain) {
    const auto first = recordDraws(1);
    const auto second = recordDraws(2);
    std::size_t at = 0;
    std::vector<int> replay = first;
    replay.insert(replay.end(), second.begin(), second.end());
    // at is captured by reference, so setting it back to 0 restarts the replay before each
    // generation.
    const DrawFn draw = [&](int) { return replay.at(at++); };

    GridSignatures taken;
    at = 0;
    const Grid known = generateCardNumbers(draw);
    taken.insert(known);
    at = 0;
    const Grid fresh = generateUniqueCardNumbers(taken, draw);
    EXPECT_EQ(at, replay.size()) << "the first grid was drawn again";
    EXPECT_NE(fresh, known);
    EXPECT_EQ(taken.size(), 2u);
    EXPECT_TRUE(taken.contains(fresh));

    at = 0;
    EXPECT_THROW(generateUniqueCardNumbers(taken, [&](int) { return first.at(at++ % first.size()); }, 3),
                 std::runtime_error);
}

TEST(CardGrid, AThousandUniqueGridsAreAllDifferent) {
    GridSignatures taken;
    for (int i = 0; i < 1000; ++i) expectValidGeneratedGrid(generateUniqueCardNumbers(taken));
    // Each grid is added as it is made, so a size of 1000 shows that none was refused as a repeat.
    EXPECT_EQ(taken.size(), 1000u);
}

// cardGridProblem returns an empty string for a card it accepts and a message otherwise, and
// checkCardGrid throws exactly when that message is not empty. Stored cards may have rows of other
// than 5 numbers, but an empty row, a repeated number, a number outside its column and a row count
// other than 3 are refused.
TEST(CardGrid, EveryStoredCardHasThreeRowsNoneEmptyAndFifteenDistinctNumbersInTheirColumns) {
    const Grid card7 = {{0, 14, 0, 33, 0, 52, 0, 71, 85}, {5, 0, 27, 0, 46, 0, 63, 0, 88}, {0, 19, 0, 38, 0, 57, 68, 0, 90}};
    Grid uneven = card7; // 6, 4 and 5: as a card typed by hand may be
    uneven[0][0] = 1;
    uneven[1][0] = 0;
    Grid emptyRow = {{5, 14, 27, 33, 46, 52, 63, 71, 85}, {0, 19, 20, 38, 0, 57, 68, 0, 90}, {0, 0, 0, 0, 0, 0, 0, 0, 0}};
    Grid emptyMiddle = {{5, 14, 27, 33, 46, 52, 63, 71, 85}, {0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 19, 20, 38, 0, 57, 68, 0, 90}};
    Grid twice = card7;
    twice[1][0] = 0;
    twice[1][1] = 14;
    Grid outside = card7;
    outside[0][1] = 20;
    struct Case { const char* what; Grid grid; std::string problem; } cases[] = {
        {"card 7", card7, ""},
        {"rows of 6, 4 and 5", uneven, ""},
        {"9, 6 and 0", emptyRow, "Erreur : La ligne 3 ne contient aucun numéro."},
        {"9, 0 and 6", emptyMiddle, "Erreur : La ligne 2 ne contient aucun numéro."},
        {"14 twice", twice, "Erreur : Le numéro 14 apparaît deux fois."},
        {"20 in the 10s", outside, "Erreur : Le numéro 20 n'est pas dans sa colonne."},
        {"two rows", Grid(card7.begin(), card7.begin() + 2), "Erreur : La grille doit avoir 3 lignes."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cardGridProblem(c.grid), c.problem) << c.what;
        if (c.problem.empty()) EXPECT_NO_THROW(checkCardGrid(c.grid)) << c.what;
        else EXPECT_THROW(checkCardGrid(c.grid), std::runtime_error) << c.what;
    }
}
