#pragma once
// A draw's `winner` text: the numbers of its winning cards in decimal, in the order they
// were found, joined by ", " ("12, 47"). Each card number stands in it once.
#include "core/game.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace numora {

// The numbers listed, in order; parts that are no whole number are passed over.
std::vector<int64_t> winnerNumbers(std::string_view text);
bool listsWinner(std::string_view text, int64_t number);
// The text with the number added at the end, unless it is listed already.
std::string withWinner(std::string_view text, int64_t number);
// The text without the number; every other part stays as it was.
std::string withoutWinner(std::string_view text, int64_t number);

// The cards added to those the number made win (its entry is made when it has none).
void addNumberWins(std::vector<NumberWins>& wins, int64_t number, const std::vector<int64_t>& cards);
// The cards the number made win, its entry taken out; none when it made no winner.
std::vector<int64_t> takeNumberWins(std::vector<NumberWins>& wins, int64_t number);

} // namespace numora
