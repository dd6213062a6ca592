#pragma once
// The evening's programme as the draw screen walks it: draws in the order of their
// numbers, the first one not done is the one to play, and a draw that keeps the numbers
// (resetGame false) starts with the board of the draw played before it.
#include "core/game.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace numora {

// By number, ascending; draws with the same number keep their order.
void sortByNumber(std::vector<Game>& games);

std::optional<size_t> indexOfGame(const std::vector<Game>& games, std::string_view id);

// The first draw from position `from` on whose `done` is not set.
std::optional<size_t> firstUnfinished(const std::vector<Game>& games, size_t from = 0);

// True when every draw is done, counting the draw `markedId` as done too.
bool everyDrawDone(const std::vector<Game>& games, std::string_view markedId = {});

// The board of draw `current` when it is taken up again after the screen was left: the
// numbers kept from the draws before it, back to the nearest one that cleared the board
// (by its setting, or by a reset while it was played), less those a later draw took
// back, then its own, in the order drawn. A number stands on the board once.
std::vector<int64_t> restoredBoard(const std::vector<Game>& games, size_t current);

} // namespace numora
