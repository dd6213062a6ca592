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

// True when every draw of the programme is done, counting the draw `markedId` as done
// too; free draws are not part of the programme.
bool everyProgrammeDrawDone(const std::vector<Game>& games, std::string_view markedId = {});

// The board of draw `current` when it is taken up again after the screen was left: the
// board it started with, less the kept numbers it took back, then its own numbers in the
// order drawn. A draw that has begun (a number taken, or one kept taken back) keeps the
// start board it stored, whatever the programme's edits since; one that has not (or was
// stored without it) starts empty when
// it clears the board (by its setting, or by a reset while played), else with the board
// of the draw before it. A number stands on the board once.
std::vector<int64_t> restoredBoard(const std::vector<Game>& games, size_t current);

// The draw has begun and keeps the start board it stored.
bool keepsStartBoard(const Game& draw);

// The draw the draw screen takes up at opening: the first draw of the programme not
// done, else the last free draw not done; none when a new free draw is to begin.
std::optional<size_t> drawInPlay(const std::vector<Game>& games);

// The draws whose numbers make up the board of draw `current` (restoredBoard's walk):
// it, then, while a board was kept from the draw before, that draw, and so on back to the
// draw whose board started empty. `current` first.
std::vector<size_t> boardDraws(const std::vector<Game>& games, size_t current);

// The number of the first draw after `current` whose board starts empty: the next draw
// of the programme not done that clears the board, else the free draw after the last one
// that keeps it; after a free draw, the next free draw.
int64_t nextEmptyBoardNumber(const std::vector<Game>& games, size_t current);

} // namespace numora
