#include "sample_data.h"

#include "app/app_context.h"
#include "core/box_store.h"
#include "core/card_grid.h"
#include "core/game.h"
#include "core/lotto_card.h"
#include "core/prize.h"
#include "core/store_words.h"

#include <random>

namespace numora::shots {

void fillSampleBoxes() {
    BoxStore& store = AppContext::instance().store();
    std::mt19937 random(2026);
    const auto draw = [&](int n) { return int(random() % unsigned(n)); };

    auto cards = store.openBox<LottoCard>(kCardsBox);
    const char* buyers[] = {"Martine Lefèvre", "Jean-Pierre Morel", "Sophie Garnier", "Luc Fontaine"};
    for (int number = 1; number <= 24; ++number) {
        const char* state = number <= 14 ? "sold" : number <= 20 ? "printed" : "new";
        LottoCard card(number, "2026-001", "", state, "Comité des fêtes de Saint-Aubin", number == 3);
        card.numbersList = generateCardNumbers(draw);
        card.flatNumbersList = flattenNumbersList(card.numbersList);
        if (number <= 14) {
            card.buyer = buyers[number % 4];
            card.phone = "06 12 34 56 7" + std::to_string(number % 10);
            card.price = number % 5 == 0 ? 5.0 : 2.5;
        }
        cards->put(card.id, card);
    }

    auto games = store.openBox<Game>(kGamesBox);
    const char* types[] = {"Quine", "Double Quine", "Carton plein"};
    for (int number = 1; number <= 6; ++number) {
        Game game(number, "Tirage " + std::to_string(number), types[(number - 1) % 3], "Bon d'achat", false, false,
                  "ready", {}, "");
        games->put(game.id, game);
    }

    auto prizes = store.openBox<Prize>(kPrizesBox);
    const std::tuple<const char*, const char*, double, PrizeStatus, std::optional<int64_t>, const char*> lots[] = {
        {"Téléviseur 43 pouces", "Électro Plus", 329.0, PrizeStatus::validated, 1, "Livré le jour du loto"},
        {"Panier garni", "Épicerie du marché", 45.5, PrizeStatus::pending, 2, ""},
        {"Robot pâtissier", "Maison & Cuisine", 89.9, PrizeStatus::draft, std::nullopt, "À confirmer"},
    };
    for (const auto& [name, provider, price, status, number, info] : lots) {
        Prize prize(std::nullopt, name, provider, price, info, status, number);
        prizes->put(prize.id, prize);
    }
    store.closeAll();
}

void fillManyCards(int total) {
    auto cards = AppContext::instance().store().openBox<LottoCard>(kCardsBox);
    std::vector<std::pair<std::string, LottoCard>> batch;
    for (int number = int(cards->length()) + 1; number <= total; ++number) {
        LottoCard card(number, "2026-002", "", "new", "Comité des fêtes de Saint-Aubin", false);
        card.numbersList = generateCardNumbers();
        card.flatNumbersList = flattenNumbersList(card.numbersList);
        batch.emplace_back(card.id, card);
    }
    cards->putAll(batch);
    AppContext::instance().store().closeAll();
}

void spoilCardsBox() {
    BoxStore& store = AppContext::instance().store();
    store.closeAll();
    store.openBox<Value>(kCardsBox)->put(
        "intruder", Value(CustomValue{std::any(Prize(std::nullopt, "Panier garni", "Épicerie du village", 25.0))}));
    store.closeAll();
}

} // namespace numora::shots
