#include "core/card_batch.h"
#include "core/card_series.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <set>

using namespace numora;

namespace {

#ifdef NUMORA_SANITIZED_BUILD
constexpr int kPropertySeries = 10'000;
#else
constexpr int kPropertySeries = 100'000;
#endif

DrawFn seededDraw(unsigned seed) {
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine](int n) { return std::uniform_int_distribution<int>(0, n - 1)(*engine); };
}

int64_t low(int c) { return c == 0 ? 1 : 10 * c; }
int64_t high(int c) { return c == 8 ? 90 : 10 * c + 9; }

// The rules, written again here rather than borrowed from the code under test.
void expectValidSeries(const CardSeries& series) {
    std::array<int, 91> seen{};
    for (const Grid& grid : series) {
        ASSERT_EQ(grid.size(), 3u);
        int total = 0;
        for (const auto& row : grid) {
            ASSERT_EQ(row.size(), 9u);
            EXPECT_EQ(std::count_if(row.begin(), row.end(), [](int64_t v) { return v != 0; }), 5);
        }
        for (int c = 0; c < 9; ++c) {
            int inColumn = 0;
            for (const auto& row : grid) {
                const int64_t v = row[static_cast<std::size_t>(c)];
                if (v == 0) continue;
                ASSERT_GE(v, low(c));
                ASSERT_LE(v, high(c));
                ++seen[static_cast<std::size_t>(v)];
                ++inColumn;
            }
            EXPECT_GE(inColumn, 1);
            EXPECT_LE(inColumn, 3);
            total += inColumn;
        }
        EXPECT_EQ(total, 15);
    }
    for (int n = 1; n <= 90; ++n) ASSERT_EQ(seen[static_cast<std::size_t>(n)], 1) << "number " << n;
}

double chiSquare(const std::vector<double>& observed, const std::vector<double>& expected) {
    double sum = 0;
    for (std::size_t i = 0; i < observed.size(); ++i)
        sum += (observed[i] - expected[i]) * (observed[i] - expected[i]) / expected[i];
    return sum;
}

// Upper 0.1 % point of a chi-square with `df` degrees of freedom (Wilson-Hilferty).
double chiSquareLimit(int df) {
    const double z = 3.09, k = df;
    const double t = 1 - 2 / (9 * k) + z * std::sqrt(2 / (9 * k));
    return k * t * t * t;
}

} // namespace

TEST(CardSeries, ManySeriesKeepEveryRuleAndSpreadNumbersEvenly) {
    const DrawFn draw = seededDraw(20261217);
    // For each number, on which of the six cards and on which row it lands; for each
    // column, how many of its numbers each card position holds.
    std::vector<std::array<double, 6>> onCard(91, std::array<double, 6>{});
    std::vector<std::array<double, 3>> onRow(91, std::array<double, 3>{});
    std::array<std::array<double, 6>, 9> share{};
    for (int s = 0; s < kPropertySeries; ++s) {
        const CardSeries series = generateCardSeries(draw);
        expectValidSeries(series);
        if (::testing::Test::HasFatalFailure()) return;
        for (std::size_t k = 0; k < 6; ++k)
            for (std::size_t r = 0; r < 3; ++r)
                for (std::size_t c = 0; c < 9; ++c)
                    if (const int64_t v = series[k][r][c]) {
                        ++onCard[static_cast<std::size_t>(v)][k];
                        ++onRow[static_cast<std::size_t>(v)][r];
                        ++share[c][k];
                    }
    }
    double cardStat = 0, rowStat = 0, shareStat = 0;
    for (int n = 1; n <= 90; ++n) {
        const auto& cards = onCard[static_cast<std::size_t>(n)];
        const auto& rows = onRow[static_cast<std::size_t>(n)];
        cardStat += chiSquare({cards.begin(), cards.end()}, std::vector<double>(6, kPropertySeries / 6.0));
        rowStat += chiSquare({rows.begin(), rows.end()}, std::vector<double>(3, kPropertySeries / 3.0));
    }
    for (int c = 0; c < 9; ++c) {
        const double size = static_cast<double>(high(c) - low(c) + 1);
        shareStat += chiSquare({share[static_cast<std::size_t>(c)].begin(), share[static_cast<std::size_t>(c)].end()},
                               std::vector<double>(6, kPropertySeries * size / 6.0));
    }
    EXPECT_LT(cardStat, chiSquareLimit(90 * 5));
    EXPECT_LT(rowStat, chiSquareLimit(90 * 2));
    EXPECT_LT(shareStat, chiSquareLimit(9 * 5));
}

TEST(CardSeries, SameSeedSameSeries) {
    EXPECT_EQ(generateCardSeries(seededDraw(7)), generateCardSeries(seededDraw(7)));
    EXPECT_NE(generateCardSeries(seededDraw(7)), generateCardSeries(seededDraw(8)));
}

// A generator that drew again until it liked the result would never end with a draw
// that always answers the same; this one draws a fixed number of times whatever it
// is answered.
TEST(CardSeries, EndsAfterABoundedNumberOfDrawsWhateverTheDrawAnswers) {
    struct Case { const char* name; std::function<int(int)> answer; };
    auto turn = std::make_shared<int>(0);
    const Case cases[] = {
        {"always the first", [](int) { return 0; }},
        {"always the last", [](int n) { return n - 1; }},
        {"alternating", [turn](int n) { return (*turn)++ % 2 ? n - 1 : 0; }},
        {"seeded", seededDraw(1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int draws = 0;
        const CardSeries series = generateCardSeries([&](int n) {
            ++draws;
            EXPECT_GE(n, 1);
            EXPECT_LE(n, 126);
            return c.answer(n);
        });
        expectValidSeries(series);
        // 8 to order the columns, 9 shares, at most 19 per card for its rows, 81 to
        // shuffle the columns' numbers, 5 to order the cards.
        EXPECT_LE(draws, 8 + 9 + 6 * 19 + 81 + 5);
    }
}

TEST(CardSeries, CheckRefusesASeriesThatMissesANumber) {
    CardSeries series = generateCardSeries(seededDraw(3));
    EXPECT_NO_THROW(checkCardSeries(series));
    // The second card's first-column number replaced by one of the first card's.
    for (auto& row : series[1])
        if (row[0] != 0) {
            for (const auto& other : series[0])
                if (other[0] != 0) row[0] = other[0];
            break;
        }
    EXPECT_THROW(checkCardSeries(series), std::runtime_error);
}

TEST(CardBatchPlan, SeriesAreNumberedInARowAndContinueTheBatchSeries) {
    std::vector<LottoCard> existing;
    for (int64_t n : {1, 2, 3, 9}) {
        LottoCard card(n, n == 9 ? "2026-A - série 4" : "2026-A", "", "sold", "T", false);
        card.numbersList = generateCardNumbers(seededDraw(static_cast<unsigned>(n)));
        existing.push_back(card);
    }
    const auto cards = planBatch(existing, "2026-A", "Comité", 7, {.series = true, .maxSharedNumbers = std::nullopt}, seededDraw(11));
    ASSERT_EQ(cards.size(), 12u); // 7 rounded up to two series
    // 4 cards exist, so numbering starts at 5; 9 is taken, so the first run of six
    // free numbers is 10 to 15, then 16 to 21.
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(cards[i].number, static_cast<int64_t>(i < 6 ? 10 + i : 16 + (i - 6)));
        EXPECT_EQ(cards[i].batch, i < 6 ? "2026-A - série 5" : "2026-A - série 6");
        EXPECT_EQ(cards[i].state, "new");
        EXPECT_EQ(cards[i].flatNumbersList, flattenNumbersList(cards[i].numbersList));
    }
    for (int s = 0; s < 2; ++s) {
        CardSeries series;
        for (int k = 0; k < 6; ++k) series[static_cast<std::size_t>(k)] = cards[static_cast<std::size_t>(s * 6 + k)].numbersList;
        EXPECT_NO_THROW(checkCardSeries(series));
    }
}

TEST(CardBatchPlan, CapOnSharedNumbersHoldsBetweenEveryTwoCards) {
    // A whole series is drawn again when one of its six cards breaks the cap, so the
    // series take a looser one.
    struct Case { bool series; int cap; };
    for (const Case c : {Case{false, 6}, Case{true, 8}}) {
        const auto cards = planBatch({}, "B", "T", 300, {.series = c.series, .maxSharedNumbers = c.cap}, seededDraw(5));
        ASSERT_EQ(cards.size(), 300u);
        for (std::size_t i = 0; i < cards.size(); ++i)
            for (std::size_t j = i + 1; j < cards.size(); ++j)
                ASSERT_LE(numbersOf(cards[i].numbersList).sharedWith(numbersOf(cards[j].numbersList)),
                          static_cast<std::size_t>(c.cap));
    }
}

TEST(CardBatchPlan, ACapThatCannotBeMetIsSaidAndMakesNothing) {
    // Counting alone: seven cards of 15 numbers out of 90 cannot be disjoint.
    EXPECT_EQ(sharedCapProblem(7, 0),
              "Impossible de respecter au plus 0 numéros communs entre deux cartons pour 7 cartons.");
    EXPECT_EQ(sharedCapProblem(6, 0), std::nullopt);
    EXPECT_EQ(sharedCapProblem(1000, 10), std::nullopt);
    EXPECT_THROW(planBatch({}, "B", "T", 7, {.series = false, .maxSharedNumbers = 0}, seededDraw(1)), std::runtime_error);
    // Allowed by counting, out of reach by drawing: the bounded search gives up.
    try {
        planBatch({}, "B", "T", 1000, {.series = false, .maxSharedNumbers = 3}, seededDraw(1), 20);
        FAIL() << "a cap of 3 over 1000 cards was met";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(),
                     "Impossible de respecter au plus 3 numéros communs entre deux cartons pour 1000 cartons.");
    }
}

TEST(CardBatchPlan, FreeRunSkipsPastTakenNumbers) {
    EXPECT_EQ(nextFreeRun({}, 0, 6), 1);
    EXPECT_EQ(nextFreeRun({1, 2, 3}, 3, 6), 4);
    EXPECT_EQ(nextFreeRun({5, 12}, 0, 6), 6);
    EXPECT_EQ(nextFreeRun({5, 11, 17}, 0, 6), 18);
}

TEST(PrintPages, SeriesStartAPageAndStayTogether) {
    const auto card = [](int64_t n, const char* batch) { return LottoCard(n, batch, "", "new", "T", false); };
    struct Case { const char* name; std::vector<LottoCard> cards; std::vector<std::vector<std::size_t>> pages; };
    const Case cases[] = {
        {"plain cards two to a page", {card(1, "A"), card(2, "A"), card(3, "A")}, {{0, 1}, {2}}},
        {"a series after an odd card starts a new page",
         {card(1, "A"), card(2, "S - série 1"), card(3, "S - série 1"), card(4, "S - série 1"),
          card(5, "S - série 1"), card(6, "S - série 1"), card(7, "S - série 1"), card(8, "A")},
         {{0}, {1, 2}, {3, 4}, {5, 6}, {7}}},
        {"a series selected out of order is gathered",
         {card(2, "S - série 1"), card(9, "A"), card(3, "S - série 1"), card(10, "A")},
         {{0, 2}, {1, 3}}},
        {"two series of one batch stay apart",
         {card(1, "S - série 1"), card(7, "S - série 2"), card(2, "S - série 1")},
         {{0, 2}, {1}}},
        {"a batch text that only looks like a series", {card(1, "S - série x"), card(2, "A")}, {{0, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(printPages(c.cards), c.pages);
    }
}
