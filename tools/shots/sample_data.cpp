/*
 * Fills the store's boxes with one evening's records: 24 cards, five sales with their cash lines
 * and one card brought back, seven prizes, twelve games and one intermission. Each sale replaces
 * its range of cards with sold ones, and cash lines are derived from the cards as they stand after
 * each step, so the sales are applied in order. fillManyCards appends plain cards after those
 * already stored, and spoilCardsBox puts a prize record into the cards box.
 */
#include "sample_data.h"

#include "app/shared/app_context.h"
#include "core/box_store.h"
#include "core/card_sale.h"
#include "core/cash_book.h"
#include "core/card_grid.h"
#include "core/game.h"
#include "core/intermission.h"
#include "core/lotto_card.h"
#include "core/prize.h"
#include "core/store_words.h"

#include <QDate>
#include <QFile>

#include <random>

namespace numora::shots {

void fillSampleBoxes() {
    BoxStore& store = AppContext::instance().store();
    // A fixed seed makes the same cards on every run.
    std::mt19937 random(2026);
    const auto draw = [&](int n) { return int(random() % unsigned(n)); };

    auto cards = store.openBox<LottoCard>(kCardsBox);
    std::vector<LottoCard> made;
    for (int number = 1; number <= 24; ++number) {
        // Cards 1 to 20 are printed and 21 to 24 new; card 3 alone gets the last flag set.
        LottoCard card(number, "2026-001", "", number <= 20 ? "printed" : "new", "Comité des fêtes de Saint-Aubin", number == 3);
        card.numbersList = generateCardNumbers(draw);
        card.flatNumbersList = flattenNumbersList(card.numbersList);
        made.push_back(card);
    }
    // The evening's sales, at the door and by name, with the cash box's lines.
    // Times of today, so the cash box shows them as the evening's.
    const std::string today = QDate::currentDate().toString(Qt::ISODate).toStdString() + "T";
    // from and to are card numbers, both included; given is set only for the cash sales here.
    struct Sale { int from, to; const char* buyer; Cents total; PaymentMethod method; std::optional<Cents> given; const char* at; };
    const Sale sales[] = {
        {1, 3, "Martine Lefèvre", 800, PaymentMethod::cash, 2000, "19:12:40.000"},
        {4, 4, "Guichet", 300, PaymentMethod::cash, 500, "19:14:02.000"},
        {5, 10, "Jean-Pierre Morel", 1500, PaymentMethod::cheque, std::nullopt, "19:20:31.000"},
        {11, 12, "Sophie Garnier", 600, PaymentMethod::card, std::nullopt, "19:26:55.000"},
        {13, 15, "Guichet", 800, PaymentMethod::cash, 1000, "19:31:18.000"},
    };
    // The cash lines open with a float line at 18:45, before the first sale.
    std::vector<CashLine> lines = {CashLine(CashLineKind::openingFloat, today + "18:45:00.000", 5000)};
    for (const Sale& sale : sales) {
        SaleTerms terms;
        terms.buyer = sale.buyer;
        // A buyer equal to kDoorBuyer gets no phone; others get one ending in their first card's
        // last digit, e.g. from 11 gives 71.
        terms.phone = sale.buyer == std::string_view(kDoorBuyer) ? "" : "06 12 34 56 7" + std::to_string(sale.from % 10);
        terms.total = sale.total;
        terms.method = sale.method;
        terms.cashGiven = sale.given;
        terms.saleId = "sample-sale-" + std::to_string(sale.from);
        terms.at = today + sale.at;
        // Card numbers map to indexes one lower: the sale of cards 5 to 10 takes made[4] up to
        // made[9], six cards.
        const auto sold = soldCards({made.begin() + sale.from - 1, made.begin() + sale.to}, terms);
        // The sold cards go back in place, so later sales and missingCashLines see them sold.
        std::copy(sold.begin(), sold.end(), made.begin() + sale.from - 1);
        // The lines missingCashLines finds lacking, given the cards as they stand and the lines
        // kept so far, are appended.
        for (CashLine& line : missingCashLines(lines, made, terms.at)) lines.push_back(line);
    }
    // Card 15 brought back: paid back, and on sale again.
    made[14] = cancelledCard(made[14], today + "19:40:07.000");
    for (CashLine& line : missingCashLines(lines, made, today + "19:40:07.000")) lines.push_back(line);
    for (const LottoCard& card : made) cards->put(card.id, card);
    auto cash = store.openBox<CashLine>(kCashBox);
    for (const CashLine& line : lines) cash->put(line.id, line);

    auto prizes = store.openBox<Prize>(kPrizesBox);
    // Lots numbered as they will be called, one still without a number.
    const std::tuple<const char*, const char*, double, PrizeStatus, std::optional<int64_t>, const char*> lots[] = {
        {"Téléviseur 43 pouces", "Électro Plus", 329.0, PrizeStatus::validated, 1, "Livré le jour du loto"},
        {"Panier garni", "Épicerie du marché", 45.5, PrizeStatus::validated, 2, ""},
        {"Bon d'achat 50 €", "Librairie centrale", 50.0, PrizeStatus::pending, 3, ""},
        {"Robot pâtissier", "Maison & Cuisine", 89.9, PrizeStatus::draft, std::nullopt, "À confirmer"},
        {"Week-end à la mer", "Agence Horizons", 240.0, PrizeStatus::validated, 4, "Pour deux personnes"},
        {"Trottinette électrique", "Cycles Martin", 199.0, PrizeStatus::pending, 5, ""},
        {"Coffret de vins", "Cave Saint-Vincent", 62.0, PrizeStatus::validated, 6, ""},
    };
    std::vector<std::string> prizeIds;
    for (const auto& [name, provider, price, status, number, info] : lots) {
        Prize prize(std::nullopt, name, provider, price, info, status, number);
        prizes->put(prize.id, prize);
        prizeIds.push_back(prize.id);
    }

    // The evening's programme: the first draws already played, the others ready.
    auto games = store.openBox<Game>(kGamesBox);
    const char* types[] = {"Quine", "Double Quine", "Carton plein"};
    const char* freePrizes[] = {"", "Bouteille de cidre", "", "Plateau de fromages", "", "", "Lot de consolation",
                                "", "", "Jambon de pays", "", ""};
    for (int number = 1; number <= 12; ++number) {
        const char* state = number <= 2 ? "done" : number == 3 ? "started" : number == 12 ? "draft" : "ready";
        // Types cycle by number: game 1 is Quine, 2 Double Quine, 3 Carton plein, 4 Quine again.
        Game game(number, "Tirage " + std::to_string(number), types[(number - 1) % 3], freePrizes[number - 1], false,
                  false, state, {}, "");
        if (number == 3) {
            game.start();
            game.drawnNumbersList = {12, 45, 7, 88, 31, 64, 3, 19};
        }
        if (number <= 2) {
            game.finish();
            // Games 1 and 2 get the same twelve drawn numbers; their winner texts are "3" and "7,
            // 12".
            game.drawnNumbersList = {5, 17, 23, 38, 41, 56, 62, 70, 84, 90, 11, 29};
            game.winner = number == 1 ? "3" : "7, 12";
        }
        if (number == 9) {
            game.type = "Autre";
            game.typeManual = "Les quatre coins";
        }
        // The prize index wraps at seven: game 8 gets prize 0 again, game 12 prize 4.
        game.prizeIds.push_back(prizeIds[std::size_t(number - 1) % prizeIds.size()]);
        // Every fourth game gets a second prize: game 4 takes index 6, game 8 index 3, game 12
        // index 0.
        if (number % 4 == 0) game.prizeIds.push_back(prizeIds[std::size_t(number + 2) % prizeIds.size()]);
        game.resetGame = number != 5;
        games->put(game.id, game);
    }

    // The intermission, a picture taken from the program's own background.
    const QString picture = AppContext::instance().documentsDir + QStringLiteral("/entracte.jpg");
    // QFile::copy leaves an existing file alone, so a later run keeps the first copy.
    QFile::copy(QStringLiteral(":/Numora/assets/images/background.jpg"), picture);
    auto intermissions = store.openBox<Intermission>(kIntermissionsBox);
    const Intermission pause("Pause buvette", "Crêpes 2 €, café 1 €, boissons fraîches 1,50 €", picture.toStdString(),
                             true);
    intermissions->put(pause.id, pause);
    store.closeAll();
}

void fillManyCards(int total) {
    auto cards = AppContext::instance().store().openBox<LottoCard>(kCardsBox);
    std::vector<std::pair<std::string, LottoCard>> batch;
    // Numbering continues after the stored cards: with 24 stored and total 10000, cards 25 to
    // 10000 are made; a smaller total adds none.
    for (int number = int(cards->length()) + 1; number <= total; ++number) {
        LottoCard card(number, "2026-002", "", "new", "Comité des fêtes de Saint-Aubin", false);
        // Unlike the sample cards, no seeded draw is passed here.
        card.numbersList = generateCardNumbers();
        card.flatNumbersList = flattenNumbersList(card.numbersList);
        batch.emplace_back(card.id, card);
    }
    cards->putAll(batch);
    AppContext::instance().store().closeAll();
}

void spoilCardsBox() {
    BoxStore& store = AppContext::instance().store();
    // Boxes are closed first, so the cards box is opened anew with Value as its type.
    store.closeAll();
    // A Prize stored under the key intruder puts a record that isn't a card into the cards box.
    store.openBox<Value>(kCardsBox)->put(
        "intruder", Value(CustomValue{std::any(Prize(std::nullopt, "Panier garni", "Épicerie du village", 25.0))}));
    store.closeAll();
}

} // namespace numora::shots
