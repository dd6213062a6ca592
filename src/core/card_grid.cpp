/*
 * Builds, checks and reads grids of kGridRows rows by kGridColumns columns, where 0 marks an empty
 * cell and column c holds columnLow(c) to columnHigh(c). generateCardNumbers places one number in
 * each column, then the rest in random columns, and checkGeneratedGrid confirms the row and card
 * totals; cardGridProblem and the readers of typed cells check grids entered by hand.
 * GridSignatures compares grids by their sorted numbers only, which generateUniqueCardNumbers uses
 * to refuse a grid already taken.
 */
#include "core/card_grid.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <stdexcept>

namespace numora {

// Column 0 starts at 1 since 0 marks an empty cell; the last column ends at 90 rather than 10c +
// 9.
int64_t columnLow(int column) { return column == 0 ? 1 : int64_t{10} * column; }
int64_t columnHigh(int column) { return column == kGridColumns - 1 ? 90 : int64_t{10} * column + 9; }

namespace {

int64_t takeFromPool(std::vector<int64_t>& pool, const DrawFn& draw) {
    // The drawn number leaves its pool, so a column never yields the same number twice.
    const auto at = pool.begin() + drawChecked(draw, static_cast<int>(pool.size()));
    const int64_t number = *at;
    pool.erase(at);
    return number;
}

int numbersInRow(const std::vector<int64_t>& row) {
    return static_cast<int>(std::count_if(row.begin(), row.end(), [](int64_t v) { return v != 0; }));
}

bool rowIsEmpty(const std::vector<int64_t>& row) { return numbersInRow(row) == 0; }

// True when every cell of `row`, empty ones as 0, also occurs somewhere in `other`.
bool rowCoveredBy(const std::vector<int64_t>& row, const std::vector<int64_t>& other) {
    // Empty cells take part as 0, so a row with an empty cell is covered only by a row that has
    // one too.
    return std::all_of(row.begin(), row.end(),
                       [&](int64_t v) { return std::find(other.begin(), other.end(), v) != other.end(); });
}

} // namespace

Grid generateCardNumbers() { return generateCardNumbers(makeDefaultDraw()); }

Grid generateCardNumbers(const DrawFn& draw) {
    std::array<std::vector<int64_t>, kGridColumns> pools;
    for (int c = 0; c < kGridColumns; ++c)
        for (int64_t n = columnLow(c); n <= columnHigh(c); ++n) pools[c].push_back(n);

    Grid grid(kGridRows, std::vector<int64_t>(kGridColumns, 0));
    std::array<int, kGridRows> rowCount{};
    int placed = 0;

    // One number per column first, each in a row that still has room.
    for (int c = 0; c < kGridColumns; ++c) {
        const int64_t number = takeFromPool(pools[c], draw);
        int r = 0;
        // Redrawn until the row has this cell free and room left in it.
        do r = drawChecked(draw, kGridRows);
        while (grid[r][c] != 0 || rowCount[r] >= kNumbersPerRow);
        grid[r][c] = number;
        ++rowCount[r];
        ++placed;
    }

    // Then the other six in random columns. A number whose cell is taken is dropped
    // for good, so every try empties its pool a little and the loop always ends;
    // should every pool run dry first, the checks below report the short grid.
    const auto anyPoolLeft = [&] {
        return std::any_of(pools.begin(), pools.end(), [](const auto& p) { return !p.empty(); });
    };
    while (placed < kNumbersPerCard && anyPoolLeft()) {
        const int c = drawChecked(draw, kGridColumns);
        if (pools[c].empty()) continue;
        const int64_t number = takeFromPool(pools[c], draw);
        int r = 0;
        do r = drawChecked(draw, kGridRows);
        while (numbersInRow(grid[r]) >= kNumbersPerRow);
        if (grid[r][c] != 0) continue;
        grid[r][c] = number;
        ++rowCount[r];
        ++placed;
    }

    // Throws when the random placement fell short of the totals.
    checkGeneratedGrid(grid);
    return grid;
}

void checkGeneratedGrid(const Grid& grid) {
    int total = 0;
    for (std::size_t r = 0; r < grid.size(); ++r) {
        const int inRow = numbersInRow(grid[r]);
        if (inRow != kNumbersPerRow)
            throw std::runtime_error("Erreur : La ligne " + std::to_string(r + 1) +
                                     " n'a pas exactement 5 numéros.");
        total += inRow;
    }
    if (total != kNumbersPerCard)
        throw std::runtime_error("Erreur : La grille ne contient pas exactement 15 numéros.");
    // Every ordered pair of distinct non-empty rows: a row whose cells, zeros included, all occur
    // in another row is refused.
    for (std::size_t i = 0; i < grid.size(); ++i)
        for (std::size_t j = 0; j < grid.size(); ++j)
            if (i != j && !rowIsEmpty(grid[i]) && !rowIsEmpty(grid[j]) && rowCoveredBy(grid[i], grid[j]))
                throw std::runtime_error("Erreur : Deux cartons sont strictement identiques.");
}

std::string cardGridProblem(const Grid& grid) {
    if (grid.size() != static_cast<std::size_t>(kGridRows)) return "Erreur : La grille doit avoir 3 lignes.";
    // Indexed by the number itself; the column check before each use keeps it within 1 to 90.
    std::array<bool, 91> seen{};
    int total = 0;
    for (std::size_t r = 0; r < grid.size(); ++r) {
        const auto& row = grid[r];
        if (row.size() != static_cast<std::size_t>(kGridColumns))
            return "Erreur : Chaque ligne de la grille doit avoir 9 cases.";
        int inRow = 0;
        for (int c = 0; c < kGridColumns; ++c) {
            const int64_t number = row[static_cast<std::size_t>(c)];
            if (number == 0) continue;
            if (number < columnLow(c) || number > columnHigh(c))
                return "Erreur : Le numéro " + std::to_string(number) + " n'est pas dans sa colonne.";
            if (seen[static_cast<std::size_t>(number)])
                return "Erreur : Le numéro " + std::to_string(number) + " apparaît deux fois.";
            seen[static_cast<std::size_t>(number)] = true;
            ++inRow;
        }
        // Each row needs at least one number here, not exactly five as in checkGeneratedGrid; only
        // the card total is fixed.
        if (inRow == 0) return "Erreur : La ligne " + std::to_string(r + 1) + " ne contient aucun numéro.";
        total += inRow;
    }
    if (total != kNumbersPerCard) return "Erreur : La grille ne contient pas exactement 15 numéros.";
    return {};
}

void checkCardGrid(const Grid& grid) {
    if (std::string problem = cardGridProblem(grid); !problem.empty()) throw std::runtime_error(problem);
}

std::vector<int64_t> flattenNumbersList(const Grid& grid) {
    std::vector<int64_t> flat;
    for (const auto& row : grid) flat.insert(flat.end(), row.begin(), row.end());
    return flat;
}

namespace {

std::optional<int64_t> parseWholeNumber(std::string_view text) {
    // One leading '+' is taken, which std::from_chars alone refuses; "++5" and "+-5" are still
    // refused.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) return std::nullopt;
    }
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "12a" fails; a value out of int64_t range fails too.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool inColumn(int column, int64_t number) {
    return number >= columnLow(column) && number <= columnHigh(column);
}

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\n\r\f\v";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

} // namespace

bool isValidNumber(int column, std::string_view text) {
    // An empty cell is always valid; any other text must read as a whole number within the column.
    if (text.empty()) return true;
    if (column < 0 || column >= kGridColumns) return false;
    const auto number = parseWholeNumber(text);
    return number && inColumn(column, *number);
}

std::optional<Grid> validateGridNumbers(std::span<const std::string> cells) {
    if (cells.size() != static_cast<std::size_t>(kGridRows * kGridColumns))
        throw std::invalid_argument("a hand-typed grid has 27 cells, not " + std::to_string(cells.size()));
    Grid grid(kGridRows, std::vector<int64_t>(kGridColumns, 0));
    int count = 0;
    for (int r = 0; r < kGridRows; ++r) {
        for (int c = 0; c < kGridColumns; ++c) {
            const auto number = parseWholeNumber(trimmed(cells[r * kGridColumns + c]));
            // Text that does not read as a number, blank cells included, leaves the cell empty
            // rather than refusing the grid.
            if (!number) continue;
            if (!inColumn(c, *number)) return std::nullopt;
            grid[r][c] = *number;
            ++count;
        }
    }
    if (count != kNumbersPerCard) return std::nullopt;
    return grid;
}

// Unlike validateGridNumbers, refuses text that is not a whole number but checks neither columns
// nor the count.
Grid buildTypedGrid(std::span<const std::string> cells) {
    if (cells.size() != static_cast<std::size_t>(kGridRows * kGridColumns))
        throw std::invalid_argument("a hand-typed grid has 27 cells, not " + std::to_string(cells.size()));
    Grid grid(kGridRows, std::vector<int64_t>(kGridColumns, 0));
    for (int r = 0; r < kGridRows; ++r) {
        for (int c = 0; c < kGridColumns; ++c) {
            const std::string_view text = trimmed(cells[r * kGridColumns + c]);
            if (text.empty()) continue;
            const auto number = parseWholeNumber(text);
            if (!number)
                throw std::invalid_argument("la case ligne " + std::to_string(r + 1) + ", colonne " +
                                            std::to_string(c + 1) + " n'est pas un nombre entier : " +
                                            std::string(text));
            grid[r][c] = *number;
        }
    }
    return grid;
}

int64_t nextFreeCardNumber(const std::set<int64_t>& usedNumbers, std::size_t count) {
    constexpr auto maxNumber = std::numeric_limits<int64_t>::max();
    if (count >= static_cast<std::size_t>(maxNumber)) throw std::runtime_error("Plus aucun numéro de carton libre.");
    int64_t candidate = static_cast<int64_t>(count) + 1;
    // Walks the used numbers upward while they equal the candidate, stopping at the first gap.
    for (auto it = usedNumbers.lower_bound(candidate); it != usedNumbers.end() && *it == candidate; ++it) {
        if (candidate == maxNumber) throw std::runtime_error("Plus aucun numéro de carton libre.");
        ++candidate;
    }
    return candidate;
}

std::vector<int64_t> GridSignatures::signatureOf(const Grid& grid) {
    std::vector<int64_t> numbers;
    for (const auto& row : grid)
        for (int64_t v : row)
            if (v != 0) numbers.push_back(v);
    // Sorting makes the signature independent of where the numbers sit, so two grids with the same
    // numbers in other cells match.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// True only when the signature was new, so a true result also records the grid as taken.
bool GridSignatures::insert(const Grid& grid) { return signatures_.insert(signatureOf(grid)).second; }

bool GridSignatures::contains(const Grid& grid) const { return signatures_.count(signatureOf(grid)) != 0; }

Grid generateUniqueCardNumbers(GridSignatures& taken, const DrawFn& draw, int maxAttempts) {
    for (int attempt = 0; attempt < maxAttempts; ++attempt) {
        // Without a draw, the overload without arguments makes a default draw on each attempt.
        Grid grid = draw ? generateCardNumbers(draw) : generateCardNumbers();
        if (taken.insert(grid)) return grid;
    }
    throw std::runtime_error("Erreur : Impossible de créer une grille différente des cartons existants.");
}

} // namespace numora
