// The cash box worked out from its lines and the cards: refunds, totals by method, the
// cash reconciliation, and what a crash between the cards and the lines leaves to mend.
#include "core/card_sale.h"
#include "core/cash_book.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace numora;

namespace {

std::vector<LottoCard> printedCards(int from, int to) {
    std::vector<LottoCard> cards;
    for (int n = from; n <= to; ++n) cards.emplace_back(n, "A", "", "printed", "Amicale", false);
    return cards;
}

SaleTerms terms(const char* buyer, Cents total, std::optional<PaymentMethod> method, const char* saleId, const char* at,
                std::optional<Cents> given = {}) {
    SaleTerms t;
    t.buyer = buyer;
    t.total = total;
    t.method = method;
    t.cashGiven = given;
    t.saleId = saleId;
    t.at = at;
    return t;
}

// What the card screen does: the cards first, then the lines they miss.
struct Evening {
    std::vector<LottoCard> cards;
    std::vector<CashLine> lines;
    void write(const std::vector<LottoCard>& changed, const std::string& now) {
        for (const LottoCard& card : changed)
            *std::find_if(cards.begin(), cards.end(), [&](const LottoCard& c) { return c.id == card.id; }) = card;
        for (CashLine& line : missingCashLines(lines, cards, now)) lines.push_back(std::move(line));
    }
    std::vector<LottoCard> take(std::initializer_list<int64_t> numbers) const {
        std::vector<LottoCard> taken;
        for (const int64_t number : numbers)
            taken.push_back(*std::find_if(cards.begin(), cards.end(), [&](const LottoCard& c) { return c.number == number; }));
        return taken;
    }
};

const MethodTotals& totalsOf(const CashBook& book, PaymentMethod method) { return book.byMethod[std::size_t(method)]; }

} // namespace

TEST(CashBook, ACancelledSaleIsARefundAndTheCashIsReconciled) {
    Evening evening{printedCards(1, 10), {}};
    evening.lines.emplace_back(CashLineKind::openingFloat, "2026-12-17T19:00:00.000", 5000);
    evening.write(soldCards(evening.take({1, 2, 3}), terms("Marie", 800, PaymentMethod::cash, "s1", "2026-12-17T19:30:00.000", 2000)),
                  "2026-12-17T19:30:00.001");
    evening.write(soldCards(evening.take({4}), terms("Paul", 300, PaymentMethod::card, "s2", "2026-12-17T19:31:00.000")),
                  "2026-12-17T19:31:00.001");
    evening.write(soldCards(evening.take({5, 6}), terms("Luc", 600, PaymentMethod::cheque, "s3", "2026-12-17T19:32:00.000")),
                  "2026-12-17T19:32:00.001");
    ASSERT_EQ(evening.lines.size(), 4u);
    EXPECT_EQ(evening.lines[1].cardCents, (std::vector<Cents>{267, 267, 266}));
    EXPECT_EQ(changeOf(evening.lines[1]), 1200);

    // Two of Marie's three cards brought back: their part is paid back, the sale stays.
    std::vector<LottoCard> back;
    for (const LottoCard& card : evening.take({1, 2})) back.push_back(cancelledCard(card, "2026-12-17T20:00:00.000"));
    evening.write(back, "2026-12-17T20:00:00.000");
    ASSERT_EQ(evening.lines.size(), 5u);
    const CashLine& refund = evening.lines.back();
    EXPECT_EQ(refund.kind, CashLineKind::refund);
    EXPECT_EQ(refund.amount, 534);
    EXPECT_EQ(refund.cardNumbers, (std::vector<int64_t>{1, 2}));
    EXPECT_EQ(refund.method, "cash");
    EXPECT_EQ(refund.saleId, "s1");
    EXPECT_EQ(refund.buyer, "Marie");
    EXPECT_TRUE(missingCashLines(evening.lines, evening.cards, "later").empty());

    evening.lines.emplace_back(CashLineKind::closingCount, "2026-12-17T23:00:00.000", 5250);
    const CashBook book = buildCashBook(evening.lines, evening.cards, "2026-12-17T23:30:00.000");
    EXPECT_EQ(book.lines.size(), 6u);
    EXPECT_EQ(totalsOf(book, PaymentMethod::cash).sales, 800);
    EXPECT_EQ(totalsOf(book, PaymentMethod::cash).refunds, 534);
    EXPECT_EQ(totalsOf(book, PaymentMethod::card).net(), 300);
    EXPECT_EQ(totalsOf(book, PaymentMethod::cheque).net(), 600);
    EXPECT_EQ(book.byMethod.size(), 4u);  // nothing sold without a method
    EXPECT_EQ(book.sales, 1700);
    EXPECT_EQ(book.refunds, 534);
    EXPECT_EQ(book.net(), 1166);
    EXPECT_EQ(book.openingFloat, 5000);
    EXPECT_EQ(book.expectedCash, 5266);
    EXPECT_EQ(book.counted, 5250);
    EXPECT_EQ(book.difference(), -16);

    // Deleting a sold card takes no money out of the box.
    evening.cards.erase(evening.cards.begin() + 3);
    EXPECT_EQ(buildCashBook(evening.lines, evening.cards, "t").net(), 1166);
}

// The cards are written first, then the lines: a crash in between leaves cards that tell
// what the cash box misses, and nothing more is found once it is written.
TEST(CashBook, WhatACrashBetweenTheCardsAndTheLinesLeftIsFoundAgain) {
    Evening evening{printedCards(1, 4), {}};
    const auto sold = soldCards(evening.take({1, 2}), terms("", 550, PaymentMethod::cash, "s1", "2026-12-17T20:00:00.000", 1000));
    for (const LottoCard& card : sold) evening.cards[std::size_t(card.number - 1)] = card;
    auto missing = missingCashLines(evening.lines, evening.cards, "2026-12-17T21:00:00.000");
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].kind, CashLineKind::sale);
    EXPECT_EQ(missing[0].at, "2026-12-17T20:00:00.000");  // the sale's own time, from the cards
    EXPECT_EQ(missing[0].amount, 550);
    EXPECT_EQ(missing[0].cardCents, (std::vector<Cents>{275, 275}));
    EXPECT_EQ(missing[0].cashGiven, 1000);
    evening.lines = missing;

    // Card 2 put back on sale, and the crash again before its refund.
    evening.cards[1] = cancelledCard(evening.cards[1], "2026-12-17T20:40:00.000");
    missing = missingCashLines(evening.lines, evening.cards, "2026-12-17T21:00:00.000");
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].kind, CashLineKind::refund);
    EXPECT_EQ(missing[0].at, "2026-12-17T20:40:00.000");  // when it was taken back, not when found missing
    EXPECT_EQ(missing[0].amount, 275);
    EXPECT_EQ(missing[0].cardNumbers, (std::vector<int64_t>{2}));
    evening.lines.push_back(missing[0]);
    EXPECT_TRUE(missingCashLines(evening.lines, evening.cards, "t").empty());

    // Sold again to someone else: a sale of its own; the refund of the first one stays.
    evening.write(soldCards(evening.take({2}), terms("Zoé", 300, PaymentMethod::cheque, "s2", "2026-12-17T21:10:00.000")),
                  "2026-12-17T21:10:00.001");
    const CashBook book = buildCashBook(evening.lines, evening.cards, "t");
    EXPECT_EQ(totalsOf(book, PaymentMethod::cash).net(), 275);
    EXPECT_EQ(totalsOf(book, PaymentMethod::cheque).net(), 300);
}

TEST(CashBook, APriceChangedAfterTheSaleIsACorrection) {
    Evening evening{printedCards(1, 2), {}};
    evening.write(soldCards(evening.take({1, 2}), terms("Marie", 600, PaymentMethod::card, "s1", "2026-12-17T20:00:00.000")), "t1");
    LottoCard edited = evening.take({2})[0];
    edited.price = 2.5;
    evening.write({edited}, "t2");
    ASSERT_EQ(evening.lines.size(), 2u);
    EXPECT_EQ(evening.lines[1].kind, CashLineKind::adjustment);
    EXPECT_EQ(evening.lines[1].amount, -50);
    EXPECT_EQ(buildCashBook(evening.lines, evening.cards, "t").net(), 550);
}

// Cards sold before the cash box was kept show as sales whose method was not said, one
// line per buyer, and are never written.
TEST(CashBook, CardsSoldBeforeTheCashBoxAreSalesThatDidNotSay) {
    std::vector<LottoCard> cards = printedCards(1, 4);
    for (int i = 0; i < 3; ++i) {
        cards[std::size_t(i)].state = "Vendu";
        cards[std::size_t(i)].buyer = i == 1 ? " Paul " : "Marie";
        cards[std::size_t(i)].price = 1.005;
    }
    EXPECT_TRUE(missingCashLines({}, cards, "t").empty());
    const CashBook book = buildCashBook({}, cards, "t");
    ASSERT_EQ(book.lines.size(), 2u);
    EXPECT_EQ(book.lines[0].buyer, "Marie");
    EXPECT_EQ(book.lines[0].cardNumbers, (std::vector<int64_t>{1, 3}));
    EXPECT_EQ(book.lines[0].amount, 200);
    EXPECT_EQ(book.lines[1].buyer, "Paul");
    ASSERT_EQ(book.byMethod.size(), 5u);
    EXPECT_FALSE(book.byMethod[4].method);
    EXPECT_EQ(book.byMethod[4].sales, 300);
    EXPECT_EQ(book.expectedCash, 0);
}

// Two cards taken back (one paid in cash, one by cheque), the program ending before the
// cash box heard of it, then the cash counted before anything wrote the refunds: the
// count sees them at the time they were made, so the difference is the money really
// missing.
TEST(CashBook, ARefundRebuiltAfterACrashCountsAtItsOwnTime) {
    Evening evening{printedCards(1, 6), {}};
    evening.lines.emplace_back(CashLineKind::openingFloat, "2026-12-17T19:00:00.000", 5000);
    evening.write(soldCards(evening.take({1, 2, 3}), terms("Marie", 800, PaymentMethod::cash, "s1", "2026-12-17T19:30:00.000")),
                  "2026-12-17T19:30:00.001");
    evening.write(soldCards(evening.take({4, 5, 6}), terms("Luc", 774, PaymentMethod::cheque, "s2", "2026-12-17T19:31:00.000")),
                  "2026-12-17T19:31:00.001");
    for (const int64_t number : {3, 6})  // 2.66 € in cash, 2.58 € by cheque
        evening.cards[std::size_t(number - 1)] = cancelledCard(evening.cards[std::size_t(number - 1)], "2026-12-17T20:00:00.000");
    // The count, at 21:00: the float and 8.00 € taken, 2.66 € given back; 5 cents short.
    evening.lines.emplace_back(CashLineKind::closingCount, "2026-12-17T21:00:00.000", 5529);
    for (const char* readAt : {"2026-12-17T21:05:00.000", "2026-12-17T23:59:00.000"}) {
        const CashBook book = buildCashBook(evening.lines, evening.cards, readAt);
        EXPECT_EQ(book.refunds, 524) << readAt;
        EXPECT_EQ(book.expectedAtCount, 5534) << readAt;
        EXPECT_EQ(book.difference(), -5) << readAt;
    }
    // Written by the card screen later on: the same lines, at the same time.
    const std::vector<CashLine> missing = missingCashLines(evening.lines, evening.cards, "2026-12-17T22:00:00.000");
    ASSERT_EQ(missing.size(), 2u);
    for (const CashLine& refund : missing) EXPECT_EQ(refund.at, "2026-12-17T20:00:00.000");
}

// A card sold again writes its old sale's refund before the cards: the program ending
// between the two leaves the card in its old sale with the refund, and the cash box
// takes the money back in (a correction), so nothing is counted twice nor lost.
TEST(CashBook, ARefundWrittenAheadOfACrashedResaleIsTakenBackIn) {
    Evening evening{printedCards(1, 2), {}};
    evening.write(soldCards(evening.take({1, 2}), terms("Marie", 600, PaymentMethod::cash, "s1", "2026-12-17T20:00:00.000")), "t1");
    const std::vector<CashLine> refund =
        missingCashLines(evening.lines, {cancelledCard(evening.cards[0], "2026-12-17T20:30:00.000"), evening.cards[1]},
                         "2026-12-17T20:30:00.000");
    ASSERT_EQ(refund.size(), 1u);
    evening.lines.push_back(refund[0]);  // then the program ends before the cards' write
    const std::vector<CashLine> mend = missingCashLines(evening.lines, evening.cards, "2026-12-17T21:00:00.000");
    ASSERT_EQ(mend.size(), 1u);
    EXPECT_EQ(mend[0].kind, CashLineKind::adjustment);
    EXPECT_EQ(mend[0].amount, 300);
    EXPECT_EQ(buildCashBook(evening.lines, evening.cards, "t").net(), 600);
}
