#pragma once
// One line of the cash box ("Caisse"): the opening float, a sale, a refund when a sale is
// cancelled, a correction when a sold card's price is changed, or the cash counted at
// closing. Lines are only ever added: a cancellation records the money paid back, it
// never takes the sale's line away. Amounts are whole cents.
#include "core/money.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace numora {

enum class CashLineKind { openingFloat, sale, refund, adjustment, closingCount };

std::string_view cashLineKindCode(CashLineKind kind);  // "float", "sale", "refund", "adjustment", "count"
std::optional<CashLineKind> cashLineKindOfCode(std::string_view code);
std::string_view cashLineKindLabel(CashLineKind kind);  // "Fond de caisse", "Vente", ...

struct CashLine {
    std::string id;          // new UUID at construction; the key in the cash box
    CashLineKind kind = CashLineKind::sale;
    std::string at;          // local time, "2026-12-17T20:31:05.120"; lines sort on it
    Cents amount = 0;        // received (sale), paid back (refund), the change of price
                             // (adjustment, signed), the float, or the cash counted
    std::optional<std::string> method;   // payment method code of the sale concerned
    std::optional<std::string> saleId;   // the sale concerned
    std::vector<std::string> cardIds;    // the cards concerned, with their numbers and
    std::vector<int64_t> cardNumbers;    // each card's part of the amount, in the same order
    std::vector<Cents> cardCents;
    std::optional<std::string> buyer;
    std::optional<Cents> cashGiven;      // a cash sale: what was handed over

    CashLine(CashLineKind kind, std::string at, Cents amount);
};

} // namespace numora
