/*
 * Tests the pricing of card bundles. cheapestPricing picks formulas whose card counts sum exactly
 * to the requested number at the lowest total, and pricingText renders the result. shareTotal
 * splits a total in cents over the cards. readFormula checks typed input, readFormulaList and
 * formulaListEntries convert the stored list, and putFormula edits it. Each table row carries a
 * label that is printed when it fails.
 */
#include "core/price_formulas.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace numora;

namespace {

// One card for 300 cents, three for 800, six for 1500, kept in card-count order as the stored list
// is.
const std::vector<PriceFormula> kHall = {{1, 300}, {3, 800}, {6, 1500}};

} // namespace

TEST(PriceFormulas, TheCheapestCombinationMakesExactlyTheCount) {
    struct Case {
        const char* what;
        std::vector<PriceFormula> formulas;
        int cards;
        std::optional<Cents> total;
        const char* text;
    };
    // Four cards cost 3 + 1 = 800 + 300 = 1100, below four singles at 1200. The text lists the
    // larger formula first and merges repeats as "2 ×", with "carton" singular for one card. No
    // pricing exists when no combination reaches the count exactly: 4 from 3s and 6s, an empty
    // list, or a count of zero.
    const Case cases[] = {
        {"one card", kHall, 1, 300, "1 carton : 3,00 € — total 3,00 €"},
        {"the issue's four cards", kHall, 4, 1100, "3 cartons : 8,00 € ; 1 carton : 3,00 € — total 11,00 €"},
        {"a series", kHall, 6, 1500, "6 cartons : 15,00 € — total 15,00 €"},
        {"a formula twice", kHall, 9, 2300, "6 cartons : 15,00 € ; 3 cartons : 8,00 € — total 23,00 €"},
        {"two of the same", kHall, 12, 3000, "2 × 6 cartons : 30,00 € — total 30,00 €"},
        // The best value per card (4 for 9 €) taken first would leave 2 single cards:
        // 15 €. Two of 3 make 14 €.
        {"greedy by value is wrong", {{1, 300}, {3, 700}, {4, 900}}, 6, 1400, "2 × 3 cartons : 14,00 € — total 14,00 €"},
        // The largest formula first would give 5 + 1 + 1 + 1 = 15 €; 4 + 4 make 12 €.
        {"greedy by size is wrong", {{1, 300}, {4, 600}, {5, 600}}, 8, 1200, "2 × 4 cartons : 12,00 € — total 12,00 €"},
        {"no single-card formula", {{3, 800}, {6, 1500}}, 4, std::nullopt, ""},
        {"no formula at all", {}, 2, std::nullopt, ""},
        {"a count of nothing", kHall, 0, std::nullopt, ""},
        {"a free formula", {{1, 0}, {2, 100}}, 2, 0, "2 × 1 carton : 0,00 € — total 0,00 €"},
    };
    // Apart from the expected total, each row recomputes cards and cents from the uses. A pricing
    // whose parts do not add up to its own totals fails even when the total looks right.
    for (const Case& c : cases) {
        const auto pricing = cheapestPricing(c.formulas, c.cards);
        ASSERT_EQ(pricing.has_value(), c.total.has_value()) << c.what;
        if (!pricing) continue;
        EXPECT_EQ(pricing->total, *c.total) << c.what;
        EXPECT_EQ(pricing->cards, c.cards) << c.what;
        EXPECT_EQ(pricingText(*pricing), c.text) << c.what;
        int cards = 0;
        Cents sum = 0;
        for (const FormulaUse& use : pricing->uses) {
            cards += use.formula.cards * use.times;
            sum += use.formula.price * use.times;
        }
        EXPECT_EQ(cards, c.cards) << c.what;
        EXPECT_EQ(sum, pricing->total) << c.what;
    }
}

TEST(PriceFormulas, ATotalIsSharedToTheCentAndAddsUpExactly) {
    // Each share is the floor of total over cards, and the remainder goes one cent at a time to
    // the leading shares. 800 / 3 is 266 rest 2, giving 267, 267, 266. 1 / 3 gives 1, 0, 0. -5 / 2
    // floors to -3 rest 1, giving -2, -3.
    struct Case { Cents total; std::size_t cards; std::vector<Cents> shares; } cases[] = {
        {800, 3, {267, 267, 266}}, {1100, 4, {275, 275, 275, 275}}, {1, 3, {1, 0, 0}}, {0, 2, {0, 0}},
        {1500, 6, {250, 250, 250, 250, 250, 250}}, {1000, 0, {}}, {-5, 2, {-2, -3}}};
    for (const auto& c : cases) {
        const std::vector<Cents> shares = shareTotal(c.total, c.cards);
        EXPECT_EQ(shares, c.shares) << c.total << " / " << c.cards;
        // With zero cards the list is empty, so there is no sum to compare.
        if (c.cards) {
            EXPECT_EQ(std::accumulate(shares.begin(), shares.end(), Cents(0)), c.total);
        }
    }
    // 7777 × 12 = 93324 leaves 6675 cents to hand out, and the shares must still add up to 99999.
    const std::vector<Cents> many = shareTotal(99999, 7777);
    EXPECT_EQ(std::accumulate(many.begin(), many.end(), Cents(0)), 99999);
}

TEST(PriceFormulas, TypedFormulasAreCheckedAndTheStoredListReadsBack) {
    // The card count is trimmed of spaces and must be a whole number from 1 to 1000. The price is
    // read to the cent, so "15.50" gives 1550. Every refused row yields no formula and its own
    // message.
    struct Case { const char* cards; const char* price; std::optional<PriceFormula> formula; const char* problem; } cases[] = {
        {"3", "8", PriceFormula{3, 800}, ""},
        {" 6 ", "15.50", PriceFormula{6, 1550}, ""},
        {"1", "0", PriceFormula{1, 0}, ""},
        {"0", "3", std::nullopt, "Une formule compte au moins 1 carton : saisissez un nombre entier de cartons."},
        {"-2", "3", std::nullopt, "Une formule compte au moins 1 carton : saisissez un nombre entier de cartons."},
        {"2.5", "3", std::nullopt, "Une formule compte au moins 1 carton : saisissez un nombre entier de cartons."},
        {"", "3", std::nullopt, "Une formule compte au moins 1 carton : saisissez un nombre entier de cartons."},
        {"1001", "3", std::nullopt, "Une formule compte au plus 1000 cartons."},
        {"3", "-1", std::nullopt, "Le prix d'une formule ne peut pas être négatif."},
        {"3", "", std::nullopt, "Saisissez le prix de la formule, par exemple 8.00."},
        {"3", "huit", std::nullopt, "Saisissez le prix de la formule, par exemple 8.00."},
    };
    for (const auto& c : cases) {
        const FormulaReading reading = readFormula(c.cards, c.price);
        EXPECT_EQ(reading.formula, c.formula) << c.cards << " / " << c.price;
        EXPECT_EQ(reading.problem, c.problem) << c.cards << " / " << c.price;
    }
    // 2.666 is kept as 267 cents, and the reading flags that it was rounded.
    EXPECT_TRUE(readFormula("3", "2.666").rounded);
    EXPECT_EQ(readFormula("3", "2.666").formula, (PriceFormula{3, 267}));

    // By number of cards; a damaged entry is left out, a repeated count keeps the last.
    EXPECT_EQ(readFormulaList({"6=15.00", "1=3.00", "x", "3=9.00", "0=1.00", "3=8.00", "2"}),
              (std::vector<PriceFormula>{{1, 300}, {3, 800}, {6, 1500}}));
    // Entries are "count=price" with two decimals, in card-count order, and they read back to the
    // same list.
    EXPECT_EQ(formulaListEntries(kHall), (std::vector<std::string>{"1=3.00", "3=8.00", "6=15.00"}));
    EXPECT_EQ(readFormulaList(formulaListEntries(kHall)), kHall);

    std::vector<PriceFormula> formulas = kHall;
    // A formula with a card count already present replaces it: 3 cards go from 800 to 750. A new
    // count is inserted in order: 2 cards lands between 1 and 3.
    putFormula(formulas, {3, 750});
    putFormula(formulas, {2, 550});
    EXPECT_EQ(formulas, (std::vector<PriceFormula>{{1, 300}, {2, 550}, {3, 750}, {6, 1500}}));
}
