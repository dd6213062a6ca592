#pragma once
// The cash box read as the treasurer reads it: every line in time order, the receipts
// and refunds by payment method, the cash that should be in the box, and, once counted,
// the difference.
//
// Its lines are kept in a box of their own (numora_caisse); the cards carry their sale's
// payment as well. Every operation writes the cards first, in one append, and then the
// lines the cash box misses for them, which missingCashLines works out from the cards:
// a sale whose line is absent, a card put back on sale without its refund, a price
// changed after the sale. A crash between the two writes therefore loses nothing: the
// next reading finds the same lines missing and the card screen writes them then.
// Cards sold before the cash box existed (no sale) show as lines of their own, per
// buyer, whose method was not said; they are never stored.
#include "core/cash_line.h"
#include "core/lotto_card.h"
#include "core/payment_method.h"

#include <optional>
#include <string>
#include <vector>

namespace numora {

struct MethodTotals {
    std::optional<PaymentMethod> method;  // nothing: sales that did not say
    Cents sales = 0;
    Cents refunds = 0;
    Cents adjustments = 0;
    Cents net() const { return sales + adjustments - refunds; }
};

struct CashBook {
    std::vector<CashLine> lines;          // by time; the earlier sales without a line first
    std::vector<MethodTotals> byMethod;   // the four methods in order, then "not said" when any
    Cents openingFloat = 0;               // the last float entered
    Cents sales = 0;
    Cents refunds = 0;
    Cents adjustments = 0;
    Cents net() const { return sales + adjustments - refunds; }
    Cents expectedCash = 0;               // the float and the cash taken, less the cash paid back
    std::optional<Cents> counted;         // the last count
    std::optional<Cents> expectedAtCount; // what the box should have held when it was counted
    std::optional<Cents> difference() const {
        return counted && expectedAtCount ? std::optional<Cents>(*counted - *expectedAtCount) : std::nullopt;
    }
};

// The lines the cash box misses for these cards, each at the time the cards tell (the
// sale's, a cancellation's), else stamped `now` (a correction of price, a cancellation
// made before cards kept its time). Only cards that carry a sale are looked at.
std::vector<CashLine> missingCashLines(const std::vector<CashLine>& stored, const std::vector<LottoCard>& cards,
                                       const std::string& now);

// The stored lines, with what they miss for these cards (as missingCashLines) and the
// earlier sales without a line.
CashBook buildCashBook(const std::vector<CashLine>& stored, const std::vector<LottoCard>& cards, const std::string& now);

// The change given on a cash sale line, when its cash given is known.
std::optional<Cents> changeOf(const CashLine& line);

} // namespace numora
