#include "core/price_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

using namespace numora;

TEST(PriceText, ShortestTextKeepsOneDecimal) {
    EXPECT_EQ(shortestDecimalText(1.0), "1.0");
    EXPECT_EQ(shortestDecimalText(2.5), "2.5");
    EXPECT_EQ(shortestDecimalText(0.0), "0.0");
    EXPECT_EQ(shortestDecimalText(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(shortestDecimalText(1e20), "100000000000000000000.0");
}

TEST(PriceText, ReadsFiniteNumbersOfZeroOrMoreOnly) {
    struct Case {
        const char* text;
        std::optional<double> price;
        PriceProblem problem;
    };
    const Case cases[] = {
        {"2.5", 2.5, PriceProblem::none},
        {"  3 \t", 3.0, PriceProblem::none},
        {"0", 0.0, PriceProblem::none},
        {"-0", 0.0, PriceProblem::none},
        {".5", 0.5, PriceProblem::none},
        {"", std::nullopt, PriceProblem::empty},
        {"   ", std::nullopt, PriceProblem::empty},
        {"2,5", std::nullopt, PriceProblem::comma},
        {"-1", std::nullopt, PriceProblem::negative},
        {"-0.01", std::nullopt, PriceProblem::negative},
        {"inf", std::nullopt, PriceProblem::notANumber},
        {"nan", std::nullopt, PriceProblem::notANumber},
        {"-inf", std::nullopt, PriceProblem::notANumber},
        {"1e999", std::nullopt, PriceProblem::notANumber},
        {"2.5€", std::nullopt, PriceProblem::notANumber},
        {"0x10", std::nullopt, PriceProblem::notANumber},
        {"+2", std::nullopt, PriceProblem::notANumber},
        {"abc", std::nullopt, PriceProblem::notANumber},
    };
    for (const Case& c : cases) {
        const PriceReading reading = readPrice(c.text);
        EXPECT_EQ(reading.price, c.price) << c.text;
        EXPECT_EQ(reading.problem, c.problem) << c.text;
    }
    EXPECT_FALSE(std::signbit(*readPrice("-0").price));
}

TEST(PriceText, AnAmountGivenAsANumberFollowsTheSameRule) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case { double value; std::optional<double> price; } cases[] = {
        {0.0, 0.0}, {-0.0, 0.0}, {2.5, 2.5}, {-2.5, std::nullopt}, {-10.0, std::nullopt},
        {inf, std::nullopt}, {-inf, std::nullopt}, {std::nan(""), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(acceptPrice(c.value), c.price) << c.value;
        if (c.price) {
            EXPECT_FALSE(std::signbit(*acceptPrice(c.value)));
        }
    }
}
