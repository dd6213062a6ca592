// The prizes editor's deletions and their undo. Each deletion keeps what it removed
// under a token of its own, so the "Annuler" of a notice that waited behind another
// brings back its own prizes.
#include "app/prizes/prize_editor_page_state.h"
#include "app/shared/failure_text.h"
#include "app/shared/uncaught_error_handler.h"
#include "core/box_store.h"

#include <algorithm>

namespace numora {

void PrizeEditorPageState::requestDelete(bool allPrizes) {
    std::vector<std::string> ids;
    if (allPrizes) {
        for (const Prize& prize : m_prizes) ids.push_back(prize.id);
    } else {
        ids = m_selection.empty() && !m_currentId.empty() ? std::vector<std::string>{m_currentId} : m_selection;
    }
    if (ids.empty() || noBox()) return;
    const auto ask = [this, ids, allPrizes] {
        m_pendingDelete = PendingDelete{ids, allPrizes};
        emit deleteConfirmationRequested(
            allPrizes ? QStringLiteral("Êtes-vous sûr de vouloir supprimer tous les lots ?")
            : ids.size() < 2
                ? QStringLiteral("Êtes-vous sûr de vouloir supprimer ce lot ?")
                : QStringLiteral("Êtes-vous sûr de vouloir supprimer les %1 lots sélectionnés ?").arg(ids.size()));
    };
    // A deletion leaves no prize current: unsaved changes of a prize that stays are
    // settled first; those of a prize that goes, go with it.
    if (std::find(ids.begin(), ids.end(), m_currentId) != ids.end()) ask();
    else m_unsaved.whenSettled(ask);
}

void PrizeEditorPageState::confirmDelete() {
    if (!m_pendingDelete) return;
    PendingDelete pending = std::move(*m_pendingDelete);
    m_pendingDelete.reset();
    guarded("PrizeEditorPageState::handleDelete", [&] { handleDelete(std::move(pending.ids), pending.allPrizes); });
}

void PrizeEditorPageState::handleDelete(std::vector<std::string> ids, bool allPrizes) {
    if (noBox()) return;
    // The current prize goes back to its stored state first: that is what an undo restores.
    if (std::find(ids.begin(), ids.end(), m_currentId) != ids.end()) discardChanges();
    std::vector<Prize> removed;
    try {
        for (const std::string& id : ids) {
            const Prize* prize = findPrize(id);
            if (!prize) continue;
            Prize copy = *prize;
            m_box->remove(id);
            m_prizes.erase(m_prizes.begin() + (prize - m_prizes.data()));
            removeFromSelection(id);
            removed.push_back(std::move(copy));
        }
    } catch (const std::exception& error) {
        reportUncaughtError(QString::fromUtf8(error.what()), QStringLiteral("PrizeEditorPageState::handleDelete"));
        emit notice(QStringLiteral("Erreur lors de la suppression : %1").arg(failureText(error)), QStringLiteral("error"));
    }
    m_unsaved.setHasChanges(false);
    relist();
    setCurrent({});
    if (removed.empty()) return;
    const int token = ++m_lastDeletion;
    const auto count = removed.size();
    m_deletions[token] = std::move(removed);
    emit deletionNotice(allPrizes && count == ids.size() ? QStringLiteral("Tous les lots ont été supprimés")
                                                         : QStringLiteral("%1 lot(s) supprimé(s)").arg(count),
                        token);
}

void PrizeEditorPageState::undoDelete(int token) {
    guarded("PrizeEditorPageState::undoDelete", [&] {
        const auto kept = m_deletions.find(token);
        if (kept == m_deletions.end() || noBox()) return;
        const std::vector<Prize> prizes = std::move(kept->second);
        m_deletions.erase(kept);
        std::size_t restored = 0;
        for (const Prize& prize : prizes) {
            if (!findPrize(prize.id)) {
                if (!writePrize(prize)) break;
                m_prizes.push_back(prize);
            }
            ++restored;
        }
        relist();
        if (restored == prizes.size()) emit notice(QStringLiteral("Suppression annulée"), QStringLiteral("info"));
    });
}

} // namespace numora
