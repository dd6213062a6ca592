#pragma once
// The card checker's two answers side by side: the one from the winners found after
// each number, and the one worked out now from the card's own numbers with the winning
// rule; when they disagree, the reason, so the organiser can say it to the hall.
#include <optional>

namespace numora {

struct CheckFacts {
    bool foundWinning = false;   // among the winners found for the draw being played
    bool ruleWinning = false;    // its complete rows are enough for the draw's type
    bool sold = false;
    bool typeChanged = false;    // the draw's type is not the one of the last search
    bool wonEarlierDraw = false; // another draw lists it among its winners
    bool lateForBoard = false;   // sold while the board being played was under way
};

enum class CheckDifference {
    NotSold,        // its numbers win, but only sold cards take part
    NoLongerSold,   // found winning, its sale taken back since
    TypeChanged,    // the search ran under another type
    WonEarlierDraw, // its numbers won a previous draw and are kept on the board
    SoldAfterWin,   // sold after the numbers that make it win: found at the next number
    NumbersChanged, // found winning, its numbers no longer make it win
    SoldDuringBoard, // sold once this board had begun: it plays from the next one
};

// Nothing when the two answers agree, unless the card does not play this board at all,
// which is said whatever its numbers.
std::optional<CheckDifference> checkDifference(const CheckFacts& facts);

} // namespace numora
