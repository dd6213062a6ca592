#pragma once
// The cards of a generated batch, made one at a time so the caller can store each
// before the next and give the window a turn in between: "new" cards of the batch
// with a fresh grid and the next free number.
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
    // Made once per batch. `existing` is every card already there (numbers and
    // grids in use); what the maker needs of it is copied, so the caller may grow
    // that list with each card made. Without a draw, the batch gets one random
    // generator of its own.
    CardBatchMaker(const std::vector<LottoCard>& existing, std::string batch, std::string title, DrawFn draw = {});

    // The next card: number count + 1 (or the next free one above it), a grid
    // whose numbers no existing or earlier card has, its flat numbers, state "new",
    // date and buyer the empty text, winner false. Throws std::runtime_error when
    // no such number or grid is found.
    LottoCard next();

private:
    std::set<int64_t> usedNumbers_;
    std::size_t count_;
    GridSignatures grids_;
    std::string batch_, title_;
    DrawFn draw_;
};

} // namespace numora
