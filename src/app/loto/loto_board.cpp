// The draw screen's board: numbers typed, clicked or drawn at random, and taken back.
#include "app/loto/loto_page_state.h"

#include "app/shared/uncaught_error_handler.h"
#include "core/box_store.h"
#include "core/draw_programme.h"

#include <algorithm>
#include <random>

namespace numora {

QString LotoPageState::gameTitle() const {
    return QStringLiteral("Tirage %1%2 #%3")
        .arg(m_gameNumber)
        .arg(m_isFreeDraw ? QStringLiteral(" (libre)") : QString())
        .arg(m_drawnNumbers.size());
}

int LotoPageState::fromEnd(size_t back) const {
    return back < m_drawnNumbers.size() ? int(m_drawnNumbers[m_drawnNumbers.size() - 1 - back]) : 0;
}

void LotoPageState::putOnBoard(int64_t number) {
    m_drawnNumbers.push_back(number);
    m_drawnSet.insert(number);
    m_board.setDrawn(int(number), true);
}

void LotoPageState::clearBoard(bool unturnCells) {
    m_drawnNumbers.clear();
    m_drawnSet = DrawnSet();
    if (unturnCells) m_board.clearAll();
    else m_board.clearDrawn();
}

// Makes a draw of the programme the one being played. At opening its board is rebuilt
// as it stood when the screen was left; on the move from the draw before it, the board
// is cleared or kept as the draw says.
void LotoPageState::takeUpGame(const Game& game, bool atOpening) {
    m_currentGameId = game.id;
    m_isFreeDraw = false;
    m_gameNumber = int(game.number);
    m_prizeText = QString::fromStdString(game.prize);
    m_gameType = QString::fromStdString(game.getType());
    if (atOpening) {
        clearBoard(true);
        const std::optional<size_t> index = indexOfGame(m_games, game.id);
        if (index)
            for (int64_t n : restoredBoard(m_games, *index)) putOnBoard(n);
    } else {
        if (game.resetGame) {
            clearBoard(true);
            showNotification(QStringLiteral("Tirage remis à 0"));
        }
        // Numbers kept from the draw before are on the board already; each stands there once.
        if (game.started)
            for (int64_t n : game.drawnNumbersList)
                if (n >= 1 && n <= 90 && !m_drawnSet.contains(n)) putOnBoard(n);
    }
    restoreWinners(game);
    refreshPrizeLines();
    refresh();
}

bool LotoPageState::submitEntry(const QString& text) {
    bool accepted = false;
    guarded("LotoPageState::submitEntry", [&] {
        // An empty field, or more digits than a number holds, reads no number.
        if (text.isEmpty() || !std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); })) return;
        bool ok = false;
        const qlonglong typed = text.toLongLong(&ok);
        if (!ok) return;
        if (typed < 1 || typed > 90) {
            showNotification(QStringLiteral("Le numéro doit être compris entre 1 et 90"));
            return;
        }
        if (m_drawnSet.contains(typed)) {
            showNotification(QStringLiteral("Le numéro %1 a déjà été tiré").arg(text));
            return;
        }
        addNumber(int(typed));
        accepted = true;
    });
    return accepted;
}

// The number reaches the draw's record before anything else happens (the sound, the
// winners), so nothing that follows can keep it from being stored.
void LotoPageState::addNumber(int number) {
    guarded("LotoPageState::addNumber", [&] {
        if (number >= 1 && number <= 90 && !m_drawnSet.contains(number)) {
            putOnBoard(number);
            m_drawInProgress = true;
            if (Game* game = playedGame()) {
                game->start();
                game->drawnNumbersList.push_back(number);
                saveGame(*game, QStringLiteral("Le numéro %1 reste affiché mais n'a pas pu être enregistré dans le tirage")
                                    .arg(number));
            }
            refresh();
            soundNumber(number);
        }
        if (!m_gameType.isEmpty()) runWinnerStep();
    });
}

int LotoPageState::randomDraw() {
    int drawn = 0;
    guarded("LotoPageState::randomDraw", [&] {
        std::vector<int> candidates;
        for (int n = 1; n <= 90; ++n)
            if (!m_drawnSet.contains(n)) candidates.push_back(n);
        if (candidates.empty()) return;
        std::mt19937 generator(std::random_device{}());
        std::uniform_int_distribution<size_t> pick(0, candidates.size() - 1);
        drawn = candidates[pick(generator)];
        addNumber(drawn);
    });
    return drawn;
}

// Takes back the number and the wins it made; the cell stays turned and shows blue. A
// number kept from the draw before is noted in the draw's play, so that a restart does
// not bring it back. One write of the draw holds both.
void LotoPageState::undoLastNumber() {
    guarded("LotoPageState::undoLastNumber", [&] {
        if (m_drawnNumbers.empty()) {
            refresh();
            return;
        }
        const int64_t last = m_drawnNumbers.back();
        m_drawnNumbers.pop_back();
        m_drawnSet.erase(last);
        m_board.setDrawn(int(last), false);
        m_calls.withdraw(int(last));
        Game* game = playedGame();
        if (game) {
            auto& list = game->drawnNumbersList;
            if (const auto it = std::find(list.begin(), list.end(), last); it != list.end()) list.erase(it);
            else game->play.withdrawnKept.push_back(last);
        }
        const std::vector<LottoCard> unmarked = withdrawWinsOf(last, game);
        if (game)
            saveGame(*game, QStringLiteral("Le retrait du numéro %1 n'a pas pu être enregistré dans le tirage").arg(last));
        saveCards(unmarked);
        showNotification(QStringLiteral("Dernier tirage annulé (%1)").arg(last));
        refresh();
    });
}

} // namespace numora
