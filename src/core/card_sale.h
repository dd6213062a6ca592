#pragma once
// What a sale and a cancelled sale do to the cards, and which cards the door sells
// next. A sale gives every card its share of the total in whole cents, so the cards'
// prices add up to what the buyer paid, and the payment that the cash box reads back.
#include "core/lotto_card.h"
#include "core/money.h"
#include "core/payment_method.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace numora {

// The buyer of a sale at the door when the volunteer names nobody.
inline constexpr std::string_view kDoorBuyer = "Guichet";

struct SaleTerms {
    std::string buyer, phone, email, notes;
    Cents total = 0;                        // shared over the cards
    std::optional<PaymentMethod> method;    // nothing: the sale did not say
    std::optional<Cents> cashGiven;         // cash handed over, when the volunteer typed it
    std::string saleId;                     // new for each sale
    std::string at;                         // local time of the sale
    // The draw whose board was under way when the cards changed hands (boardUnderWay):
    // they play from the next board that starts empty. Nothing: they play at once.
    std::optional<std::string> soldDuringDraw;
};

// The cards as the sale leaves them, in the order given: "sold", the buyer's data, each
// its share of the total (shareTotal), and the sale's payment.
std::vector<LottoCard> soldCards(std::vector<LottoCard> cards, const SaleTerms& terms);

// "printed", without buyer, phone or e-mail, taken back at `at`; the notes, the price and
// the payment of the sale stay, so the cash box can still tell which sale was paid back,
// and when.
LottoCard cancelledCard(LottoCard card, const std::string& at);

// True while the card is not sold (new, printed): what a cancellation leaves.
bool isUnsoldCard(const LottoCard& card);

// Positions in `cards` of the printed cards not yet sold, by card number: what the door
// hands out next.
std::vector<std::size_t> unsoldPrintedCards(const std::vector<LottoCard>& cards);

// The unsold cards of the series the card at `position` belongs to (same batch text
// written for a series), by number; only that card when it belongs to no series.
std::vector<std::size_t> unsoldSeriesOf(const std::vector<LottoCard>& cards, std::size_t position);

} // namespace numora
