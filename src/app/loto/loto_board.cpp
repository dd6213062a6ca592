// The draw screen's board: numbers typed, clicked or drawn at random, and taken back.
#include "app/loto/loto_page_state.h"

#include "app/shared/uncaught_error_handler.h"

#include <algorithm>

namespace numora {

// With game 3 in free draw and 12 numbers out this reads "Tirage 3 (libre) #12"; outside free draw
// the middle argument is empty, giving "Tirage 3 #12".
QString LotoPageState::gameTitle() const {
    return QStringLiteral("Tirage %1%2 #%3")
        .arg(gameNumber())
        .arg(isFreeDraw() ? QStringLiteral(" (libre)") : QString())
        .arg(drawnCount());
}

// Counts back from the latest number: for a board of 5 then 17, back 0 gives 17, back 1 gives 5
// and back 2 gives 0.
int LotoPageState::fromEnd(size_t back) const {
    const std::vector<int64_t>& numbers = drawnNumbers();
    return back < numbers.size() ? int(numbers[numbers.size() - 1 - back]) : 0;
}

// Only the cells whose number came or went change; a cell whose number was taken back
// stays turned and shows blue.
void LotoPageState::showBoard() {
    // Every cell from 1 to kCells is set from the session's drawn set on each call, so the board
    // follows the session whatever step ran.
    for (int n = 1; n <= DrawBoardModel::kCells; ++n) m_board.setDrawn(n, m_session->drawn().contains(n));
}

bool LotoPageState::submitEntry(const QString& text) {
    // Stays false on each early return below, so the caller is told the number was not accepted.
    bool accepted = false;
    guarded("LotoPageState::submitEntry", [&] {
        // An empty field, or more digits than a number holds, reads no number.
        if (text.isEmpty() || !std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); })) return;
        bool ok = false;
        const qlonglong typed = text.toLongLong(&ok);
        // The digits-only check lets through values too large for a qlonglong; toLongLong then
        // reports failure and no notice is shown.
        if (!ok) return;
        if (typed < 1 || typed > 90) {
            showNotice(QStringLiteral("Le numéro doit être compris entre 1 et 90"), NoticeKind::Info);
            return;
        }
        if (m_session->drawn().contains(typed)) {
            // The notice quotes the text as typed, so "07" is shown as "07".
            showNotice(QStringLiteral("Le numéro %1 a déjà été tiré").arg(text), NoticeKind::Info);
            return;
        }
        addNumber(int(typed));
        accepted = true;
    });
    return accepted;
}

// The number and the wins it made reach the draw's record before anything is heard.
void LotoPageState::addNumber(int number) {
    guarded("LotoPageState::addNumber", [&] { showNumberStep(m_session->addNumber(number), number); });
}

void LotoPageState::showNumberStep(const StepResult& step, int64_t asked) {
    // The board, any write failures and the refresh come before the sounds; asked names the number
    // in the failure text.
    showStep(step, QStringLiteral("Le numéro %1 reste affiché mais n'a pas pu être enregistré dans le tirage").arg(asked));
    if (step.accepted) m_sounds.number(step.number);
    if (!step.newWinners.empty()) {
        // When the step carries no number, the win sound falls back to the board's last number, or
        // 0 on an empty board.
        m_sounds.win(step.number ? step.number : (drawnNumbers().empty() ? 0 : drawnNumbers().back()), m_session->rule());
        announce(step.newWinners);
    }
}

int LotoPageState::randomDraw() {
    int drawn = 0;
    guarded("LotoPageState::randomDraw", [&] {
        const StepResult step = m_session->drawRandomNumber();
        // The number is returned as the session gave it, accepted or not; only an accepted one
        // reaches the board and sounds.
        drawn = int(step.number);
        if (step.accepted) showNumberStep(step, step.number);
    });
    return drawn;
}

AutoDraw::Outcome LotoPageState::drawAutomatically() {
    AutoDraw::Outcome outcome;
    guarded("LotoPageState::drawAutomatically", [&] {
        const StepResult step = m_session->drawRandomNumber();
        if (step.accepted) showNumberStep(step, step.number);
        // In order: whether the number was taken, whether it made new winners, whether all 90 are
        // out, and whether any write failed.
        outcome = {step.accepted, !step.newWinners.empty(), m_session->drawn().size() >= 90, !step.failures.empty()};
    });
    return outcome;
}

AutoDraw::PauseReason LotoPageState::whyNoDraw() const {
    // Checked before the end of the draw, so an intermission shown after the 90th number reports
    // Intermission.
    if (showingIntermission()) return AutoDraw::PauseReason::Intermission;
    if (m_session->drawn().size() >= 90) return AutoDraw::PauseReason::DrawEnded;
    return AutoDraw::PauseReason::None;
}

void LotoPageState::undoLastNumber() {
    guarded("LotoPageState::undoLastNumber", [&] {
        const StepResult step = m_session->undoLastNumber();
        if (step.accepted) {
            m_sounds.withdraw(step.number);
            showNotice(QStringLiteral("Dernier tirage annulé (%1)").arg(step.number), NoticeKind::Info);
        }
        // Runs even when the undo was refused, so the board is redrawn and any failures are said.
        showStep(step, QStringLiteral("Le retrait du numéro %1 n'a pas pu être enregistré dans le tirage").arg(step.number));
    });
}

void LotoPageState::showStep(const StepResult& step, const QString& drawsFailure) {
    showBoard();
    sayFailures(step.failures, drawsFailure);
    refresh();
}

} // namespace numora
