// The draw screen's winners: their announcement after a number (or at opening, for a win
// found again), the lot drawn among cards that won on the same number, and what the
// tests read of them. The core's session finds, draws and records them.
#include "app/loto/loto_page_state.h"

#include "app/shared/uncaught_error_handler.h"
#include "core/box.h"
#include "core/hall_name.h"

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
    hideTieBreak();
    emit winnersChanged();
    emit winnersAnnounced();
}

void LotoPageState::dismissWinners() {
    m_winnersShown = false;
    hideTieBreak();
    emit winnersChanged();
}

void LotoPageState::hideTieBreak() {
    m_tieBreakShown = false;
    emit tieBreakChanged();
}

// The lot is the session's: drawn once and written before the hall sees it turn.
void LotoPageState::breakTie() {
    guarded("LotoPageState::breakTie", [&] {
        const TieBreakResult lot = m_session->breakTie();
        if (!lot.drawn) return;
        sayFailures(lot.failures, QStringLiteral("Le départage n'a pas pu être enregistré dans le tirage"));
        m_tieBreakCardNumbers.clear();
        for (const SessionWinner& card : lot.tied) m_tieBreakCardNumbers << QVariant::fromValue(card.cardNumber);
        m_tieBreakChosenNumber = int(lot.chosen.cardNumber);
        m_tieBreakFirstName = m_hallFirstNames ? QString::fromStdString(hallFirstName(lot.chosen.buyer)) : QString();
        m_tieBreakLine = QStringLiteral("Carton n°%1 retenu au tirage au sort - propriétaire: %2")
                             .arg(lot.chosen.cardNumber)
                             .arg(QString::fromStdString(lot.chosen.buyer));
        m_tieBreakShown = true;
        emit tieBreakChanged();
    });
}

std::vector<int64_t> LotoPageState::winningCardNumbers() const {
    std::vector<int64_t> numbers;
    for (const DrawWinner& card : m_session->winners()) numbers.push_back(card.cardNumber);
    return numbers;
}

} // namespace numora
