/*
 * Reads and writes a draw's winner text and finds the draws a card won. Reading splits on commas,
 * trims spaces and keeps each part that parses whole as a decimal number. Writing lists each card
 * number once, in first-found order. winnersOf prefers the draw's named winning cards and
 * otherwise falls back to the numbers in the text with empty ids. drawsWonBy then matches those by
 * number instead of by id.
 */
#include "core/game_winners.h"

#include "core/card_state.h"

#include <algorithm>
#include <charconv>

namespace numora {
namespace {

constexpr std::string_view kSeparator = ", ";

std::string_view trimmed(std::string_view part) {
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    return part;
}

std::vector<std::string_view> parts(std::string_view text) {
    std::vector<std::string_view> out;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        // A substr at npos takes the rest, so the last part needs no trailing comma. Empty parts,
        // as in "12,,47" or a trailing ", ", are dropped.
        const std::string_view part = trimmed(text.substr(0, comma));
        if (!part.empty()) out.push_back(part);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return out;
}

bool readNumber(std::string_view part, int64_t& number) {
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), number);
    // The whole part must be used up: "12a" fails, while "-3" reads as -3 because from_chars
    // accepts a leading minus.
    return error == std::errc() && end == part.data() + part.size();
}

} // namespace

std::vector<int64_t> winnerNumbers(std::string_view text) {
    std::vector<int64_t> numbers;
    for (std::string_view part : parts(text)) {
        int64_t number = 0;
        if (readNumber(part, number)) numbers.push_back(number);
    }
    return numbers;
}

std::string winnerText(const std::vector<DrawWinner>& cards) {
    std::string text;
    std::vector<int64_t> listed;
    for (const DrawWinner& card : cards) {
        // Cards sharing a number, such as 12, 47 and 12, give "12, 47".
        if (std::find(listed.begin(), listed.end(), card.cardNumber) != listed.end()) continue;
        listed.push_back(card.cardNumber);
        if (!text.empty()) text += kSeparator;
        text += std::to_string(card.cardNumber);
    }
    return text;
}

std::vector<DrawWinner> winnersOf(const Game& draw) {
    if (!draw.winningCards.empty()) return draw.winningCards;
    std::vector<DrawWinner> winners;
    for (const int64_t number : winnerNumbers(draw.winner)) winners.push_back({std::string(), number});
    return winners;
}

// An unsold card ranks 0 even when it is marked winner.
int winnerLikelihood(const LottoCard& card) { return isSoldCardState(card.state) ? (card.winner ? 2 : 1) : 0; }

std::vector<const Game*> drawsWonBy(const std::vector<Game>& draws, const std::string& cardId, int64_t cardNumber) {
    std::vector<const Game*> won;
    for (const Game& draw : draws) {
        const std::vector<DrawWinner> winners = winnersOf(draw);
        if (std::any_of(winners.begin(), winners.end(), [&](const DrawWinner& winner) {
                return winner.cardId.empty() ? winner.cardNumber == cardNumber : winner.cardId == cardId;
            }))
            won.push_back(&draw);
    }
    return won;
}

} // namespace numora
