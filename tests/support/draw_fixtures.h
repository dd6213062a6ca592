#pragma once
// Records for the draw screen's tests, put straight into the boxes before the screen
// opens: a programme of draws, cards with known grids, prizes, intermissions.
#include "app/shared/app_context.h"
#include "core/box_store.h"
#include "core/game.h"
#include "core/intermission.h"
#include "core/lotto_card.h"
#include "core/prize.h"
#include "core/store_words.h"

#include <string>
#include <vector>

namespace numora::testing {

// The rows of the draw tests' cards 12 and 47; their first rows share only 40.
inline const std::vector<std::vector<int64_t>> kRows12 = {{1, 10, 20, 30, 40}, {2, 11, 21, 31, 41}, {3, 12, 22, 32, 42}};
inline const std::vector<std::vector<int64_t>> kRows47 = {{4, 13, 23, 33, 40}, {5, 14, 24, 34, 44}, {6, 15, 25, 35, 45}};

// A valid grid whose rows are the given five numbers each, in their columns.
inline Grid gridOfRows(const std::vector<std::vector<int64_t>>& rows) {
    Grid grid(3, std::vector<int64_t>(9, 0));
    for (size_t r = 0; r < rows.size() && r < 3; ++r)
        for (int64_t n : rows[r]) grid[r][size_t(n >= 90 ? 8 : n / 10)] = n;
    return grid;
}

inline LottoCard cardWithRows(int64_t number, const std::string& state, const std::vector<std::vector<int64_t>>& rows,
                              const std::string& buyer = "") {
    LottoCard card(number, "LOT", "", state, "Asso", false);
    card.numbersList = gridOfRows(rows);
    if (!buyer.empty()) card.buyer = buyer;
    return card;
}

inline Game programmeDraw(int64_t number, const std::string& type, bool resetGame = true,
                          std::vector<std::string> prizeIds = {}) {
    return Game(number, "Tirage " + std::to_string(number), type, "", false, false, "ready", {}, "", resetGame, "",
                std::move(prizeIds));
}

template <class Record>
void putAll(std::string_view boxName, const std::vector<Record>& records) {
    auto box = AppContext::instance().store().openBox<Record>(boxName);
    for (const Record& record : records) box->put(record.id, record);
}

template <class Record>
std::vector<Record> stored(std::string_view boxName) {
    return AppContext::instance().store().openBox<Record>(boxName)->values();
}

inline Game storedGame(int64_t number) {
    for (const Game& game : stored<Game>(kGamesBox))
        if (game.number == number) return game;
    throw std::runtime_error("no draw " + std::to_string(number));
}

inline LottoCard storedCard(int64_t number) {
    for (const LottoCard& card : stored<LottoCard>(kCardsBox))
        if (card.number == number) return card;
    throw std::runtime_error("no card " + std::to_string(number));
}

} // namespace numora::testing
