#pragma once
// The dashboard's figures, computed from the records of the three boxes.
#include "core/game.h"
#include "core/lotto_card.h"
#include "core/money.h"
#include "core/prize.h"

#include <vector>

namespace numora {

struct DashboardStats {
    long long games = 0;
    long long cards = 0;
    long long soldCards = 0;       // state "sold" or "Vendu"
    Cents receipts = 0;            // prices of the sold cards, each to the cent; no price counts 0
    Cents expenses = 0;            // purchase prices of every prize, each to the cent
    long long prizes = 0;
    long long validatedPrizes = 0;
    Cents profit() const { return receipts - expenses; }
};

DashboardStats computeDashboardStats(const std::vector<Game>& games, const std::vector<LottoCard>& cards,
                                     const std::vector<Prize>& prizes);

} // namespace numora
