#pragma once
// Series of six cards that together hold every number from 1 to 90 once, the cap on
// the numbers two cards of a batch may share, and the print order that keeps the
// cards of a series on pages of their own.
#include "core/card_grid.h"
#include "core/lotto_card.h"
#include "core/winning_rule.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace numora {

inline constexpr int kCardsPerSeries = 6;
inline constexpr int kDefaultMaxSharedNumbers = 10;

using CardSeries = std::array<Grid, kCardsPerSeries>;

// Six grids, each meeting the rules of a generated grid (5 numbers per row, 1 to 3 per
// column, numbers in their column's range), which between them hold 1 to 90 once each.
// Unlike a single grid, the draw is asked for n up to 126 (a choice among the ways a
// column can be shared). The number of draws is fixed: nothing is drawn again.
CardSeries generateCardSeries(const DrawFn& draw);

// Throws std::runtime_error naming the first broken rule of a series.
void checkCardSeries(const CardSeries& series);

// The numbers of a grid.
NumberSet numbersOf(const Grid& grid);

// The largest count of cards a batch can have when no two share more than `maxShared`
// numbers, as far as counting allows: every card holds C(15, maxShared + 1) sets of
// maxShared + 1 numbers and no two cards may hold the same one, out of C(90, ...).
// Returns nothing when the bound is above any batch.
std::optional<long long> maxCardsWithSharedCap(int maxShared);

// "{batch} - série {n}", the batch text the cards of series n carry.
std::string seriesBatchText(const std::string& batch, int series);

// The series number in a card's batch text written by seriesBatchText for `batch`,
// or nothing.
std::optional<int> seriesNumberIn(const std::string& batchText, const std::string& batch);

// True when the batch text ends with " - série {n}".
bool isSeriesBatchText(const std::string& batchText);

// The cards to print, page by page, as positions in `cards` (two to a page). The cards
// of one series (same batch text, written by seriesBatchText) are gathered where the
// first of them stands and start a page of their own, so that a whole series prints
// on three pages; every other card keeps its order.
std::vector<std::vector<std::size_t>> printPages(const std::vector<LottoCard>& cards);

} // namespace numora
