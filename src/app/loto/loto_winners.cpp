// The draw screen's winners: their announcement after a number (or at opening, for a win
// found again), and what the tests read of them. The core's session finds and records
// them.
#include "app/loto/loto_page_state.h"

#include "core/box.h"

namespace numora {

void LotoPageState::announce(const std::vector<SessionWinner>& winners) {
    if (winners.empty() || !m_announceWinners) return;
    QStringList lines;
    QVariantList numbers;
    for (const SessionWinner& winner : winners) {
        lines << QStringLiteral("Carton: #%1 - propriétaire: %2")
                     .arg(winner.cardNumber)
                     .arg(QString::fromStdString(winner.buyer));
        numbers << QVariant::fromValue(winner.cardNumber);
    }
    m_winnerLines = lines;
    m_winnerCardNumbers = numbers;
    m_winnersShown = true;
    emit winnersChanged();
    emit winnersAnnounced();
}

void LotoPageState::dismissWinners() {
    m_winnersShown = false;
    emit winnersChanged();
}

std::vector<int64_t> LotoPageState::winningCardNumbers() const {
    std::vector<int64_t> numbers;
    for (const DrawWinner& card : m_session->winners()) numbers.push_back(card.cardNumber);
    return numbers;
}

} // namespace numora
