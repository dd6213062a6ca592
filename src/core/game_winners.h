#pragma once
// A draw's `winner` text: the numbers of its winning cards in decimal, in the order they
// were found, joined by ", " ("12, 47"). Each card number stands in it once. The draw's
// winning cards (`Game::winningCards`) are the truth; the text is written from them.
#include "core/game.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace numora {

// The numbers listed, in order; parts that are no whole number are passed over.
std::vector<int64_t> winnerNumbers(std::string_view text);

// The text for these cards.
std::string winnerText(const std::vector<DrawWinner>& cards);

} // namespace numora
