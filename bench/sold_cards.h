#pragma once
// The sold cards the draw screen's benches play against, the same for each run.
#include "app/shared/app_context.h"
#include "core/box_store.h"
#include "core/card_grid.h"
#include "core/lotto_card.h"
#include "core/store_words.h"

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace numora::bench {

// Sold cards with random grids; the first `sharedRow` cards all have the first row
// 1 10 20 30 40, so that 40 completes a row of each of them at once.
inline void storeSoldCards(int count, int sharedRow = 0) {
    auto cards = AppContext::instance().store().openBox<LottoCard>(kCardsBox);
    std::mt19937 random(2026);
    const DrawFn draw = [&](int n) { return int(random() % unsigned(n)); };
    std::vector<std::pair<std::string, LottoCard>> batch;
    for (int n = 1; n <= count; ++n) {
        LottoCard card(n, "2026-001", "", "sold", "Comité", false, "Acheteur " + std::to_string(n));
        card.numbersList = generateCardNumbers(draw);
        if (n <= sharedRow) card.numbersList[0] = {1, 10, 20, 30, 40, 0, 0, 0, 0};
        card.flatNumbersList = flattenNumbersList(card.numbersList);
        batch.emplace_back(card.id, card);
    }
    cards->putAll(batch);
}

} // namespace numora::bench
