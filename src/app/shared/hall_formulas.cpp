/*
 * Reads the hall's price list from the preferences held by AppContext, then uses it to price a
 * sale and to compute cash change, returning Qt value types for the interface.
 */
#include "app/shared/hall_formulas.h"

#include "app/shared/app_context.h"
#include "app/shared/price_text.h"
#include "core/preference_keys.h"

namespace numora {

// A stored list, even an empty one, takes precedence. Otherwise the default card price (or the
// built-in default when unset) is turned into cents, and 0 or below yields no formula. Without
// preferences the list is empty.
std::vector<PriceFormula> hallFormulas() {
    const auto prefs = AppContext::instance().preferences;
    if (!prefs) return {};
    if (const auto stored = prefs->getStringList(prefs::kPriceFormulas)) {
        std::vector<std::string> entries;
        for (const QString& entry : *stored) entries.push_back(entry.toStdString());
        return readFormulaList(entries);
    }
    const double price = prefs->getDouble(prefs::kDefaultCardPrice).value_or(prefs::kDefaultCardPriceInSale);
    const Cents cents = toCents(price);
    if (cents <= 0) return {};
    return {PriceFormula{1, cents}};
}

bool hallFormulasAreDefault() {
    const auto prefs = AppContext::instance().preferences;
    return !prefs || !prefs->getStringList(prefs::kPriceFormulas);
}

SaleQuote quoteSale(const std::vector<PriceFormula>& formulas, int cards) {
    SaleQuote quote;
    quote.cards = cards;
    // A count of zero or below returns an unpriced quote with empty texts.
    if (cards < 1) return quote;
    if (const auto pricing = cheapestPricing(formulas, cards)) {
        quote.priced = true;
        quote.total = pricing->total;
        quote.totalText = amountQText(pricing->total);
        quote.computation = QString::fromStdString(pricingText(*pricing));
    } else if (!formulas.empty()) {
        quote.computation = QStringLiteral("Aucune combinaison des tarifs ne fait %1 carton%2 : saisissez le total.")
                                .arg(cards)
                                .arg(cards > 1 ? QStringLiteral("s") : QString());
    }
    return quote;
}

CashChange cashChange(const QString& totalText, const QString& givenText) {
    const std::optional<Cents> total = typedCents(totalText);
    const std::optional<Cents> given = typedCents(givenText);
    // If either text does not read as an amount, both fields keep their defaults: empty text, not
    // missing.
    if (!total || !given) return {};
    if (*given < *total) return {QStringLiteral("Il manque %1").arg(eurosQText(*total - *given)), true};
    return {QStringLiteral("À rendre : %1").arg(eurosQText(*given - *total)), false};
}

} // namespace numora
