/*
 * Holds the draws editor's state: it loads the draws and prizes boxes, keeps the list model's rows
 * in step with the programme, the state chip and the search, and tracks the selection and the
 * form's copy of the current draw. The list model reads rows through callbacks built here: each
 * row shows the stored draw, or the form's copy when that draw is current, and also reports its
 * selection mark, its current mark and the summed price of its lots. Every change that would move
 * the form to another draw goes through afterUnsavedEdits, so unsaved edits are settled first.
 * Draws are written in one putAll, and m_games is updated only after the write succeeds.
 */
#include "app/editor/editor_page_state.h"

#include "app/shared/app_context.h"
#include "app/editor/draw_filter.h"
#include "app/shared/failure_text.h"
#include "app/shared/uncaught_error_handler.h"
#include "app/shared/user_manual.h"
#include "core/box_store.h"
#include "core/store_words.h"


#include <algorithm>
#include <utility>

namespace numora {

// The model's four callbacks give the draw at a stored position, whether a draw is ticked, whether
// it is the current one, and the summed purchase price of its lots.
EditorPageState::EditorPageState(QObject* parent)
    : QObject(parent),
      m_model({[this](std::size_t position) { return shownAt(position); },
               [this](const Game& draw) { return m_selected.count(draw.id) > 0; },
               [this](const Game& draw) { return m_edited && draw.id == m_edited->id; },
               [this](const Game& draw) {
                   // Sums each named prize once, and skips ids with no known price: with prizeIds
                   // {a, a, b}, a priced 500 and b absent, the sum is 500.
                   Cents sum = 0;
                   std::unordered_set<std::string> counted;
                   for (const std::string& id : draw.prizeIds) {
                       const auto price = m_prizePrices.find(id);
                       // An id enters `counted` only once its price is found, so unknown ids never
                       // block a later one.
                       if (price != m_prizePrices.end() && counted.insert(id).second) sum += price->second;
                   }
                   return sum;
               }}),
      m_prizeChoices(m_prizes,
                     [this](const Prize& prize) {
                         // A prize is marked only while a draw is current and its copy names that
                         // prize, so with no current draw nothing is marked.
                         return m_edited && std::find(m_edited->prizeIds.begin(), m_edited->prizeIds.end(),
                                                      prize.id) != m_edited->prizeIds.end();
                     }),
      m_drawsStatus(kGamesBox, QStringLiteral("les tirages")),
      m_prizesStatus(kPrizesBox, QStringLiteral("les lots")) {
    // These connections are made before initialize, so notices raised while the boxes open are
    // already forwarded.
    connect(&m_drawsStatus, &BoxStatus::notice, this, &EditorPageState::notice);
    // A repaired draws box is read again from scratch, which also drops the selection and the
    // form's copy.
    connect(&m_drawsStatus, &BoxStatus::repaired, this,
            [this] { guarded("EditorPageState::repaired", [this] { loadGamesFromBox(); }); });
    connect(&m_intermission, &IntermissionEditor::notice, this, &EditorPageState::notice);
    connect(&m_exchange, &ExchangeRun::notice, this, &EditorPageState::notice);
    guarded("EditorPageState::initialize", [this] { initialize(); });
}

EditorPageState::~EditorPageState() { closeScreenBoxes(); }

// Each box on its own: one that cannot be read leaves the others usable.
void EditorPageState::initialize() {
    loadGamesFromBox();
    m_intermission.openBox();
    loadPrizes();
    m_intermission.load();
}

void EditorPageState::loadGamesFromBox() {
    // A box that cannot be opened gives an empty programme rather than an error here.
    m_box = m_drawsStatus.open<Game>();
    m_games = m_box ? m_box->values() : std::vector<Game>();
    sortByNumber(m_games);
    // Ids from before the reload may be gone, so the selection, the current copy and the unsaved
    // flag are all reset.
    clearSelection();
    m_edited.reset();
    m_unsaved.setHasChanges(false);
    relist(Listing::Anew);
    emit currentChanged();
}

void EditorPageState::loadPrizes() {
    const auto box = m_prizesStatus.open<Prize>();
    m_prizes = box ? box->values() : std::vector<Prize>();
    m_prizePrices.clear();
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < m_prizes.size(); ++i) {
        // Prices are keyed by prize id; if two prizes share an id, the later one's price wins.
        m_prizePrices[m_prizes[i].id] = toCents(m_prizes[i].purchasePrice);
        rows.push_back(i);
    }
    // Every prize is a choice row, in the order the box gave.
    m_prizeChoices.resetRows(std::move(rows));
    // Only the lots line depends on the prices, so only that role is refreshed.
    m_model.refreshRoles({DrawListModel::LotsLineRole});
    emit prizesChanged();
}

// Equal numbers keep the order the box gave them.
void EditorPageState::sortByNumber(std::vector<Game>& draws) {
    std::stable_sort(draws.begin(), draws.end(), [](const Game& a, const Game& b) { return a.number < b.number; });
}

// Every call that adds, removes, reorders or saves draws ends here, before it returns
// to the event loop, and so does every change of the chip or the search: the list
// always matches them. A change of the programme is told to the list row by row, so
// the draw being worked on stays where the volunteer sees it; a new chip or search
// lists everything anew.
void EditorPageState::relist(Listing listing) {
    const QStringList words = searchWords(m_searchText);
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < m_games.size(); ++i)
        if (drawIsListed(*shownAt(i), m_stateFilter, words)) rows.push_back(i);
    if (listing == Listing::Anew) {
        m_model.resetRows(std::move(rows));
    } else {
        m_model.updateRows(std::move(rows));
        m_model.refreshRoles({});
    }
    emit filterChanged();
    emit drawsChanged();
    emit selectionChanged();
}

void EditorPageState::setSearchText(const QString& text) {
    // An unchanged text returns early, so no relist and no signals follow.
    if (text == m_searchText) return;
    m_searchText = text;
    relist(Listing::Anew);
}

void EditorPageState::setStateFilter(const QString& chip) {
    if (chip == m_stateFilter) return;
    m_stateFilter = chip;
    relist(Listing::Anew);
}

QStringList EditorPageState::stateChips() const { return kDrawStateChips; }

QStringList EditorPageState::gameTypes() const {
    return {QString::fromUtf8(kGameTypeFullCard.data(), qsizetype(kGameTypeFullCard.size())),
            QString::fromUtf8(kGameTypeQuine.data(), qsizetype(kGameTypeQuine.size())),
            QString::fromUtf8(kGameTypeDoubleQuine.data(), qsizetype(kGameTypeDoubleQuine.size())),
            QString::fromUtf8(kGameTypeOther.data(), qsizetype(kGameTypeOther.size())), QString()};
}

QVariantList EditorPageState::stateMenu() const {
    QVariantList entries;
    for (std::string_view state : {kGameStateDraft, kGameStateReady, kGameStateStarted, kGameStateDone})
        entries << QVariantMap{{"value", QString::fromUtf8(state.data(), qsizetype(state.size()))},
                               {"label", QString::fromStdString(gameStateLabel(state))}};
    return entries;
}

// ---- Looking draws up ----

const Game* EditorPageState::findStored(const std::string& id) const {
    const std::size_t position = positionOf(id);
    return position < m_games.size() ? &m_games[position] : nullptr;
}

std::size_t EditorPageState::positionOf(const std::string& id) const {
    // An empty id gives the same answer as an id that is not found, the vector's size, which
    // findStored turns into nullptr.
    if (id.empty()) return m_games.size();
    const auto it = std::find_if(m_games.begin(), m_games.end(), [&](const Game& draw) { return draw.id == id; });
    return std::size_t(it - m_games.begin());
}

// The list shows the draw being edited with its unsaved edits.
const Game* EditorPageState::shownAt(std::size_t position) const {
    if (position >= m_games.size()) return nullptr;
    const Game& stored = m_games[position];
    // The pointer refers into m_edited or m_games and is no longer valid once either changes.
    return m_edited && m_edited->id == stored.id ? &*m_edited : &stored;
}

std::string EditorPageState::idAt(int row) const {
    const Game* draw = m_model.drawAt(row);
    return draw ? draw->id : std::string();
}

std::vector<Game> EditorPageState::listedGames() const {
    std::vector<Game> listed;
    // Model rows are positions into m_games; the returned draws are the stored values, without
    // unsaved edits.
    for (std::size_t position : m_model.rows()) listed.push_back(m_games[position]);
    return listed;
}

std::vector<Game> EditorPageState::selectedGames() const {
    std::vector<Game> selected;
    // Follows tick order; ids no longer stored are skipped.
    for (const std::string& id : m_selection)
        if (const Game* draw = findStored(id)) selected.push_back(*draw);
    return selected;
}

// ---- Selection and the current draw ----

// Ticked whenever as many draws are selected as listed, nothing listed included.
int EditorPageState::selectAllState() const {
    if (m_selection.size() == m_model.rows().size()) return 2;
    return m_selection.empty() ? 0 : 1;
}

void EditorPageState::select(const std::string& id) {
    // The set blocks duplicates, while the vector keeps the tick order.
    if (m_selected.insert(id).second) m_selection.push_back(id);
}

void EditorPageState::unselect(const std::string& id) {
    // The vector is searched only when the set held the id, so find always succeeds.
    if (m_selected.erase(id)) m_selection.erase(std::find(m_selection.begin(), m_selection.end(), id));
}

void EditorPageState::clearSelection() {
    m_selection.clear();
    m_selected.clear();
}

void EditorPageState::makeCurrent(const std::string& id) {
    // Making the current draw current again keeps its unsaved edits.
    if (id == currentId()) return;
    const Game* stored = findStored(id);
    // A fresh copy has no edits, so a pending state choice and the unsaved flag are both dropped.
    m_pendingState.reset();
    m_unsaved.setHasChanges(false);
    if (stored) {
        m_edited = *stored;
        m_prizeText = QString::fromStdString(stored->prize);
        m_typeManualText = QString::fromStdString(stored->typeManual);
    } else {
        // The fields keep their texts: a new draw takes the free prize text they hold.
        m_edited.reset();
    }
    // The current mark moved, so both lists repaint their marks.
    m_model.refreshMarks();
    m_prizeChoices.refreshMarks();
    emit currentChanged();
}

void EditorPageState::afterUnsavedEdits(bool leavesCurrent, std::function<void()> change) {
    if (leavesCurrent) m_unsaved.whenSettled(std::move(change));
    else change();
}

void EditorPageState::showDraw(int row) {
    const std::string id = idAt(row);
    if (id.empty()) return;
    // Asks about unsaved edits only when the clicked draw is not already current.
    afterUnsavedEdits(id != currentId(), [this, id] { makeCurrent(id); });
}

void EditorPageState::toggleDraw(int row) {
    const std::string id = idAt(row);
    if (id.empty()) return;
    const bool ticking = m_selected.count(id) == 0;
    std::string next = id;
    // Unticking makes the most recently ticked remaining draw current, or none: with a, b and c
    // ticked, unticking c makes b current, while unticking b makes c current.
    if (!ticking) {
        std::vector<std::string> rest = m_selection;
        rest.erase(std::find(rest.begin(), rest.end(), id));
        next = rest.empty() ? std::string() : rest.back();
    }
    // The values are captured by copy because the change may run only after the volunteer answers.
    afterUnsavedEdits(next != currentId(), [this, id, ticking, next] {
        if (ticking) select(id);
        else unselect(id);
        makeCurrent(next);
        m_model.refreshMarks();
        emit selectionChanged();
    });
}

void EditorPageState::toggleSelectAll() {
    const auto& rows = m_model.rows();
    // When all listed draws are ticked, the click clears the selection and closes the form; it
    // asks only if a draw is current.
    if (m_selection.size() == rows.size()) {
        afterUnsavedEdits(hasCurrent(), [this] {
            clearSelection();
            makeCurrent({});
            m_model.refreshMarks();
            emit selectionChanged();
        });
        return;
    }
    if (rows.empty()) {
        // Nothing listed: the selection empties and the form stays as it is.
        clearSelection();
        m_model.refreshMarks();
        emit selectionChanged();
        return;
    }
    // The rows are read again inside the change, since they may differ by the time it runs; the
    // first listed draw becomes current.
    afterUnsavedEdits(m_games[rows.front()].id != currentId(), [this] {
        clearSelection();
        for (std::size_t position : m_model.rows()) select(m_games[position].id);
        makeCurrent(m_model.rows().empty() ? std::string() : m_games[m_model.rows().front()].id);
        m_model.refreshMarks();
        emit selectionChanged();
    });
}

// ---- Writes ----

bool EditorPageState::noBox() {
    // Returns true, after a notice, when the box is missing or closed, so the caller stops.
    if (m_box && m_box->isOpen()) return false;
    emit notice(QStringLiteral("Erreur : la boîte des tirages n'est pas ouverte, rien n'a été enregistré"),
                QStringLiteral("error"));
    return true;
}

// One append for all of them: the box takes every draw or none.
bool EditorPageState::writeDraws(const std::vector<Game>& draws, const char* where) {
    try {
        // Throwing sends a missing box through the same report and notice as a failed write.
        if (!m_box) throw std::runtime_error("la boîte des tirages n'est pas ouverte");
        std::vector<std::pair<std::string, Game>> records;
        records.reserve(draws.size());
        for (const Game& draw : draws) records.emplace_back(draw.id, draw);
        // Records are keyed by draw id; callers change m_games only after this returns true.
        m_box->putAll(records);
        return true;
    } catch (const std::exception& error) {
        reportUncaughtError(QString::fromUtf8(error.what()), QString::fromUtf8(where));
        emit notice(QStringLiteral("Erreur d'enregistrement des tirages : %1").arg(failureText(error)),
                    QStringLiteral("error"));
        return false;
    }
}

// ---- Exchange files and help ----

void EditorPageState::exportDraws() {
    // Exports the stored programme, without the form's unsaved edits.
    guarded("EditorPageState::exportDraws", [this] { m_exchange.exportRecords(m_games); });
}

// Imported draws always come as new ones, numbers unchanged; every draw is listed after.
void EditorPageState::importDraws() {
    if (noBox()) return;
    // Always settles unsaved edits first, since the import can change any draw.
    afterUnsavedEdits(true, [this] {
        guarded("EditorPageState::importDraws", [this] {
            // The first callback relists in place; the second sorts, clears the search and sets
            // the chip back to "Tous" so every draw is listed.
            m_exchange.importRecords(m_box, m_games, [this] { relist(); }, [this] {
                sortByNumber(m_games);
                m_searchText.clear();
                m_stateFilter = QStringLiteral("Tous");
                relist(Listing::Anew);
            });
        });
    });
}

void EditorPageState::openManual() {
    // A manual that cannot be opened gives only an info notice.
    if (!openUserManual(ManualPage::Draws))
        emit notice(QStringLiteral("Impossible d'ouvrir l'aide en ligne"), QStringLiteral("info"));
}

} // namespace numora
