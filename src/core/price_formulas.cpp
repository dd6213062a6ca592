/*
 * Reads, stores and applies the price list, where a formula is a count of cards sold for a price
 * in cents. readFormula checks one pair of typed texts. readFormulaList rebuilds a list from
 * "cards=price" entries, and formulaListEntries writes it back in that form. putFormula keeps a
 * list sorted by card count, replacing any formula with the same count. cheapestPricing picks the
 * cheapest mix of formulas for a number of cards, pricingText words that mix, and shareTotal
 * splits a total into per-card amounts.
 */
#include "core/price_formulas.h"

#include "core/price_text.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace numora {
namespace {

// Only spaces and tabs are trimmed.
std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

std::string cardsWord(int cards) { return std::to_string(cards) + (cards > 1 ? " cartons" : " carton"); }

} // namespace

FormulaReading readFormula(std::string_view cardsText, std::string_view priceText) {
    FormulaReading reading;
    cardsText = trimmed(cardsText);
    long long cards = 0;
    const auto [end, error] = std::from_chars(cardsText.data(), cardsText.data() + cardsText.size(), cards);
    // The whole trimmed text must be used, so " 12 " gives 12, while "12.5", "+3", "" and
    // out-of-range values are refused.
    const bool whole = !cardsText.empty() && error == std::errc() && end == cardsText.data() + cardsText.size();
    if (!whole || cards < 1) {
        reading.problem = "Une formule compte au moins 1 carton : saisissez un nombre entier de cartons.";
        return reading;
    }
    // The count is checked before the price, so a bad count is the problem reported even when the
    // price is also wrong.
    if (cards > kMaxFormulaCards) {
        reading.problem = "Une formule compte au plus " + std::to_string(kMaxFormulaCards) + " cartons.";
        return reading;
    }
    const PriceReading price = readPrice(priceText);
    switch (price.problem) {
    case PriceProblem::none: break;
    case PriceProblem::negative: reading.problem = "Le prix d'une formule ne peut pas être négatif."; return reading;
    case PriceProblem::tooLarge: reading.problem = "Ce prix est trop grand."; return reading;
    case PriceProblem::empty:
    case PriceProblem::comma:
    case PriceProblem::notANumber: reading.problem = "Saisissez le prix de la formule, par exemple 8.00."; return reading;
    }
    reading.formula = PriceFormula{int(cards), *price.cents};
    reading.rounded = price.rounded;
    return reading;
}

std::vector<PriceFormula> readFormulaList(const std::vector<std::string>& entries) {
    std::vector<PriceFormula> formulas;
    for (const std::string& entry : entries) {
        const std::size_t equals = entry.find('=');
        // Entries without '=' and entries readFormula refuses are skipped. For a repeated card
        // count, the later entry replaces the earlier one.
        if (equals == std::string::npos) continue;
        const FormulaReading reading = readFormula(std::string_view(entry).substr(0, equals),
                                                   std::string_view(entry).substr(equals + 1));
        if (reading.formula) putFormula(formulas, *reading.formula);
    }
    return formulas;
}

std::vector<std::string> formulaListEntries(const std::vector<PriceFormula>& formulas) {
    std::vector<std::string> entries;
    entries.reserve(formulas.size());
    // Writes "cards=price" with a point decimal, e.g. 10 cards at 800 cents gives "10=8.00".
    for (const PriceFormula& formula : formulas) entries.push_back(std::to_string(formula.cards) + "=" + amountText(formula.price));
    return entries;
}

void putFormula(std::vector<PriceFormula>& formulas, PriceFormula formula) {
    // lower_bound relies on formulas already being sorted by card count.
    const auto at = std::lower_bound(formulas.begin(), formulas.end(), formula.cards,
                                     [](const PriceFormula& f, int cards) { return f.cards < cards; });
    if (at != formulas.end() && at->cards == formula.cards) *at = formula;
    else formulas.insert(at, formula);
}

std::optional<SalePricing> cheapestPricing(const std::vector<PriceFormula>& formulas, int cards) {
    if (cards < 1) return std::nullopt;
    // best[k]: the cheapest way to make exactly k cards, as (total, formulas used), and
    // the formula whose last use made it. Every count is worked out once from smaller
    // ones, so a formula that looks the best value never crowds out a cheaper mix.
    struct Best {
        Cents total = std::numeric_limits<Cents>::max();
        int uses = 0;
        int last = -1;
    };
    std::vector<Best> best(std::size_t(cards) + 1);
    best[0] = {0, 0, -1};
    for (int k = 1; k <= cards; ++k) {
        for (int f = 0; f < int(formulas.size()); ++f) {
            const PriceFormula& formula = formulas[std::size_t(f)];
            if (formula.cards < 1 || formula.cards > k) continue;
            const Best& before = best[std::size_t(k - formula.cards)];
            // best[0] has no formula, so it is built on only when one formula alone makes exactly
            // k cards.
            if (before.last < 0 && k != formula.cards) continue;  // that count cannot be made
            const Cents total = before.total + formula.price;
            const int uses = before.uses + 1;
            Best& here = best[std::size_t(k)];
            // Ties go to fewer uses, then to the larger formula. Example: with 1 card at 100 and 2
            // at 200, k = 2 costs 200 either way, and the single 2-card use wins.
            const bool better = total < here.total || (total == here.total && uses < here.uses) ||
                                (total == here.total && uses == here.uses && here.last >= 0 &&
                                 formula.cards > formulas[std::size_t(here.last)].cards);
            if (better) here = {total, uses, f};
        }
    }
    // Nothing when no mix reaches the count, e.g. only a 3-card formula and 4 cards.
    if (best[std::size_t(cards)].last < 0) return std::nullopt;

    SalePricing pricing;
    pricing.cards = cards;
    pricing.total = best[std::size_t(cards)].total;
    // Walks back through the last formula of each step, grouping uses by card count. Example: with
    // 1 card at 200 and 3 at 500, 7 cards gives 3 cards twice and 1 card once, for 1200.
    for (int k = cards; k > 0;) {
        const PriceFormula& formula = formulas[std::size_t(best[std::size_t(k)].last)];
        const auto use = std::find_if(pricing.uses.begin(), pricing.uses.end(),
                                      [&](const FormulaUse& u) { return u.formula.cards == formula.cards; });
        if (use == pricing.uses.end()) pricing.uses.push_back({formula, 1});
        else ++use->times;
        k -= formula.cards;
    }
    // Larger formulas are listed first.
    std::sort(pricing.uses.begin(), pricing.uses.end(),
              [](const FormulaUse& a, const FormulaUse& b) { return a.formula.cards > b.formula.cards; });
    return pricing;
}

std::string pricingText(const SalePricing& pricing) {
    std::string text;
    for (const FormulaUse& use : pricing.uses) {
        if (!text.empty()) text += " ; ";
        if (use.times > 1) text += std::to_string(use.times) + " × ";
        // Example: "2 × 3 cartons : 10,00 € ; 1 carton : 2,00 € — total 12,00 €".
        text += cardsWord(use.formula.cards) + " : " + frenchEurosText(use.formula.price * use.times);
    }
    return text + " — total " + frenchEurosText(pricing.total);
}

std::vector<Cents> shareTotal(Cents total, std::size_t cards) {
    // Zero cards gives an empty list rather than a division by zero.
    if (cards == 0) return {};
    const Cents count = Cents(cards);
    // Floor division, so a negative total (never typed, but possible in a sum) shares too.
    Cents share = total / count;
    Cents left = total % count;
    if (left < 0) {
        share -= 1;
        left += count;
    }
    std::vector<Cents> shares(cards, share);
    for (Cents i = 0; i < left; ++i) shares[std::size_t(i)] += 1;
    return shares;
}

} // namespace numora
