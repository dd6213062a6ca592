#pragma once
// What makes a sold card win the draw being played: its complete rows, counted against
// the drawn numbers, and the draw's type compared as exact text.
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

#include <bitset>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace numora {

// The numbers drawn so far as a set; numbers outside 1 to 90 are never in it.
class DrawnSet {
public:
    DrawnSet() = default;
    explicit DrawnSet(std::span<const int64_t> numbers) {
        for (int64_t n : numbers) insert(n);
    }
    void insert(int64_t n) {
        if (n >= 1 && n <= 90) bits_.set(static_cast<size_t>(n));
    }
    void erase(int64_t n) {
        if (n >= 1 && n <= 90) bits_.reset(static_cast<size_t>(n));
    }
    bool contains(int64_t n) const { return n >= 1 && n <= 90 && bits_.test(static_cast<size_t>(n)); }
    size_t size() const { return bits_.count(); }

private:
    std::bitset<91> bits_;
};

int countCompleteRows(const Grid& grid, const DrawnSet& drawn);

// The complete rows a card needs for this type of draw; none when the type makes no winner.
std::optional<int> rowsToWin(std::string_view gameType);

bool cardWins(const Grid& grid, const DrawnSet& drawn, std::string_view gameType);

} // namespace numora
