// The draws editor's programme: a new draw, reordering, deletion and its undo.
#include "app/editor/editor_page_state.h"

#include "app/shared/failure_text.h"
#include "app/shared/uncaught_error_handler.h"
#include "core/box_store.h"

#include <algorithm>

namespace numora {
namespace {

std::string drawTitle(int64_t number) { return "Tirage " + std::to_string(number); }

} // namespace

// Numbered one above the count of draws, whatever numbers are in use; it takes the
// free prize text the form holds.
void EditorPageState::createDraw() {
    if (noBox()) return;
    afterUnsavedEdits(true, [this] {
        const auto number = int64_t(m_games.size()) + 1;
        const Game draw(number, drawTitle(number), std::string(kGameTypeFullCard), m_prizeText.toStdString(), false,
                        false, std::string(kGameStateReady), {}, "", true, "", {});
        if (!writeDraws({draw}, "EditorPageState::createDraw")) return;
        m_games.push_back(draw);
        relist();
        makeCurrent(draw.id);
        // The text went with the new draw; the field is free for the next one.
        m_prizeText.clear();
        m_typeManualText.clear();
        emit currentChanged();
    });
}

// In a narrowed list the draw moves within the whole programme: it lands just before
// the listed draw it was dropped above, or just after the last listed one. The whole
// programme is then numbered 1..n and written in one append; the form's copy of the
// current draw follows its new number and keeps its unsaved edits.
void EditorPageState::moveDraw(int from, int to) {
    const std::vector<std::size_t> rows = m_model.rows();
    if (from < 0 || from >= int(rows.size()) || to < 0 || to > int(rows.size())) return;
    if (from < to) --to;
    if (from == to || noBox()) return;
    const std::string moved = m_games[rows[std::size_t(from)]].id;
    std::vector<std::size_t> others = rows;
    others.erase(others.begin() + from);
    const bool beforeNeighbour = to < int(others.size());
    const std::string neighbour = m_games[beforeNeighbour ? others[std::size_t(to)] : others.back()].id;

    std::vector<Game> programme = m_games;
    const auto movedAt = std::find_if(programme.begin(), programme.end(), [&](const Game& d) { return d.id == moved; });
    Game draw = std::move(*movedAt);
    programme.erase(movedAt);
    auto at = std::find_if(programme.begin(), programme.end(), [&](const Game& d) { return d.id == neighbour; });
    programme.insert(beforeNeighbour ? at : at + 1, std::move(draw));
    // The draws the draw screen has begun keep their places and numbers: the evening's
    // record and the board being played follow them.
    for (std::size_t i = 0; i < programme.size(); ++i)
        if (programme[i].played() && programme[i].id != m_games[i].id) {
            emit notice(QStringLiteral("Les tirages commencés ou terminés gardent leur place : ce déplacement est refusé."),
                        QStringLiteral("error"));
            return;
        }
    for (std::size_t i = 0; i < programme.size(); ++i) {
        programme[i].number = int64_t(i) + 1;
        if (!programme[i].freeDraw) programme[i].title = drawTitle(programme[i].number);
    }

    if (!writeDraws(programme, "EditorPageState::moveDraw")) return;
    m_games = std::move(programme);
    if (const Game* stored = m_edited ? findStored(m_edited->id) : nullptr) {
        m_edited->number = stored->number;
        m_edited->title = stored->title;
        emit currentChanged();
    }
    relist();
}

// Deleting a draw that was played loses its numbers and winners (the board being played
// keeps its own); the question says so.
QString EditorPageState::deleteQuestion() const {
    const QString question = QStringLiteral("Êtes-vous sûr de vouloir supprimer %1 tirage(s) ?").arg(m_selection.size());
    const std::vector<Game> doomed = selectedGames();
    const auto played = std::count_if(doomed.begin(), doomed.end(), [](const Game& draw) { return draw.played(); });
    if (played == 0) return question;
    return question + QStringLiteral("\n%1 d'entre eux a (ont) déjà été joué(s) : leurs numéros et leurs gagnants seront "
                                     "perdus.")
                          .arg(played);
}

// A draw being edited that goes with the deletion takes its edits with it; one that
// stays is asked about first, as the form closes.
void EditorPageState::deleteSelected() {
    if (m_selection.empty() || noBox()) return;
    afterUnsavedEdits(hasCurrent() && !m_selected.count(currentId()), [this] {
        const std::vector<Game> doomed = selectedGames();
        std::vector<std::string> ids;
        for (const Game& draw : doomed) ids.push_back(draw.id);
        try {
            m_box->removeAll(ids);
        } catch (const std::exception& error) {
            reportUncaughtError(QString::fromUtf8(error.what()), QStringLiteral("EditorPageState::deleteSelected"));
            emit notice(QStringLiteral("Erreur lors de la suppression : %1").arg(failureText(error)),
                        QStringLiteral("error"));
            return;
        }
        m_deletedGames = doomed;
        const std::unordered_set<std::string> gone(ids.begin(), ids.end());
        m_games.erase(std::remove_if(m_games.begin(), m_games.end(), [&](const Game& d) { return gone.count(d.id); }),
                      m_games.end());
        m_prizeText.clear();
        m_typeManualText.clear();
        clearSelection();
        m_edited.reset();
        m_unsaved.setHasChanges(false);
        m_pendingState.reset();
        relist();
        m_prizeChoices.refreshMarks();
        emit currentChanged();
        emit deletionNotice(QStringLiteral("%1 tirage(s) supprimée(s)").arg(m_deletedGames.size()));
    });
}

// The draws come back whole, identifiers and numbers included; no renumbering.
void EditorPageState::restoreDeletedGames() {
    if (m_deletedGames.empty() || noBox()) return;
    if (!writeDraws(m_deletedGames, "EditorPageState::restoreDeletedGames")) return;
    m_games.insert(m_games.end(), m_deletedGames.begin(), m_deletedGames.end());
    m_deletedGames.clear();
    sortByNumber(m_games);
    relist();
}

} // namespace numora
