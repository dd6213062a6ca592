/*
 * Tests the price text helpers. shortestDecimalText prints a double in the shortest form that
 * reads back to it, always with a decimal part. readPrice turns typed text into whole cents plus a
 * problem code and a rounded flag. acceptPrice applies the same rule to a double and returns
 * euros.
 */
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
    // The sum is not exactly 0.3, and the shortest text that reads back to it shows every digit
    // needed.
    EXPECT_EQ(shortestDecimalText(0.1 + 0.2), "0.30000000000000004");
    // Large values stay in plain digits rather than exponent form, and still end in ".0".
    EXPECT_EQ(shortestDecimalText(1e20), "100000000000000000000.0");
}

TEST(PriceText, ReadsFiniteAmountsOfZeroOrMoreToTheCent) {
    struct Case {
        const char* text;
        std::optional<Cents> cents;
        PriceProblem problem;
        bool rounded = false;
    };
    // Surrounding whitespace, a leading or trailing point and an exponent are accepted. A plus
    // sign, hex, a currency sign and "inf" are not. A comma gets its own problem so it can be
    // reported apart. The sign is checked before rounding, so "-0.001" is negative even though it
    // would round to zero, while "1e-3" rounds to 0 cents with the flag set. "1e300" is too large,
    // but "1e999" overflows the double and counts as not a number. The largest accepted amount is
    // 999999999.99.
    const Case cases[] = {
        {"2.5", 250, PriceProblem::none},
        {"  3 \t", 300, PriceProblem::none},
        {"0", 0, PriceProblem::none},
        {"-0", 0, PriceProblem::none},
        {".5", 50, PriceProblem::none},
        {"7.", 700, PriceProblem::none},
        {"1e3", 100000, PriceProblem::none},
        // Read as written, halves away from zero: 1.005 is not the double just below it.
        {"1.005", 101, PriceProblem::none, true},
        {"1.0049", 100, PriceProblem::none, true},
        {"2.6666", 267, PriceProblem::none, true},
        {"0.995", 100, PriceProblem::none, true},
        {"3.10000", 310, PriceProblem::none, false},
        {"1e-3", 0, PriceProblem::none, true},
        {"999999999.99", 99999999999, PriceProblem::none},
        {"", std::nullopt, PriceProblem::empty},
        {"   ", std::nullopt, PriceProblem::empty},
        {"2,5", std::nullopt, PriceProblem::comma},
        {"-1", std::nullopt, PriceProblem::negative},
        {"-0.01", std::nullopt, PriceProblem::negative},
        {"-0.001", std::nullopt, PriceProblem::negative},
        {"1000000000.01", std::nullopt, PriceProblem::tooLarge},
        {"99999999999999999999", std::nullopt, PriceProblem::tooLarge},
        {"1e300", std::nullopt, PriceProblem::tooLarge},
        {"inf", std::nullopt, PriceProblem::notANumber},
        {"nan", std::nullopt, PriceProblem::notANumber},
        {"-inf", std::nullopt, PriceProblem::notANumber},
        {"1e999", std::nullopt, PriceProblem::notANumber},
        {"2.5€", std::nullopt, PriceProblem::notANumber},
        {"0x10", std::nullopt, PriceProblem::notANumber},
        {"+2", std::nullopt, PriceProblem::notANumber},
        {"1.2.3", std::nullopt, PriceProblem::notANumber},
        {".", std::nullopt, PriceProblem::notANumber},
        {"abc", std::nullopt, PriceProblem::notANumber},
    };
    // Cents, problem and flag are checked together, so a right amount with a wrong flag still
    // fails.
    for (const Case& c : cases) {
        const PriceReading reading = readPrice(c.text);
        EXPECT_EQ(reading.cents, c.cents) << c.text;
        EXPECT_EQ(reading.problem, c.problem) << c.text;
        EXPECT_EQ(reading.rounded, c.rounded) << c.text;
    }
}

TEST(PriceText, AnAmountGivenAsANumberFollowsTheSameRule) {
    const double inf = std::numeric_limits<double>::infinity();
    // A double is judged by the decimal text it prints as, then rounded half away from zero. The
    // double nearest 0.285 therefore gives 0.29, while 0.28499 gives 0.28. Negative, infinite, NaN
    // and too-large values give nothing, and 2e12 is past the limit.
    struct Case { double value; std::optional<double> price; } cases[] = {
        {0.0, 0.0}, {-0.0, 0.0}, {2.5, 2.5}, {-2.5, std::nullopt}, {-10.0, std::nullopt},
        {inf, std::nullopt}, {-inf, std::nullopt}, {std::nan(""), std::nullopt},
        // Read as the file writes them, to the cent as typed: the doubles just below.
        {0.285, 0.29}, {1.005, 1.01}, {2.675, 2.68}, {0.28499, 0.28}, {1e-7, 0.0}, {2e12, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(acceptPrice(c.value), c.price) << c.value;
        if (c.price) {
            // Negative zero must come back as plain 0.0, and signbit catches a stray sign.
            EXPECT_FALSE(std::signbit(*acceptPrice(c.value)));
        }
    }
}
