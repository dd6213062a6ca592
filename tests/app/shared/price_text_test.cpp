// How a typed amount is read and how a form shows it again.
#include "app/shared/price_text.h"

#include <gtest/gtest.h>

#include <optional>

using namespace numora;

TEST(PriceText, ReadsAmountsOfZeroOrMoreToTheCentWithAPointOrAComma) {
    // Each case gives the typed text, the cents expected (empty when refused) and the rounding
    // note: 1,005 becomes 101 and 2,6666 becomes 267, both announced, while exact amounts get no
    // note.
    const struct {
        const char* text;
        std::optional<Cents> cents;
        const char* note;
    } cases[] = {
        {"12.5", 1250, ""},   {"12,50", 1250, ""}, {" 3 ", 300, ""},  {"0", 0, ""},     {"-0", 0, ""},
        {"1e3", 100000, ""},  {"1,005", 101, "Montant arrondi au centime : 1.01 €"},
        {"2,6666", 267, "Montant arrondi au centime : 2.67 €"},
        {"", {}, ""},         {"abc", {}, ""},     {"12a", {}, ""},   {"inf", {}, ""},  {"-inf", {}, ""},
        {"nan", {}, ""},      {"1e400", {}, ""},   {"-1", {}, ""},    {"-0,01", {}, ""}, {"1,2,3", {}, ""},
        {"1.2,3", {}, ""},    {"12 €", {}, ""},
    };
    for (const auto& c : cases) {
        const PriceReading reading = readTypedAmount(QString::fromUtf8(c.text));
        EXPECT_EQ(reading.cents, c.cents) << c.text;
        // typedCents must agree with readTypedAmount on every input, refusals included.
        EXPECT_EQ(typedCents(QString::fromUtf8(c.text)), c.cents) << c.text;
        EXPECT_EQ(roundingNote(reading), QString::fromUtf8(c.note)) << c.text;
    }
}

TEST(PriceText, ShowsAmountsWithAPoint) {
    EXPECT_EQ(amountQText(1250), "12.50");
    EXPECT_EQ(eurosQText(5), "0.05 €");
    const struct {
        double value;
        const char* text;
    } cases[] = {{0.0, "0.0"}, {12.5, "12.5"}, {2.0, "2.0"}, {100.0, "100.0"}, {1000000.0, "1000000.0"}, {89.9, "89.9"}};
    // decimalText keeps one decimal even for whole values, so 2 shows as 2.0 and 100 as 100.0.
    for (const auto& c : cases) {
        EXPECT_EQ(decimalText(c.value), c.text) << c.value;
        // A form's shown value read back through typedCents must give the same cents as toCents of
        // the value, so showing and rereading never changes an amount.
        EXPECT_EQ(typedCents(decimalText(c.value)), toCents(c.value)) << c.value;
    }
}
