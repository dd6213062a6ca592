/*
 * Decides whether a card wins. countCompleteRows scans the grid against the drawn set on every
 * call. CardRows instead turns the rows into bitsets once, so each later check is a few word
 * operations. rowsToWin reads the number of rows needed straight from the rule's enum value.
 */
#include "core/winning_rule.h"

#include "core/card_grid.h"
#include "core/game.h"

namespace numora {

int countCompleteRows(const Grid& grid, const DrawnSet& drawn) {
    int complete = 0;
    for (const auto& row : grid) {
        bool any = false;
        bool all = true;
        for (int64_t n : row) {
            // Zero cells are blanks and take no part in the row.
            if (n == 0) continue;
            any = true;
            if (!drawn.contains(n)) {
                all = false;
                break;
            }
        }
        // A row with no number never sets any, so it cannot count as complete.
        if (any && all) ++complete;
    }
    return complete;
}

WinningRule winningRuleOf(std::string_view gameType) {
    if (gameType == kGameTypeQuine) return WinningRule::OneRow;
    if (gameType == kGameTypeDoubleQuine) return WinningRule::TwoRows;
    if (gameType == kGameTypeFullCard) return WinningRule::FullCard;
    return WinningRule::None;
}

std::optional<int> rowsToWin(WinningRule rule) {
    // The enum value of FullCard has to equal the grid's row count, because the value itself is
    // used as the number of rows needed.
    static_assert(int(WinningRule::FullCard) == kGridRows);
    if (rule == WinningRule::None) return std::nullopt;
    return int(rule);
}

bool cardWins(const Grid& grid, const DrawnSet& drawn, WinningRule rule) {
    const std::optional<int> needed = rowsToWin(rule);
    // A None rule makes needed empty, so the result is false without counting any rows.
    return needed && countCompleteRows(grid, drawn) >= *needed;
}

} // namespace numora

namespace numora {

CardRows::CardRows(const Grid& grid) {
    for (const auto& row : grid) {
        NumberSet numbers;
        bool completable = false;
        for (int64_t n : row) {
            if (n == 0) continue;
            // NumberSet drops numbers outside 1 to 90, so a row holding one would otherwise look
            // complete. The row is left out instead, matching countCompleteRows, where
            // drawn.contains is never true for such a number. A row of only zeros also stays
            // false.
            completable = n >= 1 && n <= 90;
            if (!completable) break;
            numbers.insert(n);
        }
        if (completable) completable_.push_back(numbers);
    }
}

int CardRows::countComplete(const DrawnSet& drawn) const {
    int complete = 0;
    for (const NumberSet& row : completable_)
        if (drawn.containsAll(row)) ++complete;
    return complete;
}

bool CardRows::wins(const DrawnSet& drawn, WinningRule rule) const {
    const std::optional<int> needed = rowsToWin(rule);
    return needed && countComplete(drawn) >= *needed;
}

} // namespace numora
