// The draw screen's walk through the evening: the progress dialog and the summary, the
// move to the next draw of the programme, free draws, the reset and the edit of what
// the panel shows. The session decides each move; the screen follows it.
#include "app/loto/loto_page_state.h"

#include "app/shared/uncaught_error_handler.h"
#include "core/box.h"

namespace numora {
namespace {

const QString kMoveNotWritten = QStringLiteral("Le passage au tirage suivant n'a pas pu être enregistré");
const QString kEditNotWritten = QStringLiteral("La modification du tirage libre n'a pas pu être enregistrée");

} // namespace

void LotoPageState::showGameProgressDialog(bool markCurrentGameAsCompleted) {
    guarded("LotoPageState::showGameProgressDialog", [&] { m_progress.show(*m_session, markCurrentGameAsCompleted); });
}

void LotoPageState::confirmProgress() {
    guarded("LotoPageState::confirmProgress", [&] {
        if (!m_progress.marking()) return;
        if (m_progress.summary()) continueInFreeDraw();
        else nextGame();
    });
}

// With no draw of the programme left after this one, the organiser is asked; the draw
// is finished only once free draws are chosen, so "Annuler" leaves it being played.
void LotoPageState::nextGame() {
    guarded("LotoPageState::nextGame", [&] {
        m_autoDraw.pause(AutoDraw::PauseReason::DrawEnded);
        if (m_session->isFreeDraw()) return;
        const StepResult step = m_session->nextDraw();
        if (step.programmeFinished) {
            emit programmeFinished();
            return;
        }
        // The board of a draw that starts anew turns every cell back.
        if (step.boardCleared) {
            m_board.clearAll();
            showNotice(QStringLiteral("Tirage remis à 0"), NoticeKind::Reset);
        }
        showStep(step, kMoveNotWritten);
        refreshPrizeLines();
        refresh();
    });
}

void LotoPageState::writeEveningReport() {
    guarded("LotoPageState::writeEveningReport", [this] {
        if (!programmeDone()) {
            showNotice(QStringLiteral("Le rapport sera disponible une fois tous les tirages terminés"), NoticeKind::Warning);
            return;
        }
        m_report.start();
    });
}

void LotoPageState::continueInFreeDraw() {
    guarded("LotoPageState::continueInFreeDraw", [&] {
        m_autoDraw.pause(AutoDraw::PauseReason::DrawEnded);
        const StepResult step = m_session->enterFreeDraw();
        showNotice(QStringLiteral("Tirage remis à 0"), NoticeKind::Reset);
        showStep(step, kMoveNotWritten);
        refreshPrizeLines();
        refresh();
    });
}

void LotoPageState::nextFreeGame(bool reset) {
    guarded("LotoPageState::nextFreeGame", [&] {
        m_autoDraw.pause(AutoDraw::PauseReason::DrawEnded);
        const StepResult step = m_session->nextFreeDraw(reset);
        if (step.boardCleared) showNotice(QStringLiteral("Tirage remis à 0"), NoticeKind::Reset);
        showStep(step, kMoveNotWritten);
        refreshPrizeLines();
        refresh();
    });
}

void LotoPageState::resetGame() {
    guarded("LotoPageState::resetGame", [&] {
        const StepResult step = m_session->reset();
        showNotice(QStringLiteral("Tirage remis à 0"), NoticeKind::Reset);
        showStep(step, QStringLiteral("La remise à 0 n'a pas pu être enregistrée dans le tirage"));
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

// A free draw shows the prizes of the draw of the programme played before it, which
// it names too, or its own prize text.
void LotoPageState::refreshPrizeLines() {
    m_prizeLines.clear();
    const Game& game = m_session->current();
    if (!game.prizeIds.empty()) {
        for (const Prize& prize : getSelectedPrizesForGame(game)) m_prizeLines << QString::fromStdString(prize.name);
    } else if (!m_session->prizeText().empty()) {
        m_prizeLines << QString::fromStdString(m_session->prizeText());
    }
}

// ---- Edit dialog ----

void LotoPageState::beginEdit() { m_editForm.setNumberText(QString::number(gameNumber())); }

void LotoPageState::setGameType(const QString& type) {
    guarded("LotoPageState::setGameType", [&] {
        sayFailures(m_session->setType(type.toStdString()), kEditNotWritten);
        emit gameChanged();
    });
}

// Only what the screen shows and the type the winners are sought for change; a free
// draw keeps them in its record.
void LotoPageState::applyEdit() {
    guarded("LotoPageState::applyEdit", [&] {
        QString type = gameType();
        if (type == QString::fromUtf8(kGameTypeOther)) type = m_editForm.customTypeText();
        bool ok = false;
        const int number = m_editForm.numberText().toInt(&ok);
        const StepResult step = m_session->edit(ok ? number : m_session->drawNumber(), type.toStdString(),
                                                m_editForm.prizeText().toStdString());
        m_editForm.clear();
        sayFailures(step.failures, kEditNotWritten);
        refreshPrizeLines();
        refresh();
    });
}

} // namespace numora
