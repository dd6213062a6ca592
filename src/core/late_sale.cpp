/*
 * Works out whether a card sold now falls inside a board already under way, and words the notice
 * the sale screens show. playsOnBoard later uses the draw kept on the card to decide whether it
 * counts on a given board.
 */
#include "core/late_sale.h"

#include "core/draw_programme.h"

#include <algorithm>

namespace numora {

// games is taken by value, so sorting it by number leaves the caller's list untouched.
std::optional<BoardUnderWay> boardUnderWay(std::vector<Game> games) {
    sortByNumber(games);
    const std::optional<size_t> current = drawInPlay(games);
    if (!current || restoredBoard(games, *current).empty()) return std::nullopt;
    return BoardUnderWay{games[*current].id, games[*current].number, nextEmptyBoardNumber(games, *current)};
}

std::string lateSaleText(int64_t drawNumber, int64_t nextBoardNumber, std::size_t cards) {
    return "Le tirage " + std::to_string(drawNumber) + " est en cours : " + playsFromText(nextBoardNumber, cards);
}

std::string playsFromText(int64_t nextBoardNumber, std::size_t cards) {
    return std::string(cards > 1 ? "ces cartons joueront" : "ce carton jouera") + " à partir du tirage " +
           std::to_string(nextBoardNumber);
}

// A card with no kept draw plays every board; otherwise it plays only when its draw is not among
// the board's draws.
bool playsOnBoard(const std::optional<std::string>& soldDuringDraw, const std::vector<std::string>& boardDrawIds) {
    return !soldDuringDraw || std::find(boardDrawIds.begin(), boardDrawIds.end(), *soldDuringDraw) == boardDrawIds.end();
}

} // namespace numora
