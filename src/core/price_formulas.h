#pragma once
// The hall's price list ("Tarifs"): so many cards for so much, "1 carton 3 €, 3 cartons
// 8 €, 6 cartons 15 €". A sale of n cards costs the cheapest combination of formulas
// that makes exactly n cards, and its total is shared over the cards to the cent.
//
// Kept in the preferences as a text list, one formula per entry written "{cards}={price}"
// with the price in euros, a point and two decimals: ["1=3.00", "3=8.00", "6=15.00"].
#include "core/money.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace numora {

inline constexpr int kMaxFormulaCards = 1000;

struct PriceFormula {
    int cards = 1;
    Cents price = 0;
    friend bool operator==(const PriceFormula&, const PriceFormula&) = default;
};

struct FormulaReading {
    std::optional<PriceFormula> formula;
    std::string problem;   // in French, empty when the formula is taken
    bool rounded = false;  // the price held a fraction of a cent
};

// A formula as typed in the settings (the price with a point). Refused with a French
// message: a count that is not a whole number from 1 to kMaxFormulaCards, or a price
// that is no amount of 0 or more.
FormulaReading readFormula(std::string_view cardsText, std::string_view priceText);

// The list as stored, by number of cards; entries that do not read are left out, and of
// two formulas for the same number of cards the later one is kept.
std::vector<PriceFormula> readFormulaList(const std::vector<std::string>& entries);
std::vector<std::string> formulaListEntries(const std::vector<PriceFormula>& formulas);
// Adds the formula, or replaces the one for the same number of cards; kept by number of cards.
void putFormula(std::vector<PriceFormula>& formulas, PriceFormula formula);

struct FormulaUse {
    PriceFormula formula;
    int times = 1;
};

struct SalePricing {
    int cards = 0;
    Cents total = 0;
    std::vector<FormulaUse> uses;  // largest formula first
};

// The cheapest way to make exactly `cards` cards out of the formulas, each usable any
// number of times; of equally cheap ways, the one with the fewest formulas. Nothing when
// no combination makes that count (or `cards` is below 1).
std::optional<SalePricing> cheapestPricing(const std::vector<PriceFormula>& formulas, int cards);

// "3 cartons : 8,00 € ; 1 carton : 3,00 € — total 11,00 €"; a formula used twice reads
// "2 × 3 cartons : 16,00 €".
std::string pricingText(const SalePricing& pricing);

// The total shared over `cards` cards in whole cents that add up to it exactly: every
// card gets the same share, the first ones a cent more while cents are left.
std::vector<Cents> shareTotal(Cents total, std::size_t cards);

} // namespace numora
