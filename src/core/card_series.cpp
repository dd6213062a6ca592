#include "core/card_series.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numeric>
#include <stdexcept>

namespace numora {

namespace {

int drawChecked(const DrawFn& draw, int n) {
    const int value = draw(n);
    if (value < 0 || value >= n)
        throw std::out_of_range("draw(" + std::to_string(n) + ") answered " + std::to_string(value));
    return value;
}

template <typename T>
void shuffle(std::vector<T>& items, const DrawFn& draw) {
    for (int i = static_cast<int>(items.size()) - 1; i > 0; --i)
        std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(drawChecked(draw, i + 1))]);
}

// Whether some table of whole numbers from 0 to `cap` has the given row and column
// sums. By max-flow min-cut (the Gale-Ryser condition with a uniform cell bound),
// this holds exactly when the totals agree and, for every k, the k largest row
// sums together need no more than what the columns can give k rows:
// sum over columns of min(column sum, cap * k).
bool tableExists(std::vector<int> rows, const std::vector<int>& columns, int cap) {
    if (std::any_of(rows.begin(), rows.end(), [](int r) { return r < 0; })) return false;
    if (std::accumulate(rows.begin(), rows.end(), 0) != std::accumulate(columns.begin(), columns.end(), 0))
        return false;
    std::sort(rows.begin(), rows.end(), std::greater<>());
    int need = 0;
    for (std::size_t k = 1; k <= rows.size(); ++k) {
        need += rows[k - 1];
        int give = 0;
        for (int c : columns) give += std::min(c, cap * static_cast<int>(k));
        if (need > give) return false;
    }
    return true;
}

// Every way to write `total` as `parts` numbers from 0 to `cap`, in a fixed order.
std::vector<std::vector<int>> listCompositions(int total, int parts, int cap) {
    std::vector<std::vector<int>> out;
    std::vector<int> current(static_cast<std::size_t>(parts), 0);
    std::function<void(int, int)> fill = [&](int at, int left) {
        if (at == parts) {
            if (left == 0) out.push_back(current);
            return;
        }
        for (int v = 0; v <= std::min(cap, left); ++v) {
            current[static_cast<std::size_t>(at)] = v;
            fill(at + 1, left - v);
        }
    };
    fill(0, total);
    return out;
}

// The few lists a series asks for, made once (a static's start is thread-safe).
const std::vector<std::vector<int>>& compositions(int total, int parts, int cap) {
    static const auto lists = [] {
        std::map<std::array<int, 3>, std::vector<std::vector<int>>> all;
        for (int t = 0; t <= 5; ++t) all[{t, kCardsPerSeries, 2}] = listCompositions(t, kCardsPerSeries, 2);
        for (int t = 0; t <= 3; ++t) all[{t, kGridRows, 1}] = listCompositions(t, kGridRows, 1);
        return all;
    }();
    return lists.at({total, parts, cap});
}

int columnSize(int c) { return static_cast<int>(columnHigh(c) - columnLow(c) + 1); }

// Which rows of one card get a number in each column, given how many numbers each
// column has (1 to 3, 15 in all). Columns of 3 fill every row; each other column
// takes rows among the choices after which the rows can still reach 5 each, so a
// choice always exists and none is ever undone.
std::array<std::array<bool, kGridColumns>, kGridRows> layCard(const std::array<int, kGridColumns>& perColumn,
                                                               const DrawFn& draw) {
    std::array<std::array<bool, kGridColumns>, kGridRows> filled{};
    std::vector<int> rowNeed(kGridRows, kNumbersPerRow);
    std::vector<int> open;
    for (int c = 0; c < kGridColumns; ++c) {
        if (perColumn[static_cast<std::size_t>(c)] == kGridRows) {
            for (int r = 0; r < kGridRows; ++r) {
                filled[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = true;
                --rowNeed[static_cast<std::size_t>(r)];
            }
        } else {
            open.push_back(c);
        }
    }
    shuffle(open, draw);
    for (std::size_t i = 0; i < open.size(); ++i) {
        const int c = open[i];
        std::vector<int> later;
        for (std::size_t j = i + 1; j < open.size(); ++j) later.push_back(perColumn[static_cast<std::size_t>(open[j])]);
        std::vector<std::vector<int>> choices;
        for (const auto& rows : compositions(perColumn[static_cast<std::size_t>(c)], kGridRows, 1)) {
            std::vector<int> after = rowNeed;
            for (int r = 0; r < kGridRows; ++r) after[static_cast<std::size_t>(r)] -= rows[static_cast<std::size_t>(r)];
            if (tableExists(after, later, 1)) choices.push_back(rows);
        }
        if (choices.empty()) throw std::logic_error("no row layout left for a series card");
        const auto& rows = choices[static_cast<std::size_t>(drawChecked(draw, static_cast<int>(choices.size())))];
        for (int r = 0; r < kGridRows; ++r) {
            if (rows[static_cast<std::size_t>(r)]) {
                filled[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = true;
                --rowNeed[static_cast<std::size_t>(r)];
            }
        }
    }
    return filled;
}

const std::string kSeriesWord = " - série ";

} // namespace

// The construction draws, never retries, so it ends after a fixed number of steps:
//  1. How many numbers each card takes in each column. Every card gets 1 in every
//     column (9 of its 15); the rest of each column (3, 4 or 5 numbers) is shared
//     out, column after column in a random order, as 0 to 2 more per card. A share is
//     drawn among those after which the other columns can still complete every card
//     to 15 (tableExists, an exact test), so the first column's choices are never
//     empty and no later one is either.
//  2. Each card's rows (layCard, the same idea with one number per cell).
//  3. The numbers of each column, shuffled, go to its cells; each card's rows and
//     the order of the six cards are shuffled, so no card and no row is favoured.
CardSeries generateCardSeries(const DrawFn& draw) {
    std::array<std::array<int, kGridColumns>, kCardsPerSeries> counts{};
    for (auto& card : counts) card.fill(1);
    std::vector<int> cardNeed(kCardsPerSeries, kNumbersPerCard - kGridColumns);
    std::vector<int> order(kGridColumns);
    std::iota(order.begin(), order.end(), 0);
    shuffle(order, draw);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int c = order[i];
        std::vector<int> later;
        for (std::size_t j = i + 1; j < order.size(); ++j) later.push_back(columnSize(order[j]) - kCardsPerSeries);
        std::vector<std::vector<int>> choices;
        for (const auto& share : compositions(columnSize(c) - kCardsPerSeries, kCardsPerSeries, 2)) {
            std::vector<int> after = cardNeed;
            for (int k = 0; k < kCardsPerSeries; ++k) after[static_cast<std::size_t>(k)] -= share[static_cast<std::size_t>(k)];
            if (tableExists(after, later, 2)) choices.push_back(share);
        }
        if (choices.empty()) throw std::logic_error("no share left for a series column");
        const auto& share = choices[static_cast<std::size_t>(drawChecked(draw, static_cast<int>(choices.size())))];
        for (int k = 0; k < kCardsPerSeries; ++k) {
            counts[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)] += share[static_cast<std::size_t>(k)];
            cardNeed[static_cast<std::size_t>(k)] -= share[static_cast<std::size_t>(k)];
        }
    }

    CardSeries series;
    std::array<std::vector<std::pair<int, int>>, kGridColumns> cells; // (card, row) per column
    for (int k = 0; k < kCardsPerSeries; ++k) {
        const auto filled = layCard(counts[static_cast<std::size_t>(k)], draw);
        std::vector<int> rowOrder{0, 1, 2};
        shuffle(rowOrder, draw);
        series[static_cast<std::size_t>(k)] = Grid(kGridRows, std::vector<int64_t>(kGridColumns, 0));
        for (int r = 0; r < kGridRows; ++r)
            for (int c = 0; c < kGridColumns; ++c)
                if (filled[static_cast<std::size_t>(rowOrder[static_cast<std::size_t>(r)])][static_cast<std::size_t>(c)])
                    cells[static_cast<std::size_t>(c)].emplace_back(k, r);
    }
    for (int c = 0; c < kGridColumns; ++c) {
        std::vector<int64_t> numbers;
        for (int64_t n = columnLow(c); n <= columnHigh(c); ++n) numbers.push_back(n);
        shuffle(numbers, draw);
        const auto& at = cells[static_cast<std::size_t>(c)];
        for (std::size_t i = 0; i < at.size(); ++i)
            series[static_cast<std::size_t>(at[i].first)][static_cast<std::size_t>(at[i].second)]
                  [static_cast<std::size_t>(c)] = numbers[i];
    }
    std::vector<Grid> cards(series.begin(), series.end());
    shuffle(cards, draw);
    std::move(cards.begin(), cards.end(), series.begin());
    checkCardSeries(series);
    return series;
}

void checkCardSeries(const CardSeries& series) {
    NumberSet seen;
    for (std::size_t k = 0; k < series.size(); ++k) {
        const Grid& grid = series[k];
        checkCardGrid(grid);
        checkGeneratedGrid(grid);
        for (int c = 0; c < kGridColumns; ++c) {
            int inColumn = 0;
            for (const auto& row : grid) inColumn += row[static_cast<std::size_t>(c)] != 0;
            if (inColumn < 1 || inColumn > 3)
                throw std::runtime_error("Erreur : La colonne " + std::to_string(c + 1) + " du carton " +
                                         std::to_string(k + 1) + " de la série n'a pas 1 à 3 numéros.");
        }
        const NumberSet numbers = numbersOf(grid);
        if ((seen & numbers).any())
            throw std::runtime_error("Erreur : Un numéro figure sur deux cartons de la série.");
        seen |= numbers;
    }
    if (seen.count() != 90) throw std::runtime_error("Erreur : La série ne contient pas les 90 numéros.");
}

NumberSet numbersOf(const Grid& grid) {
    NumberSet set;
    for (const auto& row : grid)
        for (int64_t v : row)
            if (v >= 1 && v <= 90) set.set(static_cast<std::size_t>(v));
    return set;
}

std::optional<long long> maxCardsWithSharedCap(int maxShared) {
    if (maxShared < 0) return 0;
    if (maxShared >= kNumbersPerCard) return std::nullopt;
    const int k = maxShared + 1;
    // C(90, k) / C(15, k) as a product of k ratios; exact enough for a bound.
    long double bound = 1;
    for (int i = 0; i < k; ++i) bound *= static_cast<long double>(90 - i) / static_cast<long double>(15 - i);
    if (bound > 1e9L) return std::nullopt;
    return static_cast<long long>(std::floor(bound + 1e-9L));
}

std::string seriesBatchText(const std::string& batch, int series) {
    return batch + kSeriesWord + std::to_string(series);
}

namespace {

std::optional<int> seriesSuffix(const std::string& text, std::size_t at) {
    if (at + kSeriesWord.size() >= text.size() || text.compare(at, kSeriesWord.size(), kSeriesWord) != 0)
        return std::nullopt;
    const std::string digits = text.substr(at + kSeriesWord.size());
    if (digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
        return std::nullopt;
    return std::stoi(digits);
}

} // namespace

std::optional<int> seriesNumberIn(const std::string& batchText, const std::string& batch) {
    if (batchText.compare(0, batch.size(), batch) != 0) return std::nullopt;
    return seriesSuffix(batchText, batch.size());
}

bool isSeriesBatchText(const std::string& batchText) {
    const auto at = batchText.rfind(kSeriesWord);
    return at != std::string::npos && seriesSuffix(batchText, at).has_value();
}

std::vector<std::vector<std::size_t>> printPages(const std::vector<LottoCard>& cards) {
    std::map<std::string, std::vector<std::size_t>> bySeries;
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (isSeriesBatchText(cards[i].batch)) bySeries[cards[i].batch].push_back(i);

    std::vector<std::vector<std::size_t>> pages;
    bool pageOpen = false; // the last page has room and may take the next loose card
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const auto series = bySeries.find(cards[i].batch);
        if (series == bySeries.end()) {
            if (pageOpen) {
                pages.back().push_back(i);
                pageOpen = false;
            } else {
                pages.push_back({i});
                pageOpen = true;
            }
            continue;
        }
        if (series->second.empty()) continue; // printed with the first card of its series
        const auto members = std::move(series->second);
        series->second.clear();
        for (std::size_t m = 0; m < members.size(); m += 2) {
            pages.push_back({members[m]});
            if (m + 1 < members.size()) pages.back().push_back(members[m + 1]);
        }
        pageOpen = false;
    }
    return pages;
}

} // namespace numora
