#pragma once
// What makes a sold card win the draw being played: its complete rows, counted against
// the drawn numbers, and the draw's type, read once as exact text into a rule.
//
//   "Quine"          at least 1 complete row
//   "Double Quine"   at least 2 complete rows
//   "Carton plein"   all 3 rows complete
//   any other text   never wins
//
// A row is complete when it holds at least one number and every number of it has been
// drawn. A row without any number (only possible in a damaged or hand-made grid) is
// never complete: nothing drawn can complete it, so it must not make a card win.
#include "core/lotto_card.h"

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace numora {

// A set of numbers from 1 to 90, as two words of bits; numbers outside are never in it.
class NumberSet {
public:
    NumberSet() = default;
    explicit NumberSet(std::span<const int64_t> numbers) {
        for (int64_t n : numbers) insert(n);
    }
    void insert(int64_t n) {
        if (n >= 1 && n <= 90) word(n) |= bit(n);
    }
    void erase(int64_t n) {
        if (n >= 1 && n <= 90) word(n) &= ~bit(n);
    }
    bool contains(int64_t n) const { return n >= 1 && n <= 90 && (words_[size_t(n / 64)] & bit(n)) != 0; }
    bool empty() const { return (words_[0] | words_[1]) == 0; }
    size_t size() const { return size_t(std::popcount(words_[0]) + std::popcount(words_[1])); }
    // How many numbers the two sets have in common.
    size_t sharedWith(const NumberSet& other) const {
        return size_t(std::popcount(words_[0] & other.words_[0]) + std::popcount(words_[1] & other.words_[1]));
    }
    // Every number of `part` is in this set.
    bool containsAll(const NumberSet& part) const {
        return (part.words_[0] & ~words_[0]) == 0 && (part.words_[1] & ~words_[1]) == 0;
    }

private:
    static uint64_t bit(int64_t n) { return uint64_t(1) << (n % 64); }
    uint64_t& word(int64_t n) { return words_[size_t(n / 64)]; }
    std::array<uint64_t, 2> words_{};
};

// The numbers drawn so far.
using DrawnSet = NumberSet;

int countCompleteRows(const Grid& grid, const DrawnSet& drawn);

// A draw's type as the winner search reads it: the complete rows a card needs, or no
// winner at all.
enum class WinningRule { None = 0, OneRow = 1, TwoRows = 2, FullCard = 3 };

WinningRule winningRuleOf(std::string_view gameType);
// 1, 2 or 3; none for WinningRule::None.
std::optional<int> rowsToWin(WinningRule rule);

bool cardWins(const Grid& grid, const DrawnSet& drawn, WinningRule rule);

// A grid's rows as sets, for a search that runs again after every number: the same
// answers as countCompleteRows and cardWins on the grid it was made from.
class CardRows {
public:
    explicit CardRows(const Grid& grid);
    int countComplete(const DrawnSet& drawn) const;
    bool wins(const DrawnSet& drawn, WinningRule rule) const;

private:
    // A row that holds no number, or one that can never be drawn, is left out: it can
    // never be complete.
    std::vector<NumberSet> completable_;
};

} // namespace numora
