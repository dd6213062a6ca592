// The draw screen's winners: the search after each number, their recording on the
// cards and the draw, their announcement, the withdrawal of the wins a number made when
// it is taken back, and the card checker.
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
    // A new win belongs to the last number when that number made it; a card that wins
    // without it too was made a winner by something else (a change of type, numbers kept
    // from the draw before), and no undo of a number takes it back.
    const int64_t last = m_drawnNumbers.empty() ? 0 : m_drawnNumbers.back();
    DrawnSet withoutLast = m_drawnSet;
    withoutLast.erase(last);
    std::vector<int64_t> newCards, madeByLast;
    std::vector<size_t> toMark;
    for (size_t i = 0; i < m_soldCards.size(); ++i) {
        const SoldCard& card = m_soldCards[i];
        if (!card.rows.wins(m_drawnSet, type)) continue;
        found.push_back({card.id, card.number, card.buyer});
        if (!card.winner) toMark.push_back(i);
        if (m_winnerIdSet.count(card.id)) continue;
        newCards.push_back(card.number);
        if (last != 0 && !card.rows.wins(withoutLast, type)) madeByLast.push_back(card.number);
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

    addNumberWins(m_numberWins, last, madeByLast);
    if (Game* game = playedGame()) {
        std::string winners = game->winner;
        for (int64_t card : newCards) winners = withWinner(winners, card);
        if (winners != game->winner || game->play.winsByNumber != m_numberWins) {
            game->winner = winners;
            game->play.winsByNumber = m_numberWins;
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
    m_numberWins = game.play.winsByNumber;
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

// After an undo: the cards that number made win leave the winners of the draw (in the
// record given, written by the caller) and lose their mark unless another draw lists
// them. Wins made by other numbers stay, whatever the board and the type say now: after
// a reset, or a change of type, they were right when they were found. The cards to write
// are returned.
std::vector<LottoCard> LotoPageState::withdrawWinsOf(int64_t number, Game* game) {
    const std::vector<int64_t> cards = takeNumberWins(m_numberWins, number);
    if (game) game->play.winsByNumber = m_numberWins;
    std::vector<LottoCard> unmarked;
    for (int64_t cardNumber : cards) {
        if (game) game->winner = withoutWinner(game->winner, cardNumber);
        if (!m_cardsBox || !m_cardsBox->isOpen()) continue;
        std::optional<LottoCard> card;
        const auto found = std::find_if(m_winnerIds.begin(), m_winnerIds.end(), [&](const std::string& id) {
            card = m_cardsBox->get(id);
            return card && card->number == cardNumber;
        });
        if (found == m_winnerIds.end()) continue;
        m_winnerIdSet.erase(*found);
        m_winnerIds.erase(found);
        if (card->winner && !listedByAnotherDraw(cardNumber)) {
            card->winner = false;
            unmarked.push_back(std::move(*card));
        }
    }
    return unmarked;
}

// ---- Card checker ----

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
