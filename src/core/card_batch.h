#pragma once
// The cards of a generated batch, made one at a time so the caller can store each
// before the next and give the window a turn in between: "new" cards of the batch
// with a fresh grid and the next free number.
#include "core/card_grid.h"
#include "core/lotto_card.h"

#include <cstddef>
#include <optional>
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

// The two ways a batch can be made fairer than cards drawn one by one.
struct BatchOptions {
    bool series = false;                // whole series of six covering 1 to 90
    std::optional<int> maxSharedNumbers; // no two cards of the batch share more
};

// The count a batch really makes: whole series when `series`, so a count that is not
// a multiple of 6 is rounded up.
int batchCardCount(int count, bool series);

// The first of `length` numbers in a row, from count + 1 up, that no card holds.
// Throws std::runtime_error when none is left.
int64_t nextFreeRun(const std::set<int64_t>& usedNumbers, std::size_t count, int length);

// Every card of a batch made with options, before any is stored, so a cap that
// cannot be met loses nothing. Cards come in the order they are to be numbered and
// stored. In series, the six cards of a series carry consecutive numbers and the
// batch text seriesBatchText(batch, n), n continuing after the highest series of
// this batch text already there. Each card (or series) is drawn again at most
// `attempts` times when it shares too many numbers with an earlier card of the
// batch, or has the numbers of an existing card; after that, throws
// std::runtime_error with the message the organiser sees.
std::vector<LottoCard> planBatch(const std::vector<LottoCard>& existing, const std::string& batch,
                                 const std::string& title, int count, const BatchOptions& options,
                                 const DrawFn& draw = {}, int attempts = 200);

// "Impossible de respecter au plus {cap} numéros communs entre deux cartons pour
// {count} cartons." when counting alone shows it cannot be done, else nothing.
std::optional<std::string> sharedCapProblem(int count, int maxShared);

} // namespace numora
