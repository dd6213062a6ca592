#pragma once
// A card plays only on a board it was sold before. A card sold once the board being
// played has its first number (a draw that keeps the numbers of the draw before it plays
// the same board) takes part from the next draw whose board starts empty. The card keeps
// the draw whose board was under way (`LottoCard::soldDuringDraw`), so the rule holds
// after a restart, whichever screen sold it.
#include "core/game.h"
#include "core/lotto_card.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace numora {

// The board being played as a sale sees it in the draws box.
struct BoardUnderWay {
    std::string drawId;           // the draw being played: what a card sold now is kept out of
    int64_t drawNumber = 0;
    int64_t nextBoardNumber = 0;  // the draw a card sold now plays from
};

// Nothing while the board of the draw the draw screen takes up is still empty (a card
// sold now plays it). `games` in any order.
std::optional<BoardUnderWay> boardUnderWay(std::vector<Game> games);

// "Le tirage 3 est en cours : ce carton jouera à partir du tirage 4"; for more than one
// card, "ces cartons joueront".
std::string lateSaleText(int64_t drawNumber, int64_t nextBoardNumber, std::size_t cards = 1);
// Its second half: "ce carton jouera à partir du tirage 4".
std::string playsFromText(int64_t nextBoardNumber, std::size_t cards = 1);

// The card plays the board made of these draws (their identifiers, boardDraws).
bool playsOnBoard(const std::optional<std::string>& soldDuringDraw, const std::vector<std::string>& boardDrawIds);

} // namespace numora
