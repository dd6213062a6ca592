// The draw screen's winners: the search after each number, their recording on the
// cards and the draw, their announcement, their withdrawal when a number is taken back,
// and the card checker.
#include "app/loto/loto_page_state.h"

#include "app/shared/uncaught_error_handler.h"
#include "core/box_store.h"
#include "core/card_state.h"
#include "core/game_winners.h"

#include <algorithm>

namespace numora {

void LotoPageState::refreshSoldCards() {
    if (m_soldCardsBox == m_cardsBox.get() && m_soldCardsRevision == m_cardsBox->revision()) return;
    m_soldCards.clear();
    m_cardsBox->forEachValue([&](const LottoCard& card) {
        if (isSoldCardState(card.state))
            m_soldCards.push_back({card.id, card.number, QString::fromStdString(card.buyer.value_or(std::string())),
                                   card.winner, CardRows(card.numbersList)});
    });
    m_soldCardsBox = m_cardsBox.get();
    m_soldCardsRevision = m_cardsBox->revision();
}

// The cards box as it is now: cards sold since the screen opened take part.
std::vector<LotoPageState::FoundWinner> LotoPageState::findWinningCards() {
    std::vector<FoundWinner> found;
    const std::string type = m_gameType.toStdString();
    if (!rowsToWin(type) || !m_cardsBox || !m_cardsBox->isOpen()) return found;
    refreshSoldCards();
    std::vector<size_t> toMark;
    for (size_t i = 0; i < m_soldCards.size(); ++i) {
        const SoldCard& card = m_soldCards[i];
        if (!card.rows.wins(m_drawnSet, type)) continue;
        found.push_back({card.id, card.number, card.buyer});
        if (!card.winner) toMark.push_back(i);
    }

    // A card already marked is not written again: its record would not change.
    std::vector<LottoCard> marked;
    for (size_t i : toMark)
        if (std::optional<LottoCard> card = m_cardsBox->get(m_soldCards[i].id)) {
            card->winner = true;
            marked.push_back(std::move(*card));
        }
    if (!marked.empty() && saveCards(marked)) {
        for (size_t i : toMark) m_soldCards[i].winner = true;
        m_soldCardsRevision = m_cardsBox->revision();
    }

    if (Game* game = playedGame()) {
        std::string winners = game->winner;
        for (const FoundWinner& winner : found)
            if (!m_winnerIdSet.count(winner.id)) winners = withWinner(winners, winner.number);
        if (winners != game->winner) {
            game->winner = winners;
            saveGame(*game, QStringLiteral("Les gagnants n'ont pas pu être enregistrés dans le tirage"));
        }
    }
    return found;
}

void LotoPageState::runWinnerStep() {
    const std::vector<FoundWinner> found = findWinningCards();
    QStringList lines;
    QVariantList numbers;
    for (const FoundWinner& winner : found) {
        if (!m_winnerIdSet.insert(winner.id).second) continue;
        m_winnerIds.push_back(winner.id);
        lines << QStringLiteral("Carton: #%1 - propriétaire: %2").arg(winner.number).arg(winner.buyer);
        numbers << QVariant::fromValue(winner.number);
    }
    if (lines.isEmpty()) return;
    soundWin(m_drawnNumbers.empty() ? 0 : m_drawnNumbers.back());
    if (m_announceWinners) {
        m_winnerLines = lines;
        m_winnerCardNumbers = numbers;
        m_winnersShown = true;
        emit winnersChanged();
        emit winnersAnnounced();
    }
}

void LotoPageState::dismissWinners() {
    m_winnersShown = false;
    emit winnersChanged();
}

std::vector<int64_t> LotoPageState::winningCardNumbers() const {
    std::vector<int64_t> numbers;
    if (!m_cardsBox || !m_cardsBox->isOpen()) return numbers;
    for (const std::string& id : m_winnerIds)
        if (const std::optional<LottoCard> card = m_cardsBox->get(id)) numbers.push_back(card->number);
    return numbers;
}

// The winners of a draw taken up again are those its record lists, so they are neither
// announced nor recorded a second time, and the checker knows them.
void LotoPageState::restoreWinners(const Game& game) {
    m_winnerIds.clear();
    m_winnerIdSet.clear();
    const std::vector<int64_t> numbers = winnerNumbers(game.winner);
    if (numbers.empty() || !m_cardsBox || !m_cardsBox->isOpen()) return;
    for (int64_t number : numbers) {
        std::string id;
        m_cardsBox->forEachValue([&](const LottoCard& card) {
            if (id.empty() && card.number == number) id = card.id;
        });
        if (!id.empty() && m_winnerIdSet.insert(id).second) m_winnerIds.push_back(id);
    }
}

bool LotoPageState::listedByAnotherDraw(int64_t cardNumber) const {
    const Game* played = const_cast<LotoPageState*>(this)->playedGame();
    return std::any_of(m_games.begin(), m_games.end(), [&](const Game& game) {
        return (!played || game.id != played->id) && listsWinner(game.winner, cardNumber);
    });
}

// After an undo: a card that the remaining numbers no longer make win leaves the winners
// of this draw, and loses its winner mark unless another draw lists it.
void LotoPageState::withdrawLostWinners() {
    const std::string type = m_gameType.toStdString();
    if (m_winnerIds.empty() || !rowsToWin(type) || !m_cardsBox || !m_cardsBox->isOpen()) return;
    Game* game = playedGame();
    std::string winners = game ? game->winner : std::string();
    std::vector<std::string> kept;
    std::vector<LottoCard> unmarked;
    for (const std::string& id : m_winnerIds) {
        std::optional<LottoCard> card = m_cardsBox->get(id);
        if (!card || cardWins(card->numbersList, m_drawnSet, type)) {
            kept.push_back(id);
            continue;
        }
        m_winnerIdSet.erase(id);
        winners = withoutWinner(winners, card->number);
        if (card->winner && !listedByAnotherDraw(card->number)) {
            card->winner = false;
            unmarked.push_back(std::move(*card));
        }
    }
    m_winnerIds = std::move(kept);
    if (game && winners != game->winner) {
        game->winner = winners;
        saveGame(*game, QStringLiteral("Le retrait des gagnants n'a pas pu être enregistré dans le tirage"));
    }
    saveCards(unmarked);
}

// ---- Card checker ----

void LotoPageState::openChecker() {
    guarded("LotoPageState::openChecker", [&] {
        std::stable_sort(m_cards.begin(), m_cards.end(),
                         [](const LottoCard& a, const LottoCard& b) { return a.number < b.number; });
        m_checkerChoices.clear();
        m_checkerChoices.reserve(qsizetype(m_cards.size()));
        for (const LottoCard& card : m_cards)
            m_checkerChoices << QVariantMap{{QStringLiteral("text"), QStringLiteral("Carton n°%1").arg(card.number)},
                                            {QStringLiteral("value"), QString::number(card.number)}};
        m_checkerValue.clear();
        m_checkerResult.clear();
        emit checkerChanged();
    });
}

// The answer comes from the winners already found for the draw being played, not from
// the card's numbers.
void LotoPageState::checkCard(const QString& value) {
    guarded("LotoPageState::checkCard", [&] {
        m_checkerValue = value;
        bool winning = false;
        bool ok = false;
        const qlonglong number = value.toLongLong(&ok);
        if (ok && m_cardsBox && m_cardsBox->isOpen()) {
            std::string id;
            m_cardsBox->forEachValue([&](const LottoCard& card) {
                if (id.empty() && card.number == number) id = card.id;
            });
            winning = !id.empty() && m_winnerIdSet.count(id) > 0;
        }
        m_checkerResult = winning ? QStringLiteral("winning") : QStringLiteral("losing");
        emit checkerChanged();
    });
}

} // namespace numora
