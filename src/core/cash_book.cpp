/*
 * Works out from the stored cash lines and the cards which sale, refund and correction lines the
 * cash box lacks, then assembles the whole book. missingCashLines groups cards by sale and replays
 * those sales' stored lines into a Ledger of what each card holds. It rebuilds an absent sale line
 * from its cards and compares each card's due amount with what it holds. buildCashBook appends
 * those lines and per-buyer lines for sold cards without a sale, then sorts everything by time and
 * kind. It then totals by payment method, taking the float and the count in passing.
 */
#include "core/cash_book.h"

#include "core/card_sale.h"
#include "core/card_state.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace numora {
namespace {

// Gives empty for no text or text made only of spaces and tabs; otherwise it strips both ends, so
// "  Ann\t" becomes "Ann".
std::string trimmed(const std::optional<std::string>& text) {
    if (!text) return {};
    const auto first = text->find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text->substr(first, text->find_last_not_of(" \t") - first + 1);
}

// A card with no price counts as 0 cents.
Cents priceOf(const LottoCard& card) { return toCents(card.price.value_or(0.0)); }

// What the cash box holds for one card of one sale: its part of the sale, with the
// corrections since, less what was paid back.
using CardKey = std::pair<std::string, std::string>;  // sale, card

// held sums, per sale and card, the sale and adjustment parts and subtracts the refund parts.
// saleLine keeps the first sale line met for each sale id, because emplace never replaces an
// existing key. Both hold pointers into the stored vector, which must outlive the ledger.
struct Ledger {
    std::unordered_map<std::string, const CashLine*> saleLine;
    std::map<CardKey, Cents> held;

    // Float and count lines carry no card parts and are skipped. The caller passes only lines with
    // a saleId, which is dereferenced here. Example: a 300-cent sale of card c and then a 300-cent
    // refund of c leave held at 0.
    void add(const CashLine& line) {
        Cents sign = 0;
        switch (line.kind) {
        case CashLineKind::sale: sign = 1; saleLine.emplace(*line.saleId, &line); break;
        case CashLineKind::adjustment: sign = 1; break;
        case CashLineKind::refund: sign = -1; break;
        case CashLineKind::openingFloat:
        case CashLineKind::closingCount: return;
        }
        for (std::size_t i = 0; i < line.cardIds.size(); ++i) held[{*line.saleId, line.cardIds[i]}] += sign * line.cardCents[i];
    }
};

// Keeps the three card vectors aligned by index and keeps the line's amount equal to the sum of
// its card parts.
void addCard(CashLine& line, const LottoCard& card, Cents cents) {
    line.cardIds.push_back(card.id);
    line.cardNumbers.push_back(card.number);
    line.cardCents.push_back(cents);
    line.amount += cents;
}

// A refund or a correction of these cards' parts of the sale.
CashLine lineFor(CashLineKind kind, const std::string& at, const CashLine& sale,
                 const std::vector<std::pair<const LottoCard*, Cents>>& parts) {
    // The amount starts at 0 and grows with each part through addCard. The method, sale and buyer
    // are copied from the sale, so the line lands in the same payment-method total.
    CashLine line(kind, at, 0);
    line.method = sale.method;
    line.saleId = sale.saleId;
    line.buyer = sale.buyer;
    for (const auto& [card, cents] : parts) addCard(line, *card, cents);
    return line;
}

// A sale line rebuilt from the cards that carry it, as the sale wrote them.
CashLine saleFromCards(const std::string& saleId, const std::vector<const LottoCard*>& cards, const std::string& now) {
    // The line keeps `now` until a card has soldAt, and the first such card sets its time. The
    // method, cash given and buyer come from the first card that has each; the buyer is taken only
    // when it is not blank. Cards arrive sorted by number, so "first" means the lowest number.
    CashLine line(CashLineKind::sale, now, 0);
    line.saleId = saleId;
    for (const LottoCard* card : cards) {
        if (card->soldAt && line.at == now) line.at = *card->soldAt;
        if (card->paymentMethod && !line.method) line.method = card->paymentMethod;
        if (card->cashGiven && !line.cashGiven) line.cashGiven = toCents(*card->cashGiven);
        if (!line.buyer && !trimmed(card->buyer).empty()) line.buyer = card->buyer;
        addCard(line, *card, priceOf(*card));
    }
    return line;
}

// Gives the index into the method totals: the enum value for a recognised code. No code, or one
// paymentMethodOfCode does not recognise, gives kPaymentMethods.size(), which is the extra "not
// said" slot.
std::size_t methodSlot(const std::optional<std::string>& code) {
    const std::optional<PaymentMethod> method = code ? paymentMethodOfCode(*code) : std::nullopt;
    return method ? std::size_t(*method) : kPaymentMethods.size();
}

} // namespace

std::vector<CashLine> missingCashLines(const std::vector<CashLine>& stored, const std::vector<LottoCard>& cards,
                                       const std::string& now) {
    // std::map keeps sales ordered by id, so the missing lines come out sale by sale in id order.
    std::map<std::string, std::vector<const LottoCard*>> bySale;
    for (const LottoCard& card : cards)
        if (card.saleId) bySale[*card.saleId].push_back(&card);
    // Only the lines of these cards' sales are worked out.
    Ledger ledger;
    for (const CashLine& line : stored)
        if (line.saleId && bySale.count(*line.saleId)) ledger.add(line);

    std::vector<CashLine> missing;
    for (auto& [saleId, saleCards] : bySale) {
        // Sorting by card number fixes the order of the card parts in every line built below.
        std::sort(saleCards.begin(), saleCards.end(),
                  [](const LottoCard* a, const LottoCard* b) { return a->number < b->number; });
        const auto found = ledger.saleLine.find(saleId);
        std::optional<CashLine> rebuilt;
        // With no stored sale line, the rebuilt one is credited to the ledger at once. Its cards
        // then hold their price, and only later changes show as differences.
        if (found == ledger.saleLine.end()) {
            rebuilt = saleFromCards(saleId, saleCards, now);
            for (std::size_t i = 0; i < rebuilt->cardIds.size(); ++i)
                ledger.held[{saleId, rebuilt->cardIds[i]}] += rebuilt->cardCents[i];
        }
        const CashLine& sale = rebuilt ? *rebuilt : *found->second;

        // Refunds by the time each card's sale was taken back, so that a count made in
        // between sees the money as it stood.
        std::map<std::string, std::vector<std::pair<const LottoCard*, Cents>>> refunds;
        std::vector<std::pair<const LottoCard*, Cents>> adjustments;
        for (const LottoCard* card : saleCards) {
            const bool cancelled = isUnsoldCard(*card);
            // A taken-back card is owed nothing; any other card is owed its price.
            const Cents owed = cancelled ? 0 : priceOf(*card);
            const Cents held = ledger.held[{saleId, card->id}];
            if (owed == held) continue;
            // Only money to pay back on a taken-back card becomes a refund, grouped under its
            // cancelledAt, or `now` when that is absent. Every other difference, signed, joins one
            // adjustment dated `now`. Example: a cancelled card of 500 holding 500 gives a refund
            // of 500; a sold card repriced from 500 to 600 gives an adjustment of +100.
            if (cancelled && owed < held) refunds[card->cancelledAt.value_or(now)].emplace_back(card, held - owed);
            else adjustments.emplace_back(card, owed - held);
        }
        if (rebuilt) missing.push_back(std::move(*rebuilt));
        // refunds is a std::map keyed by time, so the refund lines come out in time order.
        for (const auto& [at, parts] : refunds) missing.push_back(lineFor(CashLineKind::refund, at, sale, parts));
        if (!adjustments.empty()) missing.push_back(lineFor(CashLineKind::adjustment, now, sale, adjustments));
    }
    return missing;
}

CashBook buildCashBook(const std::vector<CashLine>& stored, const std::vector<LottoCard>& cards, const std::string& now) {
    CashBook book;
    book.lines = stored;
    // The stored lines come first, then the missing ones in the order missingCashLines gives them.
    for (CashLine& line : missingCashLines(stored, cards, now)) book.lines.push_back(std::move(line));

    // The earlier sales: sold cards that carry no sale and that no line names.
    std::unordered_set<std::string> named;
    for (const CashLine& line : book.lines) named.insert(line.cardIds.begin(), line.cardIds.end());
    std::map<std::string, CashLine> earlier;  // by buyer
    for (const LottoCard& card : cards) {
        // Sold cards with no saleId that no line names are grouped by trimmed buyer, and cards
        // with a blank buyer share one group. Each group's line has an empty time and no method,
        // so it sorts ahead of the dated lines and totals under "not said".
        if (card.saleId || !isSoldCardState(card.state) || named.count(card.id)) continue;
        const std::string buyer = trimmed(card.buyer);
        // try_emplace builds a line only the first time a buyer is met, so each buyer gets one
        // line and one id.
        auto [at, added] = earlier.try_emplace(buyer, CashLineKind::sale, std::string(), 0);
        if (added) at->second.buyer = buyer;
        addCard(at->second, card, priceOf(card));
    }
    for (auto& [buyer, line] : earlier) book.lines.push_back(std::move(line));
    // Lines of one moment (a sale and the refund it made of a card sold before) in the
    // order they happen.
    const auto rank = [](CashLineKind kind) {
        switch (kind) {
        case CashLineKind::openingFloat: return 0;
        case CashLineKind::refund: return 1;
        case CashLineKind::sale: return 2;
        case CashLineKind::adjustment: return 3;
        case CashLineKind::closingCount: return 4;
        }
        return 5;
    };
    std::stable_sort(book.lines.begin(), book.lines.end(), [&](const CashLine& a, const CashLine& b) {
        return std::pair(a.at, rank(a.kind)) < std::pair(b.at, rank(b.kind));
    });

    // Makes one slot per payment method, in kPaymentMethods order, plus a last slot for lines
    // whose method is absent or not recognised.
    std::vector<MethodTotals> slots(kPaymentMethods.size() + 1);
    for (std::size_t i = 0; i < kPaymentMethods.size(); ++i) slots[i].method = kPaymentMethods[i];
    bool anyUnsaid = false;
    const std::size_t cashSlot = std::size_t(PaymentMethod::cash);
    for (const CashLine& line : book.lines) {
        MethodTotals& totals = slots[methodSlot(line.method)];
        switch (line.kind) {
        case CashLineKind::sale: totals.sales += line.amount; break;
        case CashLineKind::refund: totals.refunds += line.amount; break;
        case CashLineKind::adjustment: totals.adjustments += line.amount; break;
        // Each float replaces the one before, so the last float in time order counts. The
        // `continue` keeps floats and counts out of the method totals.
        case CashLineKind::openingFloat: book.openingFloat = line.amount; continue;
        case CashLineKind::closingCount:
            book.counted = line.amount;
            // expectedAtCount uses the cash net summed only up to this count's place in the sorted
            // lines. A later count overwrites both counted and expectedAtCount.
            book.expectedAtCount = book.openingFloat + slots[cashSlot].net();
            continue;
        }
        if (methodSlot(line.method) == kPaymentMethods.size()) anyUnsaid = true;
    }
    // The "not said" slot is dropped when no sale, refund or adjustment landed in it, and its
    // totals are then all zero.
    if (!anyUnsaid) slots.pop_back();
    for (const MethodTotals& totals : slots) {
        book.sales += totals.sales;
        book.refunds += totals.refunds;
        book.adjustments += totals.adjustments;
    }
    // Only the cash slot counts here. Example: a float of 5000, cash sales of 3000 and a cash
    // refund of 500 give 7500.
    book.expectedCash = book.openingFloat + slots[cashSlot].net();
    book.byMethod = std::move(slots);
    return book;
}

std::optional<Cents> changeOf(const CashLine& line) {
    // Gives nothing unless the line is a cash sale with the cash given recorded. changeToGive then
    // works the change out from the amount and the cash given.
    if (line.kind != CashLineKind::sale || !line.cashGiven || line.method != paymentMethodCode(PaymentMethod::cash))
        return std::nullopt;
    return changeToGive(line.amount, *line.cashGiven);
}

} // namespace numora
