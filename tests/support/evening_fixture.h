/*
 * Builds one fixed evening as plain values, with no boxes or services involved: eveningFixture
 * assembles seven cards through soldCard, three prizes and three draws into an EveningFixture and
 * returns it by value, so each call gives a fresh copy the test may change. The prizes and the
 * draws are listed out of their own order (basket, gift, bike; draws 3, 1, 2).
 */
#pragma once
// A small evening for the report tests: accents, a ';' and quotes in names, a card sold
// without price, a prize without number, a donated prize and a draw without winner.
#include "core/game.h"
#include "core/lotto_card.h"
#include "core/prize.h"

#include <optional>
#include <string>
#include <vector>

namespace numora::testing {

// The three record lists a report is built from, filled only by eveningFixture.
struct EveningFixture {
    std::vector<Game> games;
    std::vector<LottoCard> cards;
    std::vector<Prize> prizes;
};

// Every card shares the same series "A" and "Amicale"; buyer, phone, email and price stay empty
// unless given, so soldCard(5, "printed", std::nullopt, std::nullopt) is an unsold card with no
// contact.
inline LottoCard soldCard(int64_t number, const char* state, std::optional<std::string> buyer,
                          std::optional<double> price, std::optional<std::string> phone = {},
                          std::optional<std::string> email = {}) {
    LottoCard card(number, "A", "", state, "Amicale", false, std::move(buyer), std::move(phone), std::move(email),
                   price);
    return card;
}

inline EveningFixture eveningFixture() {
    EveningFixture evening;
    evening.cards = {
        soldCard(1, "sold", "Hélène Mercier", 2.5, "06 11 22 33 44", "helene@exemple.fr"),
        soldCard(2, "Vendu", "Dupont; \"Jo\"", 10.0, "+33 7 00 00 00 01", "jo@exemple.fr"),
        soldCard(3, "sold", "Hélène Mercier", 2.5),
        soldCard(4, "sold", "=SOMME(A1)", std::nullopt),
        soldCard(5, "printed", std::nullopt, std::nullopt),
        soldCard(6, "new", std::nullopt, std::nullopt),
        soldCard(7, "winner", "Zoé", 3.0),  // not counted as sold, as on the dashboard
    };
    Prize bike(std::string("p-bike"), "Vélo électrique", "Cycles Ève", 450.25, "", PrizeStatus::validated, 1);
    Prize basket(std::string("p-basket"), "Panier \"garni\"; terroir", "Épicerie", 35.5, "", PrizeStatus::pending, 2);
    Prize gift(std::string("p-gift"), "Bon d'achat", "Mairie", 0.0, "", PrizeStatus::draft, std::nullopt);
    evening.prizes = {basket, gift, bike};
    // Draw 1 names the basket's id, draw 3 the bike's and the gift's, and draw 2 none.
    Game first(1, "Tirage 1", "Quine", "", true, true, "done", {5, 12, 47, 88}, "", true, "2, 1", {"p-basket"});
    Game second(2, "Tirage 2", "Autre", "Surprise", false, false, "ready", {}, "Coin", true, "", {});
    Game third(3, "Tirage 3", "Carton plein", "", true, false, "started", {3, 9}, "", false, "4", {"p-bike", "p-gift"});
    evening.games = {third, first, second};
    return evening;
}

} // namespace numora::testing
