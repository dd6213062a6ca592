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

bool everyProgrammeDrawDone(const std::vector<Game>& games, std::string_view markedId) {
    return std::all_of(games.begin(), games.end(), [&](const Game& game) {
        return game.freeDraw || game.done || (!markedId.empty() && game.id == markedId);
    });
}

bool keepsStartBoard(const Game& draw) {
    return draw.play.startBoard && (draw.started || !draw.play.withdrawnKept.empty());
}

std::vector<int64_t> restoredBoard(const std::vector<Game>& games, size_t current) {
    if (current >= games.size()) return {};
    const Game& draw = games[current];
    std::vector<int64_t> board;
    if (draw.play.boardCleared) {
    } else if (keepsStartBoard(draw)) {
        board = *draw.play.startBoard;
    } else if (!draw.resetGame && current > 0) {
        board = restoredBoard(games, current - 1);
    }
    std::bitset<91> seen;
    std::vector<int64_t> out;
    for (int64_t n : board)
        if (n >= 1 && n <= 90 && !seen.test(size_t(n)) &&
            std::find(draw.play.withdrawnKept.begin(), draw.play.withdrawnKept.end(), n) == draw.play.withdrawnKept.end()) {
            seen.set(size_t(n));
            out.push_back(n);
        }
    for (int64_t n : draw.drawnNumbersList) {
        if (n < 1 || n > 90 || seen.test(size_t(n))) continue;
        seen.set(size_t(n));
        out.push_back(n);
    }
    return out;
}

} // namespace numora
