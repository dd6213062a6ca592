#include "core/card_series.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numeric>
#include <stdexcept>

namespace numora {

namespace {

template <typename T>
void shuffle(std::vector<T>& items, const DrawFn& draw) {
    for (int i = static_cast<int>(items.size()) - 1; i > 0; --i)
        std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(drawChecked(draw, i + 1))]);
}

// Whether some table of whole numbers from 0 to `cap` has the given row sums and the
// column sums behind `give`. By max-flow min-cut (the Gale-Ryser condition with a
// uniform cell bound), this holds exactly when the totals agree and, for every k, the
// k largest row sums together need no more than what the columns can give k rows:
// give[k - 1] = sum over columns of min(column sum, cap * k). The columns change once
// per step and the rows once per candidate, so `give` is worked out by the caller.
template <std::size_t Rows>
bool tableExists(std::array<int, Rows> rows, const std::array<int, Rows>& give, int columnTotal) {
    int total = 0;
    for (int r : rows) {
        if (r < 0) return false;
        total += r;
    }
    if (total != columnTotal) return false;
    // Once the columns can give k rows everything they hold, no larger k can fail,
    // so only the largest few rows are picked out (in a series, two at most).
    int need = 0;
    for (std::size_t k = 0; k < Rows && give[k] < columnTotal; ++k) {
        std::size_t largest = k;
        for (std::size_t r = k + 1; r < Rows; ++r)
            if (rows[r] > rows[largest]) largest = r;
        std::swap(rows[k], rows[largest]);
        need += rows[k];
        if (need > give[k]) return false;
    }
    return true;
}

template <std::size_t Rows>
std::array<int, Rows> whatColumnsGive(const std::vector<int>& columns, int cap) {
    std::array<int, Rows> give{};
    for (std::size_t k = 0; k < Rows; ++k)
        for (int c : columns) give[k] += std::min(c, cap * static_cast<int>(k + 1));
    return give;
}

// Every way to write `total` as Parts numbers from 0 to `cap`, in a fixed order.
template <std::size_t Parts>
std::vector<std::array<int, Parts>> listCompositions(int total, int cap) {
    std::vector<std::array<int, Parts>> out;
    std::array<int, Parts> current{};
    std::function<void(std::size_t, int)> fill = [&](std::size_t at, int left) {
        if (at == Parts) {
            if (left == 0) out.push_back(current);
            return;
        }
        for (int v = 0; v <= std::min(cap, left); ++v) {
            current[at] = v;
            fill(at + 1, left - v);
        }
    };
    fill(0, total);
    return out;
}

// The shares of a column's extra numbers among the six cards (0 to 2 each), and the
// rows of one card a column of 1 or 2 numbers takes; made once (a static's start is
// thread-safe).
const std::vector<std::array<int, kCardsPerSeries>>& columnShares(int extra) {
    static const auto lists = [] {
        std::array<std::vector<std::array<int, kCardsPerSeries>>, 6> all;
        for (int t = 0; t < 6; ++t) all[static_cast<std::size_t>(t)] = listCompositions<kCardsPerSeries>(t, 2);
        return all;
    }();
    return lists.at(static_cast<std::size_t>(extra));
}

const std::vector<std::array<int, kGridRows>>& rowChoices(int count) {
    static const auto lists = [] {
        std::array<std::vector<std::array<int, kGridRows>>, kGridRows + 1> all;
        for (int t = 0; t <= kGridRows; ++t) all[static_cast<std::size_t>(t)] = listCompositions<kGridRows>(t, 1);
        return all;
    }();
    return lists.at(static_cast<std::size_t>(count));
}

int columnSize(int c) { return static_cast<int>(columnHigh(c) - columnLow(c) + 1); }

// Which rows of one card get a number in each column, given how many numbers each
// column has (1 to 3, 15 in all). Columns of 3 fill every row; each other column
// takes rows among the choices after which the rows can still reach 5 each, so a
// choice always exists and none is ever undone.
std::array<std::array<bool, kGridColumns>, kGridRows> layCard(const std::array<int, kGridColumns>& perColumn,
                                                               const DrawFn& draw) {
    std::array<std::array<bool, kGridColumns>, kGridRows> filled{};
    std::array<int, kGridRows> rowNeed;
    rowNeed.fill(kNumbersPerRow);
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
        const auto give = whatColumnsGive<kGridRows>(later, 1);
        const int laterTotal = std::accumulate(later.begin(), later.end(), 0);
        std::vector<const std::array<int, kGridRows>*> choices;
        for (const auto& candidate : rowChoices(perColumn[static_cast<std::size_t>(c)])) {
            std::array<int, kGridRows> after{};
            for (std::size_t r = 0; r < after.size(); ++r) after[r] = rowNeed[r] - candidate[r];
            if (tableExists(after, give, laterTotal)) choices.push_back(&candidate);
        }
        if (choices.empty()) throw std::logic_error("no row layout left for a series card");
        const auto& rows = *choices[static_cast<std::size_t>(drawChecked(draw, static_cast<int>(choices.size())))];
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
    std::array<int, kCardsPerSeries> cardNeed;
    cardNeed.fill(kNumbersPerCard - kGridColumns);
    std::vector<int> order(kGridColumns);
    std::iota(order.begin(), order.end(), 0);
    shuffle(order, draw);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int c = order[i];
        std::vector<int> later;
        for (std::size_t j = i + 1; j < order.size(); ++j) later.push_back(columnSize(order[j]) - kCardsPerSeries);
        const auto give = whatColumnsGive<kCardsPerSeries>(later, 2);
        const int laterTotal = std::accumulate(later.begin(), later.end(), 0);
        const auto& shares = columnShares(columnSize(c) - kCardsPerSeries);
        std::vector<const std::array<int, kCardsPerSeries>*> choices;
        choices.reserve(shares.size());
        for (const auto& candidate : shares) {
            std::array<int, kCardsPerSeries> after{};
            for (std::size_t k = 0; k < after.size(); ++k) after[k] = cardNeed[k] - candidate[k];
            if (tableExists(after, give, laterTotal)) choices.push_back(&candidate);
        }
        if (choices.empty()) throw std::logic_error("no share left for a series column");
        const auto& share = *choices[static_cast<std::size_t>(drawChecked(draw, static_cast<int>(choices.size())))];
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
    std::vector<int> cardOrder{0, 1, 2, 3, 4, 5};
    shuffle(cardOrder, draw);
    CardSeries shuffled;
    for (std::size_t k = 0; k < shuffled.size(); ++k)
        shuffled[k] = std::move(series[static_cast<std::size_t>(cardOrder[k])]);
    checkCardSeries(shuffled);
    return shuffled;
}

// The rules of a generated grid plus the series' own, checked with sets of bits: the
// single-grid checks would cost more than drawing the series.
void checkCardSeries(const CardSeries& series) {
    NumberSet seen;
    for (std::size_t k = 0; k < series.size(); ++k) {
        const Grid& grid = series[k];
        const auto card = [k] { return " du carton " + std::to_string(k + 1) + " de la série"; };
        if (grid.size() != static_cast<std::size_t>(kGridRows))
            throw std::runtime_error("Erreur : La grille" + card() + " n'a pas 3 lignes.");
        std::array<int, kGridColumns> inColumn{};
        for (std::size_t r = 0; r < grid.size(); ++r) {
            if (grid[r].size() != static_cast<std::size_t>(kGridColumns))
                throw std::runtime_error("Erreur : Une ligne" + card() + " n'a pas 9 cases.");
            int inRow = 0;
            for (int c = 0; c < kGridColumns; ++c) {
                const int64_t number = grid[r][static_cast<std::size_t>(c)];
                if (number == 0) continue;
                if (number < columnLow(c) || number > columnHigh(c))
                    throw std::runtime_error("Erreur : Le numéro " + std::to_string(number) + card() +
                                             " n'est pas dans sa colonne.");
                if (seen.contains(number))
                    throw std::runtime_error("Erreur : Le numéro " + std::to_string(number) +
                                             " figure deux fois dans la série.");
                seen.insert(number);
                ++inRow;
                ++inColumn[static_cast<std::size_t>(c)];
            }
            if (inRow != kNumbersPerRow)
                throw std::runtime_error("Erreur : La ligne " + std::to_string(r + 1) + card() +
                                         " n'a pas exactement 5 numéros.");
        }
        for (int c = 0; c < kGridColumns; ++c)
            if (inColumn[static_cast<std::size_t>(c)] < 1 || inColumn[static_cast<std::size_t>(c)] > 3)
                throw std::runtime_error("Erreur : La colonne " + std::to_string(c + 1) + card() +
                                         " n'a pas 1 à 3 numéros.");
    }
    if (seen.size() != 90) throw std::runtime_error("Erreur : La série ne contient pas les 90 numéros.");
}

NumberSet numbersOf(const Grid& grid) {
    NumberSet set;
    for (const auto& row : grid)
        for (int64_t v : row)
            set.insert(v);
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
