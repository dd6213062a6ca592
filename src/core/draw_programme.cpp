/*
 * Reads the draw programme held in a vector of draws: it finds draws, picks the one to take up and
 * rebuilds a draw's board. restoredBoard recurses back through earlier draws until one starts
 * empty, and boardDraws lists that same chain. nextEmptyBoardNumber looks forward for the next
 * draw that clears the board. Indices are positions in the vector as given.
 */
#include "core/draw_programme.h"

#include <algorithm>
#include <bitset>

namespace numora {

void sortByNumber(std::vector<Game>& games) {
    // stable_sort leaves draws of equal number in their existing order.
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
        // Free draws never hold back the result, and an empty markedId marks no draw.
        return game.freeDraw || game.done || (!markedId.empty() && game.id == markedId);
    });
}

bool keepsStartBoard(const Game& draw) {
    // A stored start board counts only once the draw has started or has taken back a kept number.
    return draw.play.startBoard && (draw.started || !draw.play.withdrawnKept.empty());
}

std::optional<size_t> drawInPlay(const std::vector<Game>& games) {
    // Programme draws come first. A free draw not done is taken up only when every programme draw
    // is done, and then the last one in the vector.
    for (size_t i = 0; i < games.size(); ++i)
        if (!games[i].done && !games[i].freeDraw) return i;
    for (size_t i = games.size(); i > 0; --i)
        if (!games[i - 1].done && games[i - 1].freeDraw) return i - 1;
    return std::nullopt;
}

namespace {

// Whether the draw's board begins empty rather than with the board of the draw before
// it, as restoredBoard reads it.
bool startsEmpty(const std::vector<Game>& games, size_t index) {
    const Game& draw = games[index];
    // A cleared board wins over a stored start board. Without either, a reset draw or the very
    // first draw starts empty.
    if (draw.play.boardCleared) return true;
    if (keepsStartBoard(draw)) return draw.play.startBoard->empty();
    return draw.resetGame || index == 0;
}

} // namespace

std::vector<size_t> boardDraws(const std::vector<Game>& games, size_t current) {
    std::vector<size_t> draws;
    if (current >= games.size()) return draws;
    // Walks back from current and stops after the first draw whose board starts empty, or at index
    // 0, so the unsigned index never wraps. Example: with only draw 2 set to resetGame,
    // boardDraws(3) gives {3, 2}.
    for (size_t i = current;; --i) {
        draws.push_back(i);
        if (startsEmpty(games, i) || i == 0) break;
    }
    return draws;
}

int64_t nextEmptyBoardNumber(const std::vector<Game>& games, size_t current) {
    if (current >= games.size()) return 1;
    int64_t last = games[current].number;
    // After a free draw, the next free draw simply takes the following number.
    if (games[current].freeDraw) return last + 1;
    // Done draws and free draws are skipped. A programme draw that starts empty gives its own
    // number; otherwise `last` moves on to it. When none clears the board, the answer is one past
    // the last draw kept. Example: current 3, draw 4 keeps and draw 5 resets, giving 5.
    for (size_t i = current + 1; i < games.size(); ++i) {
        if (games[i].done || games[i].freeDraw) continue;
        if (startsEmpty(games, i)) return games[i].number;
        last = games[i].number;
    }
    return last + 1;
}

std::vector<int64_t> restoredBoard(const std::vector<Game>& games, size_t current) {
    if (current >= games.size()) return {};
    const Game& draw = games[current];
    std::vector<int64_t> board;
    if (draw.play.boardCleared) {
    } else if (keepsStartBoard(draw)) {
        board = *draw.play.startBoard;
    } else if (!draw.resetGame && current > 0) {
        // The recursion is as deep as the chain of draws that keep the board.
        board = restoredBoard(games, current - 1);
    }
    // The bitset, indexed 1 to 90, drops out-of-range numbers and repeats, and kept numbers the
    // draw took back are left out too. The draw's own numbers then follow in drawn order. Example:
    // start {5,12,5,99}, withdrawnKept {12} and own {7,5} give {5,7}.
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
