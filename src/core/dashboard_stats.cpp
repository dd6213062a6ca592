/*
 * Counts draws, cards and prizes. It adds the sold cards' prices as receipts and every prize's
 * purchase price as expenses, each converted to cents before adding.
 */
#include "core/dashboard_stats.h"

#include "core/card_state.h"

namespace numora {

DashboardStats computeDashboardStats(const std::vector<Game>& games, const std::vector<LottoCard>& cards,
                                     const std::vector<Prize>& prizes) {
    DashboardStats stats;
    stats.games = static_cast<long long>(games.size());
    stats.cards = static_cast<long long>(cards.size());
    for (const LottoCard& card : cards) {
        // Sold means "sold" or "Vendu"; a card in any other state adds neither to the count nor to
        // the receipts.
        if (!isSoldCardState(card.state)) continue;
        ++stats.soldCards;
        stats.receipts += toCents(card.price.value_or(0.0));
    }
    stats.prizes = static_cast<long long>(prizes.size());
    for (const Prize& prize : prizes) {
        stats.expenses += toCents(prize.purchasePrice);
        if (prize.status == PrizeStatus::validated) ++stats.validatedPrizes;
    }
    return stats;
}

} // namespace numora
