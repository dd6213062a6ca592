#include "core/draw_programme.h"

#include <algorithm>
#include <bitset>

namespace numora {

void sortByNumber(std::vector<Game>& games) {
    std::stable_sort(games.begin(), games.end(), [](const Game& a, const Game& b) { return a.number < b.number; });
}

std::optional<size_t> indexOfGame(const std::vector<Game>& games, std::string_view id) {
    for (size_t i = 0; i < games.size(); ++i)
        if (games[i].id == id) return i;
    return std::nullopt;
}

std::optional<size_t> firstUnfinished(const std::vector<Game>& games, size_t from) {
    for (size_t i = from; i < games.size(); ++i)
        if (!games[i].done) return i;
    return std::nullopt;
}

bool everyDrawDone(const std::vector<Game>& games, std::string_view markedId) {
    return std::all_of(games.begin(), games.end(),
                       [&](const Game& game) { return game.done || (!markedId.empty() && game.id == markedId); });
}

std::vector<int64_t> restoredBoard(const std::vector<Game>& games, size_t current) {
    if (current >= games.size()) return {};
    size_t first = current;
    while (first > 0 && !games[first].resetGame && !games[first].play.boardCleared) --first;
    std::vector<int64_t> board;
    std::bitset<91> seen;
    for (size_t i = first; i <= current; ++i) {
        for (int64_t n : games[i].play.withdrawnKept)
            if (n >= 1 && n <= 90 && seen.test(size_t(n))) {
                seen.reset(size_t(n));
                board.erase(std::find(board.begin(), board.end(), n));
            }
        for (int64_t n : games[i].drawnNumbersList) {
            if (n < 1 || n > 90 || seen.test(size_t(n))) continue;
            seen.set(size_t(n));
            board.push_back(n);
        }
    }
    return board;
}

} // namespace numora
