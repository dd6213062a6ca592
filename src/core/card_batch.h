#pragma once
// The cards of a generated batch, made one at a time so the caller can store each
// before the next: "new" cards of the batch with a fresh grid and the next number.
#include "core/card_grid.h"
#include "core/lotto_card.h"

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace numora {

inline constexpr int kMaxCardsPerBatch = 1000;

class CardBatchMaker {
public:
    // `existing` is every card already there (numbers and grids in use).
    CardBatchMaker(const std::vector<LottoCard>& existing, std::string batch, std::string title, DrawFn draw = {});

    // The next card: number count + 1 (or the next free one above it), a grid
    // whose numbers no existing or earlier card has, state "new", date and buyer
    // empty, winner false. Throws std::runtime_error from the grid checks.
    LottoCard next();

private:
    std::set<int64_t> usedNumbers_;
    std::size_t count_;
    GridSignatures grids_;
    std::string batch_, title_;
    DrawFn draw_;
};

} // namespace numora
