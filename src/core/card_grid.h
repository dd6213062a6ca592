#pragma once
// Card grids: random generation, the flat form, and the checks of hand-typed grids.
//
// A grid is 3 rows of 9 cells; 0 marks an empty cell. Column c holds only numbers
// of its range: 1-9, 10-19, ..., 70-79, and 80-90 for the last one.
#include "core/random_draw.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace numora {

using Grid = std::vector<std::vector<int64_t>>;

inline constexpr int kGridRows = 3;
inline constexpr int kGridColumns = 9;
inline constexpr int kNumbersPerRow = 5;
inline constexpr int kNumbersPerCard = 15;

// Lowest and highest number allowed in a column (0 to 8).
int64_t columnLow(int column);
int64_t columnHigh(int column);

// A new random grid: 5 numbers per row, 1 to 3 per column, no number twice.
// Each call without a draw uses a generator of its own. Throws std::runtime_error
// with the failed check's message, and std::out_of_range when a draw answers
// outside 0 to n - 1.
Grid generateCardNumbers();
Grid generateCardNumbers(const DrawFn& draw);

// The checks run on every generated grid, in order; throws std::runtime_error with
// the message of the first that fails.
void checkGeneratedGrid(const Grid& grid);

// The rules every stored card meets, however it was made: 3 rows of 9 cells, every
// number inside its column's range, 15 numbers, none twice, and no row left empty: a
// card with an empty row could never complete "Carton plein", even with all its
// numbers drawn. The rows may share the 15 unevenly otherwise, as on a card typed by
// hand. Throws std::runtime_error naming the first rule broken.
void checkCardGrid(const Grid& grid);

// The same rules without a throw, for readers that meet many bad grids: the message
// checkCardGrid would throw, or the empty text when the grid is sound.
std::string cardGridProblem(const Grid& grid);

// The 27 cells row after row, zeros included.
std::vector<int64_t> flattenNumbersList(const Grid& grid);

// True for the empty text, or a whole number inside the column's range. The text
// is not trimmed; anything but an optional sign and decimal digits is invalid.
bool isValidNumber(int column, std::string_view text);

// Checks the 27 texts of a hand-typed grid (row after row). Texts are trimmed;
// a text that is not a whole number counts as an empty cell; one number outside
// its column rejects the grid. The grid is valid with exactly 15 numbers, however
// they are spread over the rows. Throws std::invalid_argument unless 27 texts.
std::optional<Grid> validateGridNumbers(std::span<const std::string> cells);

// The grid of a hand-typed card once validated: each trimmed text, 0 when empty, else
// its whole number. Throws std::invalid_argument naming the first cell whose text is
// no whole number (validation counted such a cell as empty; storing the card without
// it would lose what was typed). Throws std::invalid_argument unless 27 texts.
Grid buildTypedGrid(std::span<const std::string> cells);

// The number for the next generated card: count + 1 when no card holds it,
// otherwise the next number above it that no card holds. Throws
// std::runtime_error when no number is left.
int64_t nextFreeCardNumber(const std::set<int64_t>& usedNumbers, std::size_t count);

// Remembers the sets of numbers of grids already given out, so a batch never hands
// out a grid with the same 15 numbers as a stored card or an earlier card.
class GridSignatures {
public:
    // Records the grid; false when a grid with the same numbers was already there.
    bool insert(const Grid& grid);
    bool contains(const Grid& grid) const;
    std::size_t size() const { return signatures_.size(); }

private:
    static std::vector<int64_t> signatureOf(const Grid& grid);
    std::set<std::vector<int64_t>> signatures_;
};

// A new grid whose numbers no grid of `taken` has; records it in `taken`. Throws
// std::runtime_error when `maxAttempts` draws in a row all gave known grids.
Grid generateUniqueCardNumbers(GridSignatures& taken, const DrawFn& draw = {}, int maxAttempts = 1000);

} // namespace numora
