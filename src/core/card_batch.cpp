/*
 * Makes the cards of a batch in two ways. CardBatchMaker hands out one card per next() call,
 * keeping its own copy of used numbers and grid signatures so each card avoids those of the
 * existing cards and of the cards it made before. planBatch builds the whole batch up front, with
 * optional series and a cap on shared numbers, and refuses the batch before any draw when counting
 * alone shows the cap cannot hold. Both number cards from the existing count plus one upward,
 * skipping numbers already used.
 */
#include "core/card_batch.h"

#include "core/card_series.h"
#include "core/card_state.h"

#include <limits>
#include <stdexcept>

namespace numora {

CardBatchMaker::CardBatchMaker(const std::vector<LottoCard>& existing, std::string batch, std::string title,
                               DrawFn draw)
    : count_(existing.size()), batch_(std::move(batch)), title_(std::move(title)),
      draw_(draw ? std::move(draw) : makeDefaultDraw()) {
    for (const auto& card : existing) {
        usedNumbers_.insert(card.number);
        grids_.insert(card.numbersList);
    }
}

LottoCard CardBatchMaker::next() {
    // With existing cards numbered 1, 2 and 5, count_ is 3: the first call gives 4; the next tries
    // 5, finds it used and gives 6.
    const int64_t number = nextFreeCardNumber(usedNumbers_, count_);
    LottoCard card(number, batch_, "", std::string(kCardStateNew), title_, false, std::string());
    // generateUniqueCardNumbers records the new grid's signature in grids_ itself, so only the
    // number is recorded below.
    card.numbersList = generateUniqueCardNumbers(grids_, draw_);
    card.flatNumbersList = flattenNumbersList(card.numbersList);
    usedNumbers_.insert(number);
    ++count_;
    return card;
}

} // namespace numora

namespace numora {

int batchCardCount(int count, bool series) {
    if (count <= 0) return 0;
    // Rounds up to whole series: with series of six, 7 gives (7 + 5) / 6 * 6 = 12; without series
    // the count stands.
    return series ? (count + kCardsPerSeries - 1) / kCardsPerSeries * kCardsPerSeries : count;
}

int64_t nextFreeRun(const std::set<int64_t>& usedNumbers, std::size_t count, int length) {
    constexpr auto maxNumber = std::numeric_limits<int64_t>::max();
    // Bounding count by max - length keeps first + length from overflowing in the first test.
    if (count >= static_cast<std::size_t>(maxNumber - length)) throw std::runtime_error("Plus aucun numéro de carton libre.");
    int64_t first = static_cast<int64_t>(count) + 1;
    for (;;) {
        // The first used number inside the run pushes the run past it; each turn
        // moves past one used number, so the loop ends.
        const auto blocker = usedNumbers.lower_bound(first);
        // With used {4, 5, 9}, count 3 and length 6: first 4 is blocked by 4, then 5 by 5, then 6
        // by 9, and 10 is returned.
        if (blocker == usedNumbers.end() || *blocker >= first + length) return first;
        if (*blocker >= maxNumber - length) throw std::runtime_error("Plus aucun numéro de carton libre.");
        first = *blocker + 1;
    }
}

std::optional<std::string> sharedCapProblem(int count, int maxShared) {
    const auto most = maxCardsWithSharedCap(maxShared);
    // When maxCardsWithSharedCap gives nothing, no count is refused here; otherwise only counts
    // above its bound are.
    if (!most || count <= *most) return std::nullopt;
    return "Impossible de respecter au plus " + std::to_string(maxShared) +
           " numéros communs entre deux cartons pour " + std::to_string(count) + " cartons.";
}

std::vector<LottoCard> planBatch(const std::vector<LottoCard>& existing, const std::string& batch,
                                 const std::string& title, int count, const BatchOptions& options,
                                 const DrawFn& drawIn, int attempts) {
    const int total = batchCardCount(count, options.series);
    // The cap is checked against total, the rounded count, since that many cards will be made.
    if (options.maxSharedNumbers)
        if (auto problem = sharedCapProblem(total, *options.maxSharedNumbers)) throw std::runtime_error(*problem);
    const DrawFn draw = drawIn ? drawIn : makeDefaultDraw();

    std::set<int64_t> used;
    GridSignatures taken;
    int series = 0;
    for (const auto& card : existing) {
        used.insert(card.number);
        taken.insert(card.numbersList);
        if (options.series)
            if (auto n = seriesNumberIn(card.batch, batch)) series = std::max(series, *n);
    }
    // Plays the part of count_ in CardBatchMaker: the floor for the next number, raised by one per
    // card planned.
    std::size_t numbered = existing.size();
    std::vector<NumberSet> made;
    std::vector<LottoCard> cards;
    cards.reserve(static_cast<std::size_t>(total));

    // The grids of one draw are compared with earlier cards only, not with each other, since taken
    // and made grow only after a draw is accepted.
    const auto acceptable = [&](const std::vector<Grid>& grids) {
        for (const Grid& grid : grids) {
            if (taken.contains(grid)) return false;
            if (!options.maxSharedNumbers) continue;
            const NumberSet numbers = numbersOf(grid);
            for (const NumberSet& earlier : made)
                if (static_cast<int>(numbers.sharedWith(earlier)) > *options.maxSharedNumbers) return false;
        }
        return true;
    };
    const auto failure = [&] {
        if (options.maxSharedNumbers)
            return std::runtime_error("Impossible de respecter au plus " + std::to_string(*options.maxSharedNumbers) +
                                      " numéros communs entre deux cartons pour " + std::to_string(total) +
                                      " cartons.");
        return std::runtime_error("Erreur : Impossible de créer une grille différente des cartons existants.");
    };

    const int unit = options.series ? kCardsPerSeries : 1;
    while (static_cast<int>(cards.size()) < total) {
        std::vector<Grid> grids;
        bool found = false;
        // Each try draws a fresh card or whole series; with attempts at 0 nothing is drawn and the
        // batch fails at once.
        for (int attempt = 0; attempt < attempts && !found; ++attempt) {
            if (options.series) {
                const CardSeries drawn = generateCardSeries(draw);
                grids.assign(drawn.begin(), drawn.end());
            } else {
                grids = {generateCardNumbers(draw)};
            }
            found = acceptable(grids);
        }
        if (!found) throw failure();

        // A series takes a run of six free numbers in a row, so each number inside the run is free
        // when ++number reaches it.
        int64_t number = options.series ? nextFreeRun(used, numbered, unit) : nextFreeCardNumber(used, numbered);
        // ++series advances once per series: with series 2 already in this batch text, the first
        // new series is 3.
        const std::string text = options.series ? seriesBatchText(batch, ++series) : batch;
        for (Grid& grid : grids) {
            LottoCard card(number, text, "", std::string(kCardStateNew), title, false, std::string());
            card.numbersList = std::move(grid);
            card.flatNumbersList = flattenNumbersList(card.numbersList);
            // Recorded at once, so the next draw is checked against this card too.
            taken.insert(card.numbersList);
            made.push_back(numbersOf(card.numbersList));
            used.insert(number);
            ++numbered;
            ++number;
            cards.push_back(std::move(card));
        }
    }
    return cards;
}

} // namespace numora
