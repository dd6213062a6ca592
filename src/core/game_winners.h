#pragma once
// A draw's `winner` text: the numbers of its winning cards in decimal, in the order they
// were found, joined by ", " ("12, 47"). Each card number stands in it once. The draw's
// winning cards (`Game::winningCards`) are the truth; the text is written from them.
#include "core/game.h"
#include "core/lotto_card.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace numora {

// The numbers listed, in order; parts that are no whole number are passed over.
std::vector<int64_t> winnerNumbers(std::string_view text);

// The text for these cards.
std::string winnerText(const std::vector<DrawWinner>& cards);

// The draw's winning cards; a draw written before they were named by card lists their
// numbers only, each left without an identifier.
std::vector<DrawWinner> winnersOf(const Game& draw);

// Of the cards holding a number that a draw written before winners were named by card
// lists, the one the draw could have found ranks highest: a sold card marked winner (2),
// then a sold card (1), then any other (0); the first in the box's order among equals.
int winnerLikelihood(const LottoCard& card);

// The draws this card won, in the order given: named by its identifier, or by its number
// in a draw that names no card.
std::vector<const Game*> drawsWonBy(const std::vector<Game>& draws, const std::string& cardId, int64_t cardNumber);

} // namespace numora
