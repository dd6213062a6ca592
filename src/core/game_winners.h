#pragma once
// A draw's `winner` text: the numbers of its winning cards in decimal, in the order they
// were found, joined by ", " ("12, 47"). Each card number stands in it once.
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

} // namespace numora
