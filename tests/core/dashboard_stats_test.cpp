#include "core/dashboard_stats.h"
#include "core/money.h"

#include <gtest/gtest.h>

using namespace numora;

namespace {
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
    EXPECT_DOUBLE_EQ(stats.receipts, 12.5);
    EXPECT_DOUBLE_EQ(stats.expenses, 15.5);
    EXPECT_EQ(stats.prizes, 2);
    EXPECT_EQ(stats.validatedPrizes, 1);
    EXPECT_EQ(formatEuros(stats.profit()), "-3.00€");
}

TEST(Money, AmountsAndPercentages) {
    EXPECT_EQ(formatEuros(12.5), "12.50€");
    EXPECT_EQ(formatEuros(0.0), "0.00€");
    EXPECT_EQ(formatEuros(-15.5), "-15.50€");
    EXPECT_EQ(formatEuros(-0.0), "0.00€");
    struct Case { double part, whole; long percent; } cases[] = {
        {2, 3, 67}, {1, 8, 13}, {0, 0, 0}, {1, 3, 33}, {3, 3, 100}};
    for (const auto& c : cases) EXPECT_EQ(roundedPercent(c.part, c.whole), c.percent) << c.part << "/" << c.whole;
}

#include "core/color_text.h"

TEST(ColorText, RoundTripsAndRejectsWhatIsNotHexadecimal) {
    EXPECT_EQ(colorText(0xFF2196F3u), "ff2196f3");
    EXPECT_EQ(colorText(0x0000FF00u), "ff00");
    EXPECT_EQ(parseColorText("ff4caf50"), 0xFF4CAF50u);
    EXPECT_EQ(parseColorText(""), std::nullopt);
    EXPECT_THROW(parseColorText("zz4caf50"), std::invalid_argument);
    EXPECT_THROW(parseColorText("ff4caf50ff"), std::invalid_argument);
}
