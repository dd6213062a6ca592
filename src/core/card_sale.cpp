/*
 * Applies a sale or a cancellation to copies of cards and picks which unsold cards the door hands
 * out next. soldCards and cancelledCard take their cards by value and return the changed copies.
 * The two listing functions return positions into the caller's vector, sorted by card number, so
 * the positions hold only while that vector is unchanged.
 */
#include "core/card_sale.h"

#include "core/card_series.h"
#include "core/card_state.h"
#include "core/price_formulas.h"

#include <algorithm>

namespace numora {
namespace {

void sortByNumber(const std::vector<LottoCard>& cards, std::vector<std::size_t>& positions) {
    std::sort(positions.begin(), positions.end(),
              [&](std::size_t a, std::size_t b) { return cards[a].number < cards[b].number; });
}

} // namespace

// The i-th share of shareTotal goes to the i-th card, so the order given decides which card gets
// which share. cancelledAt is cleared so that a card sold again after a cancellation drops the old
// time.
std::vector<LottoCard> soldCards(std::vector<LottoCard> cards, const SaleTerms& terms) {
    const std::vector<Cents> shares = shareTotal(terms.total, cards.size());
    for (std::size_t i = 0; i < cards.size(); ++i) {
        LottoCard& card = cards[i];
        card.state = std::string(kCardStateSold);
        card.buyer = terms.buyer;
        card.phone = terms.phone;
        card.email = terms.email;
        card.notes = terms.notes;
        card.price = toEuros(shares[i]);
        card.paymentMethod = terms.method ? std::optional<std::string>(paymentMethodCode(*terms.method)) : std::nullopt;
        card.saleId = terms.saleId;
        card.soldAt = terms.at;
        card.cashGiven = terms.cashGiven ? std::optional<double>(toEuros(*terms.cashGiven)) : std::nullopt;
        card.cancelledAt.reset();
        card.soldDuringDraw = terms.soldDuringDraw;
    }
    return cards;
}

LottoCard cancelledCard(LottoCard card, const std::string& at) {
    card.state = std::string(kCardStatePrinted);
    card.buyer = "";
    card.phone = "";
    card.email = "";
    card.cancelledAt = at;
    card.soldDuringDraw.reset();
    return card;
}

// States pass through canonicalCardState first, so any spelling it maps to new or printed counts
// as unsold.
bool isUnsoldCard(const LottoCard& card) {
    const std::string state = canonicalCardState(card.state);
    return state == kCardStateNew || state == kCardStatePrinted;
}

// Only printed cards are listed, not new ones, unlike isUnsoldCard.
std::vector<std::size_t> unsoldPrintedCards(const std::vector<LottoCard>& cards) {
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (canonicalCardState(cards[i].state) == kCardStatePrinted) positions.push_back(i);
    sortByNumber(cards, positions);
    return positions;
}

// The card at `position` is always kept, even when already sold, while other members of its series
// must be unsold; `position` must lie inside `cards`.
std::vector<std::size_t> unsoldSeriesOf(const std::vector<LottoCard>& cards, std::size_t position) {
    const std::string& batch = cards[position].batch;
    if (!isSeriesBatchText(batch)) return {position};
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (cards[i].batch == batch && (i == position || isUnsoldCard(cards[i]))) positions.push_back(i);
    sortByNumber(cards, positions);
    return positions;
}

} // namespace numora
