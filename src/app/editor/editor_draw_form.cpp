// The draws editor's form: the current draw as shown, its edits, save and ignore.
#include "app/editor/editor_page_state.h"

#include "app/shared/app_context.h"
#include "app/shared/uncaught_error_handler.h"
#include "core/box_store.h"
#include "core/game_winners.h"
#include "core/money.h"
#include "core/store_words.h"

#include <algorithm>
#include <utility>

namespace numora {
namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

} // namespace

std::vector<Prize> EditorPageState::getSelectedPrizesForGame(const Game& draw) const {
    const std::unordered_set<std::string> named(draw.prizeIds.begin(), draw.prizeIds.end());
    std::vector<Prize> selected;
    for (const Prize& prize : m_prizes)
        if (named.count(prize.id)) selected.push_back(prize);
    return selected;
}

QVariantMap EditorPageState::currentDraw() const {
    if (!m_edited) return {};
    const Game& draw = *m_edited;
    std::vector<int64_t> drawn = draw.drawnNumbersList;
    std::sort(drawn.begin(), drawn.end());
    QVariantList numbers;
    for (int64_t number : drawn) numbers << qlonglong(number);
    QVariantList prizes;
    for (const Prize& prize : getSelectedPrizesForGame(draw))
        prizes << QVariantMap{{"name", qs(prize.name)}, {"priceText", qs(amountText(toCents(prize.purchasePrice)))}};
    return {{"id", qs(draw.id)},
            {"number", qlonglong(draw.number)},
            {"title", qs(draw.title)},
            {"state", qs(draw.state)},
            {"shownState", draw.state.empty() ? qs(std::string(kGameStateReady)) : qs(draw.state)},
            {"type", qs(draw.type)},
            // The type "Édition de la partie" gave it on the draw screen, when it differs.
            {"playedType", qs(draw.play.playedType.value_or(""))},
            {"typePlayed", draw.play.playedType.has_value()},
            {"resetGame", draw.resetGame},
            {"done", draw.done},
            {"played", draw.played()},
            {"drawnNumbers", numbers},
            {"winner", qs(draw.winner)},
            {"selectedPrizes", prizes}};
}

void EditorPageState::edited() {
    m_unsaved.setHasChanges(true);
    m_model.refreshPosition(positionOf(currentId()));
    emit currentChanged();
}

void EditorPageState::editPrizeText(const QString& text) {
    if (!m_edited || text == m_prizeText) return;
    m_prizeText = text;
    m_edited->prize = text.toStdString();
    edited();
}

// Reaches the draw when it is saved.
void EditorPageState::editTypeManualText(const QString& text) {
    if (!m_edited || text == m_typeManualText) return;
    if (typeLocked()) {
        emit currentChanged();
        return;
    }
    m_typeManualText = text;
    edited();
}

// A draw the draw screen has begun keeps its type: its winners were sought for it. The
// reset choice may change, and counts from its next play only (the draw screen keeps the
// board a draw started with).
bool EditorPageState::typeLocked() {
    if (!m_edited || !m_edited->played()) return false;
    emit notice(QStringLiteral("Ce tirage a commencé : son type ne change plus. Remettez-le en « Prêt » pour le rejouer "
                               "avec un autre type."),
                QStringLiteral("error"));
    return true;
}

// The type the draw screen was told to play this draw with goes with a new type here.
void EditorPageState::chooseType(const QString& type) {
    if (!m_edited || type.toStdString() == m_edited->type || typeLocked()) return;
    m_edited->type = type.toStdString();
    m_edited->play.playedType.reset();
    edited();
}

void EditorPageState::setResetGame(bool reset) {
    if (!m_edited || reset == m_edited->resetGame) return;
    m_edited->resetGame = reset;
    edited();
}

void EditorPageState::togglePrize(int row) {
    const Prize* prize = m_prizeChoices.prizeAt(row);
    if (!m_edited || !prize) return;
    std::vector<std::string>& ids = m_edited->prizeIds;
    const auto named = std::remove(ids.begin(), ids.end(), prize->id);
    if (named != ids.end()) ids.erase(named, ids.end());
    else ids.push_back(prize->id);
    m_prizeChoices.refreshMarks();
    edited();
}

void EditorPageState::chooseState(const QString& state) {
    if (!m_edited || state.toStdString() == m_edited->state) return;
    if (m_edited->state == kGameStateStarted || m_edited->state == kGameStateDone) {
        // Its numbers and winners go with the choice: asked first.
        m_pendingState = state;
        QString text = QStringLiteral("En remettant le tirage en brouillon, les numéros tirés de ce tirage seront effacés "
                                      "lors de la sauvegarde.");
        if (!m_edited->winner.empty())
            text += QStringLiteral("\n\nSes gagnants (carton(s) %1) et ses départages seront effacés aussi : ces cartons "
                                   "pourront gagner le tirage rejoué, et le rapport de la soirée ne les citera plus.")
                        .arg(qs(m_edited->winner));
        emit stateNotice(text);
        return;
    }
    applyState(state);
}

void EditorPageState::acknowledgeStateNotice() {
    if (!m_pendingState) return;
    const QString state = *std::exchange(m_pendingState, std::nullopt);
    applyState(state);
}

// The menu shows the state the draw still has.
void EditorPageState::dismissStateNotice() {
    m_pendingState.reset();
    emit currentChanged();
}

// Only the draw screen marks a draw started or done; here both flags go, with what the
// draw screen kept of its play: a draw played again starts with no winner and no lot.
void EditorPageState::applyState(const QString& state) {
    if (!m_edited) return;
    m_edited->state = state.toStdString();
    m_edited->started = false;
    m_edited->done = false;
    m_edited->drawnNumbersList.clear();
    m_edited->play = {};
    m_edited->winner.clear();
    m_edited->winningCards.clear();
    m_edited->tieBreaks.clear();
    edited();
}

// The cards the stored draw named winners and the saved one no longer does lose their
// mark, unless another draw names them. Written after the draw: the draw screen works
// the marks out again from the draws at its next opening, so a failure here only waits.
void EditorPageState::clearWinnerMarks(const Game& stored, const Game& saved) {
    const std::vector<DrawWinner> before = winnersOf(stored);
    if (before.empty() || !winnersOf(saved).empty()) return;
    std::vector<Game> others;
    for (const Game& draw : m_games)
        if (draw.id != saved.id) others.push_back(draw);
    try {
        const auto cards = AppContext::instance().store().openBox<LottoCard>(kCardsBox);
        std::vector<std::pair<std::string, LottoCard>> unmarked;
        cards->forEachValue([&](const LottoCard& card) {
            const bool named = std::any_of(before.begin(), before.end(), [&](const DrawWinner& winner) {
                return winner.cardId.empty() ? winner.cardNumber == card.number : winner.cardId == card.id;
            });
            if (!named || !card.winner || !drawsWonBy(others, card.id, card.number).empty()) return;
            LottoCard cleared = card;
            cleared.winner = false;
            unmarked.emplace_back(card.id, std::move(cleared));
        });
        if (!unmarked.empty()) cards->putAll(unmarked);
    } catch (const std::exception& error) {
        reportUncaughtError(QString::fromUtf8(error.what()), QStringLiteral("EditorPageState::clearWinnerMarks"));
    }
}

bool EditorPageState::saveChanges() {
    if (!m_edited || noBox()) return false;
    // The free prize text reaches the copy as it is typed; after "+" the field is empty
    // while the new draw keeps the text it took, which a save must not wipe.
    Game draw = *m_edited;
    draw.typeManual = m_typeManualText.toStdString();
    const std::optional<Game> stored = findStored(draw.id) ? std::optional<Game>(*findStored(draw.id)) : std::nullopt;
    if (!writeDraws({draw}, "EditorPageState::saveChanges")) return false;
    if (stored) clearWinnerMarks(*stored, draw);
    const std::size_t position = positionOf(draw.id);
    if (position < m_games.size()) m_games[position] = draw;
    m_edited = std::move(draw);
    m_unsaved.setHasChanges(false);
    // A saved draw may leave the chip's state or the search: the list follows it.
    relist();
    emit currentChanged();
    return true;
}

// The draw comes back as the box holds it.
void EditorPageState::ignoreChanges() {
    m_pendingState.reset();
    if (const Game* stored = m_edited ? findStored(m_edited->id) : nullptr) {
        m_edited = *stored;
        m_prizeText = qs(stored->prize);
        m_typeManualText = qs(stored->typeManual);
    }
    m_unsaved.setHasChanges(false);
    m_prizeChoices.refreshMarks();
    relist();
    emit currentChanged();
}

} // namespace numora
