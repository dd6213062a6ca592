// How a typed price is read and how a form shows it again.
#include "app/shared/price_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace numora;

TEST(PriceText, ReadsFiniteAmountsOfZeroOrMoreWithAPointOrAComma) {
    const struct {
        const char* text;
        std::optional<double> price;
    } cases[] = {
        {"12.5", 12.5},  {"12,50", 12.5}, {" 3 ", 3.0},   {"0", 0.0},     {"-0", 0.0},     {"1e3", 1000.0},
        {"", {}},        {"abc", {}},     {"12a", {}},    {"inf", {}},    {"-inf", {}},    {"nan", {}},
        {"1e400", {}},   {"-1", {}},      {"-0,01", {}},  {"1,2,3", {}},  {"1.2,3", {}},   {"12 €", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(parsePrice(QString::fromUtf8(c.text)), c.price) << c.text;
    EXPECT_FALSE(std::signbit(*parsePrice("-0")));
}

TEST(PriceText, ShowsTheShortestTextThatReadsBackAlwaysWithAPoint) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{0.0, "0.0"}, {12.5, "12.5"}, {2.0, "2.0"}, {100.0, "100.0"}, {1000000.0, "1000000.0"},
                 {0.1 + 0.2, "0.30000000000000004"}, {89.9, "89.9"}};
    for (const auto& c : cases) {
        EXPECT_EQ(decimalText(c.value), c.text) << c.value;
        EXPECT_EQ(parsePrice(decimalText(c.value)), c.value) << c.value;
    }
}
