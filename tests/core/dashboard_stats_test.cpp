/*
 * Tests the dashboard totals, the money text and rounding helpers, and colour text conversion.
 * Cards come from a helper that varies only state and price; they and the prizes go to
 * computeDashboardStats, and counts and cent totals are checked. Money and colour cases are tables
 * run in loops, each checked case by case.
 */
#include "core/dashboard_stats.h"
#include "core/money.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace numora;

namespace {
// Only the state and the price differ between cards built here; the other constructor arguments
// stay fixed.
LottoCard card(const char* state, std::optional<double> price) {
    LottoCard c(1, "A", "", state, "", false);
    c.price = price;
    return c;
}
} // namespace

TEST(DashboardStats, CountsSoldCardsInBothLanguagesAndIgnoresMissingPrices) {
    const std::vector<LottoCard> cards = {card("sold", 2.5), card("Vendu", 10.0), card("sold", std::nullopt),
                                          card("new", 99.0), card("winner", 50.0)};
    const std::vector<Prize> prizes = {Prize(std::nullopt, "Vélo", "Mairie", 10.0, "", PrizeStatus::validated),
                                       Prize(std::nullopt, "Panier", "Épicerie", 5.5)};
    const auto stats = computeDashboardStats({}, cards, prizes);
    EXPECT_EQ(stats.cards, 5);
    EXPECT_EQ(stats.soldCards, 3);
    // 2.50 from "sold" plus 10.00 from "Vendu" gives 1250 cents; the sold card without a price
    // adds nothing, and "new" and "winner" are not sold.
    EXPECT_EQ(stats.receipts, 1250);
    // Both prizes count, validated or not: 10.00 + 5.50 = 1550 cents.
    EXPECT_EQ(stats.expenses, 1550);
    EXPECT_EQ(stats.prizes, 2);
    EXPECT_EQ(stats.validatedPrizes, 1);
    // 1250 − 1550 = −300 cents.
    EXPECT_EQ(eurosText(stats.profit()), "-3.00€");
}

// Each price counts to the cent before the sum: a unit price of 1.005 stored on two
// cards makes 2.00, as the rows of the report show it, not 2.01.
TEST(DashboardStats, SumsWholeCentsSoNoCentDrifts) {
    const auto stats = computeDashboardStats({}, {card("sold", 1.005), card("sold", 1.005), card("sold", 0.1),
                                                  card("sold", 0.2)}, {});
    // 100 + 100 + 10 + 20 = 230 cents.
    EXPECT_EQ(stats.receipts, 230);
}

TEST(Money, AmountsAndPercentages) {
    struct Text { Cents cents; const char* amount; const char* euros; const char* french; } texts[] = {
        {1250, "12.50", "12.50€", "12,50 €"}, {0, "0.00", "0.00€", "0,00 €"}, {-1550, "-15.50", "-15.50€", "-15,50 €"},
        {5, "0.05", "0.05€", "0,05 €"}, {-5, "-0.05", "-0.05€", "-0,05 €"}, {123456789, "1234567.89", "1234567.89€", "1234567,89 €"}};
    for (const auto& t : texts) {
        EXPECT_EQ(amountText(t.cents), t.amount);
        EXPECT_EQ(eurosText(t.cents), t.euros);
        EXPECT_EQ(frenchEurosText(t.cents), t.french);
    }
    // Edge rows: −0.0 gives 0, 1e300 stops at 1e17 cents, and NaN gives 0.
    struct Round { double euros; Cents cents; } rounds[] = {
        {2.5, 250}, {0.1 + 0.2, 30}, {-0.0, 0}, {-2.5, -250}, {1e300, Cents(1e17)}, {std::nan(""), 0}};
    for (const auto& r : rounds) EXPECT_EQ(toCents(r.euros), r.cents) << r.euros;
    for (const Cents cents : {Cents(0), Cents(1), Cents(267), Cents(99999999999)}) EXPECT_EQ(toCents(toEuros(cents)), cents);
    // Halves round up: 2/3 is 66.67, so 67; 1/8 is 12.5, so 13; 0/0 gives 0.
    struct Case { double part, whole; long percent; } cases[] = {
        {2, 3, 67}, {1, 8, 13}, {0, 0, 0}, {1, 3, 33}, {3, 3, 100}};
    for (const auto& c : cases) EXPECT_EQ(roundedPercent(c.part, c.whole), c.percent) << c.part << "/" << c.whole;
}

#include "core/color_text.h"

TEST(ColorText, RoundTripsAndRejectsWhatIsNotHexadecimal) {
    EXPECT_EQ(colorText(0xFF2196F3u), "ff2196f3");
    // Leading zeros are dropped from the text.
    EXPECT_EQ(colorText(0x0000FF00u), "ff00");
    EXPECT_EQ(parseColorText("ff4caf50"), 0xFF4CAF50u);
    // Empty text gives no colour instead of throwing.
    EXPECT_EQ(parseColorText(""), std::nullopt);
    EXPECT_THROW(parseColorText("zz4caf50"), std::invalid_argument);
    // Ten digits are too many for a 32-bit colour.
    EXPECT_THROW(parseColorText("ff4caf50ff"), std::invalid_argument);
}
