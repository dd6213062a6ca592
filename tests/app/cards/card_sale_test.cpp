// Selling cards on the card screen and at the door: the hall's price list, the payment,
// the change, what the cash box records, and that a failed write stores nothing.
#include "app/cards/card_generator_page_state.h"
#include "app/cards/door_sale.h"
#include "app/shared/app_context.h"
#include "app/shared/payment_choice.h"
#include "app/shared/startup.h"
#include "core/card_series.h"
#include "core/cash_book.h"
#include "core/exchange_file.h"
#include "core/preference_keys.h"
#include "core/qr_payload.h"
#include "support/draw_fixtures.h"
#include "support/fake_services.h"
#include "support/file_size_limit.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

using namespace numora;
using namespace numora::testing;

namespace {

class CardSaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        services = installTestServices();
        runStartup();
    }
    void TearDown() override { AppContext::instance().store().closeAll(); }

    // Printed cards numbered from..to, each with a grid of its own; `batch` names a series.
    static void storePrinted(int from, int to, const std::string& batch = "LOT") {
        std::vector<LottoCard> cards;
        for (int n = from; n <= to; ++n) {
            LottoCard card = cardWithRows(n, "printed", {{1, 10, 20, 30, 40 + n % 10}, {2, 11, 21, 31, 41}, {3, 12, 22, 32, 42}});
            card.batch = batch;
            cards.push_back(card);
        }
        putAll<LottoCard>(kCardsBox, cards);
    }
    static void setFormulas(const QStringList& entries) {
        AppContext::instance().preferences->setStringList(prefs::kPriceFormulas, entries);
    }
    static int rowOf(CardGeneratorPageState& state, int64_t number) {
        for (int row = 0; row < state.listedCount(); ++row)
            if (state.cardList()->cardAt(row)->number == number) return row;
        return -1;
    }
    static void select(CardGeneratorPageState& state, std::initializer_list<int64_t> numbers) {
        for (const int64_t number : numbers) state.toggleCard(rowOf(state, number));
    }
    static std::vector<CashLine> cashLines() { return stored<CashLine>(kCashBox); }
    // Ticked, then sold through the sale dialog, paid in cash.
    static void sellInCash(CardGeneratorPageState& state, std::initializer_list<int64_t> numbers, const char* buyer,
                           const char* total) {
        select(state, numbers);
        ASSERT_TRUE(state.beginSale());
        state.sellSelected({{"name", buyer}, {"price", total}, {"method", int(PaymentChoice::Cash)}});
    }
    static std::optional<double> priceOf(int64_t number) { return storedCard(number).price; }
    static std::filesystem::path boxFile(std::string_view box) {
        return std::filesystem::path(AppContext::instance().documentsDir.toStdString()) / (std::string(box) + ".box");
    }

    TestServices services;
};

QVariantMap sale(const char* name, const char* price, int method, const char* given = "") {
    return {{"name", name}, {"phone", ""}, {"email", ""}, {"notes", ""}, {"price", price}, {"method", method}, {"given", given}};
}

} // namespace

TEST_F(CardSaleTest, ASaleIsPricedByTheCheapestFormulasAndItsTotalSharedToTheCent) {
    storePrinted(1, 6);
    setFormulas({"1=3.00", "3=8.00", "6=15.00"});
    CardGeneratorPageState state;
    select(state, {1, 2, 3, 4});
    ASSERT_TRUE(state.beginSale());
    EXPECT_TRUE(state.saleQuote().priced);
    EXPECT_EQ(state.saleQuote().totalText, "11.00");
    EXPECT_EQ(state.saleQuote().computation, "3 cartons : 8,00 € ; 1 carton : 3,00 € — total 11,00 €");
    EXPECT_EQ(state.cashChange("11,00", "20").text, "À rendre : 9.00 €");
    EXPECT_EQ(state.cashChange("11,00", "10").text, "Il manque 1.00 €");
    EXPECT_TRUE(state.cashChange("11,00", "10").missing);
    EXPECT_EQ(state.validateGiven("11,00", "10"), "Le montant donné ne couvre pas le total");
    EXPECT_EQ(state.validateGiven("11,00", "abc"), "Veuillez entrer un montant valide");
    EXPECT_EQ(state.roundingNote("2,675"), "Montant arrondi au centime : 2.68 €");

    // The volunteer makes it 10 € for the four: 2.50 each, paid in cash with 20 €.
    state.sellSelected(sale("Marie", "10", PaymentChoice::Cash, "20"));
    for (const int64_t n : {1, 2, 3, 4}) {
        const LottoCard card = storedCard(n);
        EXPECT_EQ(card.state, "sold");
        EXPECT_EQ(card.price, 2.5);
        EXPECT_EQ(card.paymentMethod, "cash");
        EXPECT_EQ(card.cashGiven, 20.0);
    }
    EXPECT_EQ(storedCard(1).saleId, storedCard(4).saleId);

    // Three cards for 8 €: the cents are shared so the cards add up to 8 € exactly.
    select(state, {5, 6});
    state.toggleCard(rowOf(state, 4));  // already sold, sold again in this sale
    ASSERT_TRUE(state.beginSale());
    EXPECT_EQ(state.saleQuote().totalText, "8.00");
    state.sellSelected(sale("Paul", "8,00", PaymentChoice::Card));
    EXPECT_EQ(toCents(*priceOf(5)) + toCents(*priceOf(6)) + toCents(*priceOf(4)), 800);
    EXPECT_EQ(storedCard(5).paymentMethod, "card");
    EXPECT_FALSE(storedCard(5).cashGiven);  // only cash is handed over

    const std::vector<CashLine> lines = cashLines();
    ASSERT_EQ(lines.size(), 3u);  // two sales, and card 4's part of the first one paid back
    Cents sold = 0;
    for (const CashLine& line : lines) sold += line.kind == CashLineKind::refund ? -line.amount : line.amount;
    EXPECT_EQ(sold, 1000 + 800 - 250);
}

TEST_F(CardSaleTest, WithoutFormulasTheDefaultPriceMakesTheListAndASaleWithoutPriceIsRefused) {
    storePrinted(1, 3);
    CardGeneratorPageState state;
    select(state, {1, 2});
    ASSERT_TRUE(state.beginSale());
    EXPECT_FALSE(state.saleQuote().priced);
    EXPECT_EQ(state.saleQuote().computation, "");
    state.cancelSaleDialog();

    AppContext::instance().preferences->setDouble(prefs::kDefaultCardPrice, 2.5);
    select(state, {1, 2});
    ASSERT_TRUE(state.beginSale());
    EXPECT_EQ(state.saleQuote().totalText, "5.00");
    EXPECT_EQ(state.saleQuote().computation, "2 × 1 carton : 5,00 € — total 5,00 €");
    state.sellSelected(sale("Marie", "5.00", PaymentChoice::Cheque));
    EXPECT_EQ(priceOf(1), 2.5);

    // No formula makes the count and no total is typed: refused, as at the door.
    AppContext::instance().preferences->remove(prefs::kDefaultCardPrice);
    select(state, {3});
    ASSERT_TRUE(state.beginSale());
    EXPECT_FALSE(state.saleQuote().priced);
    EXPECT_EQ(state.validateBuyer("Paul", "", true).value("price").toString(), "Saisissez le total de la vente.");
    EXPECT_TRUE(state.validateBuyer("Paul", "", false).isEmpty()) << "an edit keeps the price when left empty";
    EXPECT_TRUE(state.validateBuyer("Paul", "0", true).isEmpty()) << "a card given away says so";
    state.sellSelected(sale("Paul", "", PaymentChoice::Other));
    EXPECT_EQ(storedCard(3).state, "printed");
    EXPECT_FALSE(priceOf(3));
}

TEST_F(CardSaleTest, ACancelledSaleIsARefundInTheCashBoxAndTheSaleStays) {
    storePrinted(1, 4);
    CardGeneratorPageState state;
    select(state, {1, 2, 3});
    ASSERT_TRUE(state.beginSale());
    state.sellSelected(sale("Marie", "8", PaymentChoice::Cash));
    select(state, {2, 3});
    state.cancelSale();
    EXPECT_EQ(storedCard(2).state, "printed");
    EXPECT_EQ(storedCard(2).buyer, "");
    EXPECT_EQ(storedCard(1).state, "sold");

    std::vector<CashLine> lines = cashLines();
    std::sort(lines.begin(), lines.end(), [](const CashLine& a, const CashLine& b) { return a.at < b.at; });
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].kind, CashLineKind::sale);
    EXPECT_EQ(lines[0].amount, 800);
    EXPECT_EQ(lines[1].kind, CashLineKind::refund);
    EXPECT_EQ(lines[1].amount, 267 + 266);
    EXPECT_EQ(lines[1].cardNumbers, (std::vector<int64_t>{2, 3}));
    EXPECT_EQ(lines[1].method, "cash");
    EXPECT_EQ(lines[1].buyer, "Marie");

    // A card sold before the cash box was kept: its refund comes with its sale.
    LottoCard earlier = cardWithRows(9, "sold", kRows12, "Zoé");
    earlier.price = 3.0;
    putAll<LottoCard>(kCardsBox, {earlier});
    CardGeneratorPageState reopened;
    select(reopened, {9});
    reopened.cancelSale();
    const std::vector<CashLine> after = cashLines();
    ASSERT_EQ(after.size(), 4u);
    int earlierLines = 0;
    for (const CashLine& line : after)
        if (line.cardNumbers == std::vector<int64_t>{9}) {
            ++earlierLines;
            EXPECT_EQ(line.amount, 300);
            EXPECT_EQ(line.buyer, "Zoé");
            EXPECT_FALSE(line.method);
        }
    EXPECT_EQ(earlierLines, 2);
}

// A card that won is named with its draws before its sale is taken back; taken back, the
// draw keeps the win. A card that won nothing is cancelled without a question.
TEST_F(CardSaleTest, CancellingTheSaleOfAWinningCardNamesTheDrawsItWon) {
    const LottoCard winner = cardWithRows(12, "sold", kRows12, "Marie");
    putAll<LottoCard>(kCardsBox, {winner, cardWithRows(47, "sold", kRows47, "Paul")});
    std::vector<Game> draws{programmeDraw(1, "Quine"), programmeDraw(3, "Carton plein")};
    for (Game& draw : draws) {
        draw.title = draw.type;
        draw.finish();
        draw.winningCards = {{winner.id, 12}};
        draw.winner = "12";
    }
    putAll<Game>(kGamesBox, draws);

    CardGeneratorPageState state;
    select(state, {47});
    EXPECT_EQ(state.cancelSaleQuestion(), "");
    select(state, {12});
    const QString question = state.cancelSaleQuestion();
    EXPECT_TRUE(question.startsWith("Le carton 12 a gagné les tirages 1 « Quine » et 3 « Carton plein »."))
        << question.toStdString();
    EXPECT_TRUE(question.contains("vente annulée"));
    state.cancelSale();
    EXPECT_EQ(storedCard(12).state, "printed");
    EXPECT_EQ(storedGame(3).winningCards, (std::vector<DrawWinner>{{winner.id, 12}}));
}

// A write that fails stores nothing, whichever of the two boxes refuses it: the cards
// stay as they were and the cash box has no line more.
TEST_F(CardSaleTest, AFailedWriteStoresNothing) {
    storePrinted(1, 3);
    {
        // A cash box already larger than the cards box, so a limit can stop either alone.
        auto cash = AppContext::instance().store().openBox<CashLine>(kCashBox);
        for (int i = 0; i < 60; ++i) {
            CashLine line(CashLineKind::openingFloat, "2026-12-17T18:00:00.000", 5000);
            cash->put(line.id, line);
        }
        AppContext::instance().store().closeAll();
    }
    for (const bool cashBoxRefuses : {true, false}) {
        CardGeneratorPageState state;
        QSignalSpy notices(&state, &CardGeneratorPageState::notice);
        select(state, {1, 2});
        ASSERT_TRUE(state.beginSale());
        {
            FileSizeLimit limit(cashBoxRefuses ? std::filesystem::file_size(boxFile(kCashBox))
                                               : std::filesystem::file_size(boxFile(kCardsBox)));
            ASSERT_LT(std::filesystem::file_size(boxFile(kCardsBox)) + 4000, std::filesystem::file_size(boxFile(kCashBox)));
            state.sellSelected(sale("Marie", "6", PaymentChoice::Cash));
        }
        ASSERT_FALSE(notices.isEmpty());
        EXPECT_EQ(notices.last().at(1).toString(), "error");
        EXPECT_TRUE(notices.last().at(0).toString().contains("rien n'a été enregistré")) << notices.last().at(0).toString().toStdString();
        EXPECT_EQ(storedCard(1).state, "printed") << cashBoxRefuses;
        EXPECT_FALSE(storedCard(1).saleId) << cashBoxRefuses;
        EXPECT_EQ(state.cards()[0].state, "printed");
        EXPECT_EQ(cashLines().size(), 60u) << cashBoxRefuses;
        AppContext::instance().store().closeAll();
    }
}

// The door: "3", Enter shows three cards with their price; Enter sells them, under
// "Guichet", with the method of the last sale made there without a name.
TEST_F(CardSaleTest, AtTheDoorACountThenEnterSellsTheNextPrintedCards) {
    storePrinted(1, 8);
    putAll<LottoCard>(kCardsBox, {cardWithRows(20, "new", kRows47)});
    setFormulas({"1=3.00", "3=8.00"});
    CardGeneratorPageState state;
    DoorSale& door = *state.door();
    door.setActive(true);
    EXPECT_EQ(door.unsoldCount(), 8);
    EXPECT_EQ(door.method(), PaymentChoice::Cash);

    EXPECT_TRUE(door.submit("3"));
    EXPECT_EQ(door.proposal(), (QVariantList{1, 2, 3}));
    EXPECT_EQ(door.quote().computation, "3 cartons : 8,00 € — total 8,00 €");
    EXPECT_EQ(door.totalText(), "8.00");
    EXPECT_EQ(storedCard(1).state, "printed");  // nothing stored before the sale is confirmed
    door.setGivenText("10");
    EXPECT_EQ(door.change().text, "À rendre : 2.00 €");
    EXPECT_TRUE(door.submit(""));
    EXPECT_EQ(storedCard(1).buyer, "Guichet");
    EXPECT_EQ(storedCard(3).state, "sold");
    EXPECT_EQ(door.lastSale(), "Vendu : 3 cartons (n° 1, 2, 3) — 8.00 € — Espèces — Guichet");
    EXPECT_EQ(door.lastChange(), "À rendre : 2.00 €");
    EXPECT_EQ(door.unsoldCount(), 5);
    EXPECT_TRUE(door.proposal().isEmpty());

    // A sale by card with a name, then one by cheque without: Enter then keeps the cheque.
    EXPECT_TRUE(door.submit("1"));
    door.setMethod(PaymentChoice::Card);
    door.setBuyerText("Paul");
    EXPECT_TRUE(door.confirm());
    EXPECT_EQ(storedCard(4).buyer, "Paul");
    EXPECT_EQ(door.method(), PaymentChoice::Cash);
    EXPECT_TRUE(door.submit("2"));
    door.setMethod(PaymentChoice::Cheque);
    EXPECT_TRUE(door.submit(""));
    EXPECT_EQ(storedCard(6).paymentMethod, "cheque");
    EXPECT_EQ(door.method(), PaymentChoice::Cheque);

    // Two left: asking for more says how many, and changes nothing.
    EXPECT_FALSE(door.submit("5"));
    EXPECT_EQ(door.refusal(), "Il ne reste que 2 cartons imprimés non vendus.");
    EXPECT_TRUE(door.proposal().isEmpty());
    EXPECT_FALSE(door.submit("0"));
    EXPECT_FALSE(door.submit("Dupont"));
    EXPECT_FALSE(door.submit(""));
    EXPECT_EQ(door.refusal(), "Saisissez un nombre de cartons ou scannez un carton.");
    EXPECT_TRUE(door.submit("2"));
    door.setTotalText("abc");
    EXPECT_FALSE(door.confirm());
    EXPECT_EQ(door.refusal(), "Le total n'est pas un montant valide.");
    door.setTotalText("6");
    door.setMethod(PaymentChoice::Cash);
    door.setGivenText("5");
    EXPECT_FALSE(door.confirm());
    EXPECT_EQ(door.refusal(), "Le montant donné (5.00 €) ne couvre pas le total (6.00 €).");
    EXPECT_EQ(storedCard(7).state, "printed");
    EXPECT_EQ(stored<CashLine>(kCashBox).size(), 3u);
}

// A scanned card of a printed series brings the whole series; "Ce carton seul" takes it
// alone, further scans add to it, and a sold or forged card is refused.
TEST_F(CardSaleTest, AtTheDoorAScannedCardOfASeriesOffersTheWholeSeries) {
    storePrinted(1, 6, seriesBatchText("2026", 1));
    storePrinted(7, 8);
    setFormulas({"1=3.00", "6=15.00"});
    CardGeneratorPageState state;
    DoorSale& door = *state.door();
    door.setActive(true);
    const auto code = [](int64_t number) { return QString::fromStdString(qrPayload(number, storedCard(number).numbersList)); };

    EXPECT_TRUE(door.submit(code(3)));
    EXPECT_EQ(door.proposal(), (QVariantList{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(door.singleOffered());
    EXPECT_EQ(door.totalText(), "15.00");
    door.takeSingle();
    EXPECT_EQ(door.proposal(), (QVariantList{3}));
    EXPECT_TRUE(door.submit(code(7)));
    EXPECT_EQ(door.proposal(), (QVariantList{3, 7}));
    EXPECT_EQ(door.totalText(), "6.00");
    EXPECT_TRUE(door.submit(""));
    EXPECT_EQ(storedCard(3).buyer, "Guichet");

    EXPECT_FALSE(door.submit(code(3)));
    EXPECT_EQ(door.refusal(), "Le carton n°3 est déjà vendu.");
    EXPECT_FALSE(door.submit(QString::fromStdString(qrPayload(8, gridOfRows(kRows47)))));
    EXPECT_EQ(door.refusal(), "Ce code ne correspond pas au carton n°8 enregistré (carton d'une autre soirée ?).");
    EXPECT_FALSE(door.submit(QString::fromStdString(qrPayload(99, gridOfRows(kRows47)))));
    EXPECT_EQ(door.refusal(), "Aucun carton n°99 n'est enregistré.");
    // The rest of the series, scanned again, is offered without the card already sold.
    EXPECT_TRUE(door.submit(code(5)));
    EXPECT_EQ(door.proposal(), (QVariantList{1, 2, 4, 5, 6}));
}

namespace {

// The cash box as the dashboard reads it, with what it misses worked out from the cards.
CashBook cashBookNow() { return buildCashBook(stored<CashLine>(kCashBox), stored<LottoCard>(kCardsBox), "2099-01-01T00:00:00.000"); }

Cents refunded(const std::vector<CashLine>& lines) {
    Cents total = 0;
    for (const CashLine& line : lines)
        if (line.kind == CashLineKind::refund) total += line.amount;
    return total;
}

} // namespace

// A card sold again: its first sale's refund reaches the cash box before the cards, so
// a program ending between the two writes counts its price in one sale only.
TEST_F(CardSaleTest, ASaleOfASoldCardPaysItsFirstSaleBackBeforeTheCardsChange) {
    storePrinted(1, 2);
    {
        CardGeneratorPageState state;
        sellInCash(state, {1, 2}, "Marie", "6");
    }
    AppContext::instance().store().closeAll();
    // The process ends at the cards' write, after the cash box's.
    bool ended = false;
    AppContext::instance().store().setWriteGate([&](const std::string& box) {
        if (ended || box == kCardsBox) {
            ended = true;
            throw std::runtime_error("the process ended");
        }
    });
    {
        CardGeneratorPageState state;
        select(state, {2});
        ASSERT_TRUE(state.beginSale());
        state.sellSelected(sale("Paul", "3", PaymentChoice::Card));
    }
    AppContext::instance().store().setWriteGate({});
    AppContext::instance().store().closeAll();
    EXPECT_EQ(storedCard(2).buyer, "Marie");
    EXPECT_EQ(refunded(stored<CashLine>(kCashBox)), 300) << "the refund went first";
    EXPECT_EQ(cashBookNow().net(), 600) << "card 2's price is counted once";
    {
        CardGeneratorPageState reopened;  // writes what the cash box misses: Marie's money back in
    }
    EXPECT_EQ(cashBookNow().net(), 600);
    EXPECT_TRUE(missingCashLines(stored<CashLine>(kCashBox), stored<LottoCard>(kCardsBox), "t").empty());

    // Sold again, undisturbed: the refund first, then the new sale.
    CardGeneratorPageState state;
    select(state, {2});
    ASSERT_TRUE(state.beginSale());
    state.sellSelected(sale("Paul", "3", PaymentChoice::Card));
    EXPECT_EQ(storedCard(2).buyer, "Paul");
    EXPECT_EQ(cashBookNow().net(), 600);
    EXPECT_EQ(cashBookNow().byMethod[std::size_t(PaymentMethod::card)].net(), 300);
}

// Deleting sold cards asks first, saying how many and how much, and what the cash box
// keeps; their refunds are written before they go, and "Annuler" takes the money back in.
TEST_F(CardSaleTest, DeletingSoldCardsPaysTheirSalesBackAndSaysSoFirst) {
    storePrinted(1, 4);
    CardGeneratorPageState state;
    sellInCash(state, {1, 2, 3}, "Marie", "8");
    select(state, {2, 3, 4});
    EXPECT_EQ(state.deleteQuestion(false),
              "Êtes-vous sûr de vouloir supprimer 3 carton(s) ?\n\n2 carton(s) vendu(s) pour 5.33 € : leur vente sera "
              "remboursée dans la caisse.");
    EXPECT_TRUE(state.deleteQuestion(true).contains("3 carton(s) vendu(s) pour 8.00 €"));
    EXPECT_TRUE(state.deleteQuestion(true).contains("La caisse garde toutes ses opérations (fond de caisse, ventes, "
                                                    "remboursements, comptage)"));
    state.deleteCards(false);
    EXPECT_EQ(stored<LottoCard>(kCardsBox).size(), 1u);
    EXPECT_EQ(refunded(stored<CashLine>(kCashBox)), 533);
    EXPECT_EQ(cashBookNow().net(), 267);
    state.undoDelete();
    EXPECT_EQ(stored<LottoCard>(kCardsBox).size(), 4u);
    EXPECT_EQ(cashBookNow().net(), 800);
    EXPECT_TRUE(missingCashLines(stored<CashLine>(kCashBox), stored<LottoCard>(kCardsBox), "t").empty());

    // A winning card's deletion names its wins, which stay in the draw.
    Game draw = programmeDraw(1, "Quine");
    draw.finish();
    draw.winningCards = {{storedCard(1).id, 1}};
    draw.winner = "1";
    putAll<Game>(kGamesBox, {draw});
    select(state, {1});
    EXPECT_TRUE(state.deleteQuestion(false).contains("Le carton 1 a gagné le tirage 1 « Tirage 1 »."))
        << state.deleteQuestion(false).toStdString();
    EXPECT_TRUE(state.resaleQuestion().endsWith("Vendre quand même ? Le gain reste inscrit au tirage."));
}

// Cards imported over sold ones: asked first, with the money and the wins; the refunds
// go before the cards. "Annuler" stores nothing.
TEST_F(CardSaleTest, AnImportOverSoldCardsAsksThenPaysTheirSalesBack) {
    storePrinted(3, 5);
    CardGeneratorPageState state;
    sellInCash(state, {3, 4}, "Marie", "6");
    // The file: cards 3 and 5 as another computer left them, 3 unsold, 5 sold at 2.5.
    LottoCard one = cancelledCard(storedCard(3), "x"), three = storedCard(5);
    three.state = "sold";
    three.price = 2.5;
    const QString file = AppContext::instance().documentsDir + "/import.json";
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray::fromStdString(exchangeArray({exchangeElement(one), exchangeElement(three)})));
    }
    services.chooser->nextFile = file;
    for (const auto answer : {CardGeneratorPageState::ImportAnswer::Cancel, CardGeneratorPageState::ImportAnswer::Import}) {
        QSignalSpy asked(&state, &CardGeneratorPageState::importQuestion);
        QSignalSpy early(&state, &CardGeneratorPageState::notice);
        state.importCards();
        ASSERT_TRUE(asked.wait(30000)) << (early.isEmpty() ? std::string() : early.first().at(0).toString().toStdString());
        EXPECT_EQ(asked.first().at(0).toString(),
                  "Ce fichier remplace 1 carton(s) vendu(s) pour 3.00 € : leur vente sera remboursée dans la caisse.");
        EXPECT_FALSE(asked.first().at(1).toBool()) << "no board under way: nothing asked of when they were sold";
        EXPECT_EQ(storedCard(3).state, "sold") << "nothing stored before the answer";
        QSignalSpy notices(&state, &CardGeneratorPageState::notice);
        state.answerImport(int(answer));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !notices.isEmpty(); }, 30000));
    }
    EXPECT_EQ(storedCard(3).state, "printed");
    EXPECT_EQ(refunded(stored<CashLine>(kCashBox)), 300);
    // Card 5 comes sold by the file, without a sale of this cash box: counted as an earlier one.
    EXPECT_EQ(cashBookNow().net(), 300 + 250);

    // The same file again: the same sales come back, nothing is asked nor paid back.
    {
        QSignalSpy asked(&state, &CardGeneratorPageState::importQuestion);
        QSignalSpy notices(&state, &CardGeneratorPageState::notice);
        state.importCards();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !notices.isEmpty(); }, 30000));
        EXPECT_TRUE(asked.isEmpty());
        EXPECT_EQ(cashBookNow().net(), 300 + 250);
    }

    // Once a board is under way, a file with a card sold elsewhere asks once when it was sold.
    Game first = programmeDraw(1, "Quine");
    first.start();
    first.drawnNumbersList = {7};
    putAll<Game>(kGamesBox, {first});
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(QByteArray::fromStdString(exchangeArray({exchangeElement(cardWithRows(6, "sold", kRows47, "Luc"))})));
    }
    QSignalSpy asked(&state, &CardGeneratorPageState::importQuestion);
    state.importCards();
    ASSERT_TRUE(asked.wait(30000));
    EXPECT_EQ(asked.first().at(0).toString(),
              "Le tirage 1 est en cours. Les 1 carton(s) vendu(s) de ce fichier l'ont-ils été avant son premier numéro ?");
    EXPECT_TRUE(asked.first().at(1).toBool());
    EXPECT_EQ(asked.first().at(3).toString(), "Depuis : ce carton jouera à partir du tirage 2");
    QSignalSpy notices(&state, &CardGeneratorPageState::notice);
    state.answerImport(int(CardGeneratorPageState::ImportAnswer::SoldSince));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notices.isEmpty(); }, 30000));
    EXPECT_EQ(storedCard(6).soldDuringDraw, first.id);
}

// The board of draw 1 has its first number: a card sold at the door now plays from the
// next board that starts empty, and the door says so; the list's sale dialog asks.
TEST_F(CardSaleTest, ACardSoldWhileABoardIsUnderWayPlaysFromTheNextOne) {
    storePrinted(1, 6);
    setFormulas({"1=3.00"});
    Game first = programmeDraw(1, "Quine");
    first.start();
    first.drawnNumbersList = {7};
    putAll<Game>(kGamesBox, {first, programmeDraw(2, "Quine", false), programmeDraw(3, "Quine")});
    CardGeneratorPageState state;
    DoorSale& door = *state.door();
    door.setActive(true);
    EXPECT_TRUE(door.submit("1"));
    EXPECT_EQ(door.lateNote(), "Le tirage 1 est en cours : ce carton jouera à partir du tirage 3");
    EXPECT_TRUE(door.submit(""));
    EXPECT_EQ(storedCard(1).soldDuringDraw, first.id);
    EXPECT_TRUE(door.lastSale().endsWith("Le tirage 1 est en cours : ce carton jouera à partir du tirage 3"));
    door.setActive(false);

    for (const bool since : {false, true}) {
        const int64_t number = since ? 3 : 2;
        select(state, {number});
        ASSERT_TRUE(state.beginSale());
        EXPECT_EQ(state.lateSaleQuestion(), "Le tirage 1 est en cours. Quand ce carton a-t-il été vendu ?");
        EXPECT_EQ(state.soldBeforeText(), "Avant son premier numéro : il joue dès ce tirage");
        EXPECT_EQ(state.soldSinceText(), "Depuis : ce carton jouera à partir du tirage 3");
        QVariantMap made = sale("Marie", "3", PaymentChoice::Cash);
        made.insert("soldSince", since);
        state.sellSelected(made);
        EXPECT_EQ(storedCard(number).soldDuringDraw.has_value(), since) << number;
    }
    // A card taken back and sold once the board is empty plays at once.
    select(state, {3});
    state.cancelSale();
    EXPECT_FALSE(storedCard(3).soldDuringDraw);
    EXPECT_TRUE(storedCard(3).cancelledAt);
}
