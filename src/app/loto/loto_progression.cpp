// The draw screen's walk through the evening: the progress dialog and the summary, the
// move to the next draw of the programme, free draws, the reset and the edit of what
// the panel shows.
#include "app/loto/loto_page_state.h"

#include "app/shared/uncaught_error_handler.h"
#include "core/box_store.h"
#include "core/draw_programme.h"

namespace numora {

// Nothing is written here: the draw is finished only once the organiser confirms, so a
// dialog left with "Annuler", or a program stopped meanwhile, leaves it to be played.
void LotoPageState::showGameProgressDialog(bool markCurrentGameAsCompleted) {
    guarded("LotoPageState::showGameProgressDialog", [&] {
        const Game* playing = current();
        const std::string marked = markCurrentGameAsCompleted && playing ? playing->id : std::string();
        std::optional<size_t> highlight;
        if (markCurrentGameAsCompleted) {
            for (size_t i = 0; i < m_games.size() && !highlight; ++i)
                if (!m_games[i].done && m_games[i].id != marked) highlight = i;
        } else if (playing) {
            highlight = indexOfGame(m_games, playing->id);
        }
        m_progressMarking = markCurrentGameAsCompleted;
        m_progressSummary = everyDrawDone(m_games, marked);
        m_progressHighlight = highlight ? int(*highlight) : -1;
        m_progressEntries.clear();
        for (size_t i = 0; i < m_games.size(); ++i) {
            const Game& game = m_games[i];
            m_progressEntries << QVariantMap{
                {QStringLiteral("number"), qlonglong(game.number)},
                {QStringLiteral("type"), QString::fromStdString(game.getType())},
                {QStringLiteral("prize"), QString::fromStdString(game.prize)},
                {QStringLiteral("winner"), QString::fromStdString(game.winner)},
                {QStringLiteral("done"), game.done || game.id == marked},
                {QStringLiteral("resetGame"), game.resetGame},
                {QStringLiteral("resetLabel"), QString::fromStdString(resetGameLabel(game.resetGame))},
                {QStringLiteral("highlighted"), highlight && *highlight == i}};
        }
        emit progressChanged();
        emit progressDialogRequested();
    });
}

void LotoPageState::confirmProgress() {
    guarded("LotoPageState::confirmProgress", [&] {
        if (!m_progressMarking) return;
        if (!m_progressSummary) {
            nextGame();
            return;
        }
        if (Game* game = current()) {
            game->finish();
            saveGame(*game, QStringLiteral("La fin du tirage n'a pas pu être enregistrée"));
        }
        enterFreeDraw();
    });
}

void LotoPageState::nextGame() {
    guarded("LotoPageState::nextGame", [&] {
        Game* game = current();
        if (!game || m_isFreeDraw) return;
        m_drawInProgress = false;
        game->finish();
        saveGame(*game, QStringLiteral("La fin du tirage n'a pas pu être enregistrée"));
        const std::optional<size_t> index = indexOfGame(m_games, game->id);
        const std::optional<size_t> next = index ? firstUnfinished(m_games, *index + 1) : std::nullopt;
        if (!next) {
            refresh();
            emit programmeFinished();
            return;
        }
        takeUpGame(m_games[*next], false);
    });
}

bool LotoPageState::programmeDone() const { return everyDrawDone(m_games); }

void LotoPageState::writeEveningReport() {
    guarded("LotoPageState::writeEveningReport", [this] {
        if (!programmeDone()) {
            emit notice(QStringLiteral("Le rapport sera disponible une fois tous les tirages terminés"), QStringLiteral("warning"));
            return;
        }
        m_report.start();
    });
}

void LotoPageState::continueInFreeDraw() {
    guarded("LotoPageState::continueInFreeDraw", [&] { enterFreeDraw(); });
}

// Free draws write no draw record: the last draw of the programme keeps its numbers,
// its winners and its end as they were.
void LotoPageState::enterFreeDraw() {
    m_isFreeDraw = true;
    resetGame();
    ++m_gameNumber;
    m_prizeText.clear();
    refreshPrizeLines();
    refresh();
}

// The numbers kept belong to the draw before: an undo of one of them takes back no win.
void LotoPageState::nextFreeGame(bool reset) {
    guarded("LotoPageState::nextFreeGame", [&] {
        m_isFreeDraw = true;
        m_numberWins.clear();
        if (reset) resetGame();
        ++m_gameNumber;
        m_prizeText.clear();
        refreshPrizeLines();
        refresh();
    });
}

// The turned cells, the winners found and the cards' marks stay as they are; the wins
// of the numbers cleared stand for good. The programme is not touched: the draw's play
// notes the reset, so that its board is rebuilt empty after a restart too.
void LotoPageState::resetGame() {
    guarded("LotoPageState::resetGame", [&] {
        m_drawInProgress = false;
        m_numberWins.clear();
        if (Game* game = playedGame()) {
            game->drawnNumbersList.clear();
            game->play = DrawPlay();
            game->play.boardCleared = true;
            saveGame(*game, QStringLiteral("La remise à 0 n'a pas pu être enregistrée dans le tirage"));
        }
        clearBoard(false);
        showNotification(QStringLiteral("Tirage remis à 0"));
        refresh();
    });
}

std::vector<Prize> LotoPageState::getSelectedPrizesForGame(const Game& game) const {
    std::vector<Prize> prizes;
    if (game.prizeIds.empty() || !m_prizesBox || !m_prizesBox->isOpen()) return prizes;
    m_prizesBox->forEachValue([&](const Prize& prize) {
        if (std::find(game.prizeIds.begin(), game.prizeIds.end(), prize.id) != game.prizeIds.end())
            prizes.push_back(prize);
    });
    return prizes;
}

// A free draw goes on showing the prizes of the last draw of the programme played, which
// stays the current draw.
void LotoPageState::refreshPrizeLines() {
    m_prizeLines.clear();
    const Game* game = currentGame();
    if (game && !game->prizeIds.empty()) {
        for (const Prize& prize : getSelectedPrizesForGame(*game)) m_prizeLines << QString::fromStdString(prize.name);
    } else if (!m_prizeText.isEmpty()) {
        m_prizeLines << m_prizeText;
    }
}

// ---- Edit dialog ----

void LotoPageState::beginEdit() {
    m_editNumberText = QString::number(m_gameNumber);
    emit editChanged();
}

void LotoPageState::setGameType(const QString& type) {
    m_gameType = type;
    emit gameChanged();
}

// Only what the screen shows and the type the winners are sought for change; no record.
void LotoPageState::applyEdit() {
    guarded("LotoPageState::applyEdit", [&] {
        if (m_gameType == QString::fromUtf8(kGameTypeOther)) m_gameType = m_editCustomTypeText;
        bool ok = false;
        const int number = m_editNumberText.toInt(&ok);
        if (ok) m_gameNumber = number;
        m_prizeText = m_editPrizeText;
        m_editNumberText.clear();
        m_editPrizeText.clear();
        m_editCustomTypeText.clear();
        refreshPrizeLines();
        emit editChanged();
        refresh();
    });
}

} // namespace numora
