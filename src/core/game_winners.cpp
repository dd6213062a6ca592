#include "core/game_winners.h"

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
        const std::string_view part = trimmed(text.substr(0, comma));
        if (!part.empty()) out.push_back(part);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return out;
}

bool readNumber(std::string_view part, int64_t& number) {
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), number);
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

bool listsWinner(std::string_view text, int64_t number) {
    for (int64_t listed : winnerNumbers(text))
        if (listed == number) return true;
    return false;
}

std::string withWinner(std::string_view text, int64_t number) {
    if (listsWinner(text, number)) return std::string(text);
    if (text.empty()) return std::to_string(number);
    return std::string(text) + std::string(kSeparator) + std::to_string(number);
}

std::string withoutWinner(std::string_view text, int64_t number) {
    std::string out;
    for (std::string_view part : parts(text)) {
        int64_t listed = 0;
        if (readNumber(part, listed) && listed == number) continue;
        if (!out.empty()) out += kSeparator;
        out += part;
    }
    return out;
}

void addNumberWins(std::vector<NumberWins>& wins, int64_t number, const std::vector<int64_t>& cards) {
    if (cards.empty()) return;
    auto entry = std::find_if(wins.begin(), wins.end(), [&](const NumberWins& e) { return e.number == number; });
    if (entry == wins.end()) entry = wins.insert(wins.end(), NumberWins{number, {}});
    entry->cards.insert(entry->cards.end(), cards.begin(), cards.end());
}

std::vector<int64_t> takeNumberWins(std::vector<NumberWins>& wins, int64_t number) {
    const auto entry = std::find_if(wins.begin(), wins.end(), [&](const NumberWins& e) { return e.number == number; });
    if (entry == wins.end()) return {};
    std::vector<int64_t> cards = std::move(entry->cards);
    wins.erase(entry);
    return cards;
}

} // namespace numora
