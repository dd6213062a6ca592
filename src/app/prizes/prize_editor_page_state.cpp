#include "app/prizes/prize_editor_page_state.h"

#include "app/shared/app_context.h"
#include "app/shared/failure_text.h"
#include "app/shared/price_text.h"
#include "app/shared/uncaught_error_handler.h"
#include "app/shared/user_manual.h"
#include "core/box_store.h"
#include "core/store_words.h"


#include <algorithm>
#include <limits>

namespace numora {
namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// Numbered prizes first, by number; prizes without a number after them. Ties keep the
// box's order.
void sortByLotNumber(std::vector<std::size_t>& rows, const std::vector<Prize>& prizes) {
    std::stable_sort(rows.begin(), rows.end(), [&](std::size_t a, std::size_t b) {
        const auto& x = prizes[a].number;
        const auto& y = prizes[b].number;
        if (x && y) return *x < *y;
        return x.has_value() && !y.has_value();
    });
}

// A whole number, or none for anything else ("12a", "12.0", empty).
std::optional<int64_t> lotNumber(const QString& text) {
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<int64_t>(value) : std::nullopt;
}

} // namespace

PrizeEditorPageState::PrizeEditorPageState(QObject* parent)
    : QObject(parent),
      m_model(
          m_prizes, [this](const Prize& prize) { return m_selected.count(prize.id) > 0; },
          [this](const Prize& prize) { return prize.id == m_currentId; }),
      m_boxStatus(kPrizesBox, QStringLiteral("les lots")),
      m_unsaved([this] { return save(); }, [this] { discardChanges(); }) {
    connect(&m_boxStatus, &BoxStatus::repaired, this,
            [this] { guarded("PrizeEditorPageState::repaired", [this] { loadPrizesFromBox(); }); });
    connect(&m_boxStatus, &BoxStatus::notice, this, &PrizeEditorPageState::notice);
    connect(&m_exchange, &ExchangeRun::notice, this, &PrizeEditorPageState::notice);
    connect(&m_unsaved, &UnsavedChangesGuard::hasChangesChanged, this, &PrizeEditorPageState::formChanged);
    guarded("PrizeEditorPageState::loadPrizesFromBox", [this] { loadPrizesFromBox(); });
}

PrizeEditorPageState::~PrizeEditorPageState() { closeScreenBoxes(); }

void PrizeEditorPageState::loadPrizesFromBox() {
    m_box = m_boxStatus.open<Prize>();
    m_prizes = m_box ? m_box->values() : std::vector<Prize>();
    // A prize that went away meanwhile can be neither shown nor selected.
    if (!findPrize(m_currentId)) m_currentId.clear();
    for (const std::string& id : std::vector<std::string>(m_selection))
        if (!findPrize(id)) removeFromSelection(id);
    relist(Listing::Anew);
    loadForm();
    emit currentChanged();
}

// Every call that adds, removes or saves prizes ends here, before it returns to the
// event loop. The list is told row by row what changed, so the prize being worked on
// stays where the volunteer sees it; opening the screen lists everything anew.
void PrizeEditorPageState::relist(Listing listing) {
    m_searchKeys.clear();
    m_searchKeys.reserve(m_prizes.size());
    for (const Prize& prize : m_prizes) m_searchKeys.emplace_back(prize);
    filterPrizes(listing);
}

// The selection and the current prize stay as they are, listed or not. A new chip or
// search lists everything anew.
void PrizeEditorPageState::filterPrizes(Listing listing) {
    const QStringList words = searchWords(m_searchText);
    std::vector<std::size_t> rows;
    // The keys, not the prizes: an import appends prizes before it lists them again.
    for (std::size_t i = 0; i < m_searchKeys.size(); ++i)
        if (prizeIsListed(m_searchKeys[i], m_selectedFilter, words)) rows.push_back(i);
    sortByLotNumber(rows, m_prizes);
    if (listing == Listing::Anew) {
        m_model.resetRows(std::move(rows));
    } else {
        m_model.updateRows(std::move(rows));
        m_model.refreshRoles({});
    }
    emit filterChanged();
    emit prizesChanged();
    emit selectionChanged();
}

void PrizeEditorPageState::setSearchText(const QString& text) {
    if (text == m_searchText) return;
    m_searchText = text;
    filterPrizes(Listing::Anew);
}

void PrizeEditorPageState::setSelectedFilter(const QString& chip) {
    if (chip == m_selectedFilter) return;
    m_selectedFilter = chip;
    filterPrizes(Listing::Anew);
}

const Prize* PrizeEditorPageState::findPrize(const std::string& id) const {
    if (id.empty()) return nullptr;
    const auto it = std::find_if(m_prizes.begin(), m_prizes.end(), [&](const Prize& p) { return p.id == id; });
    return it == m_prizes.end() ? nullptr : &*it;
}

Prize* PrizeEditorPageState::findPrize(const std::string& id) {
    return const_cast<Prize*>(std::as_const(*this).findPrize(id));
}

const Prize* PrizeEditorPageState::current() const { return findPrize(m_currentId); }

std::vector<Prize> PrizeEditorPageState::selectedPrizes() const {
    std::vector<Prize> prizes;
    for (const std::string& id : m_selection)
        if (const Prize* prize = findPrize(id)) prizes.push_back(*prize);
    return prizes;
}

int PrizeEditorPageState::currentStatus() const { return current() ? int(m_form.status) : -1; }

// Ticked whenever as many prizes are selected as listed, nothing listed included.
int PrizeEditorPageState::selectAllState() const {
    if (m_selection.size() == m_model.rows().size()) return 2;
    return m_selection.empty() ? 0 : 1;
}

QString PrizeEditorPageState::deleteSelectionLabel() const {
    return m_selection.size() >= 2 ? QStringLiteral("Supprimer les lots sélectionnés")
                                   : QStringLiteral("Supprimer le lot sélectionné");
}

int64_t PrizeEditorPageState::getNextLotNumber() const {
    std::optional<int64_t> largest;
    for (const Prize& prize : m_prizes)
        if (prize.number && (!largest || *prize.number > *largest)) largest = prize.number;
    if (!largest) return 1;
    // A number typed at the very top of the range is followed by itself, never by a wrap to negative.
    return *largest == std::numeric_limits<int64_t>::max() ? *largest : *largest + 1;
}

// ---- List and selection ----

// A prize that already is current keeps its form as typed.
void PrizeEditorPageState::setCurrent(const std::string& id) {
    if (id == m_currentId) {
        m_model.refreshMarks();
        return;
    }
    m_currentId = id;
    loadForm();
    m_model.refreshMarks();
    emit currentChanged();
}

void PrizeEditorPageState::removeFromSelection(const std::string& id) {
    if (m_selected.erase(id)) m_selection.erase(std::find(m_selection.begin(), m_selection.end(), id));
}

void PrizeEditorPageState::showPrize(int row) {
    const Prize* prize = m_model.prizeAt(row);
    if (!prize || prize->id == m_currentId) return;
    m_unsaved.whenSettled([this, id = prize->id] { setCurrent(id); });
}

void PrizeEditorPageState::togglePrize(int row) {
    const Prize* prize = m_model.prizeAt(row);
    if (!prize) return;
    const std::string id = prize->id;
    if (!m_selected.count(id)) {
        m_selected.insert(id);
        m_selection.push_back(id);
        if (m_currentId.empty()) setCurrent(id);
        m_model.refreshMarks();
        emit selectionChanged();
        return;
    }
    const auto untick = [this, id] {
        removeFromSelection(id);
        if (id == m_currentId) setCurrent(m_selection.empty() ? std::string() : m_selection.front());
        m_model.refreshMarks();
        emit selectionChanged();
    };
    // Unticking the current prize shows another one, or none.
    if (id == m_currentId) m_unsaved.whenSettled(untick);
    else untick();
}

void PrizeEditorPageState::toggleSelectAll() {
    const std::size_t listed = m_model.rows().size();
    const bool clearing = m_selection.size() == listed;
    // The prize that will be current: none after clearing, else the first listed.
    const std::string next = clearing || listed == 0 ? std::string() : m_model.prizeAt(0)->id;
    const auto selectAll = [this] {
        m_selection.clear();
        m_selected.clear();
        for (int row = 0; row < listedCount(); ++row) {
            m_selection.push_back(m_model.prizeAt(row)->id);
            m_selected.insert(m_selection.back());
        }
        setCurrent(m_selection.empty() ? std::string() : m_selection.front());
        emit selectionChanged();
    };
    const auto clearAll = [this] {
        m_selection.clear();
        m_selected.clear();
        setCurrent({});
        emit selectionChanged();
    };
    const std::function<void()> step = clearing ? std::function<void()>(clearAll) : std::function<void()>(selectAll);
    if (next == m_currentId) step();
    else m_unsaved.whenSettled(step);
}

// ---- The form ----

void PrizeEditorPageState::loadForm() {
    const Prize* prize = current();
    m_form = prize ? Form{prize->number ? QString::number(*prize->number) : QString(), qs(prize->name),
                          qs(prize->provider), decimalText(prize->purchasePrice), qs(prize->additionalInfo),
                          prize->status}
                   : Form{};
    m_priceError.clear();
    emit formChanged();
}

void PrizeEditorPageState::edit(QString& field, const QString& text) {
    if (!current() || field == text) return;
    field = text;
    m_unsaved.setHasChanges(true);
    emit formChanged();
}

void PrizeEditorPageState::setPriceText(const QString& text) {
    if (!current() || m_form.price == text) return;
    m_priceError.clear();
    edit(m_form.price, text);
}

// Like the texts, the status reaches the prize only with "Sauvegarder": until then the
// list's badge, the chips and an export all show the prize as stored.
void PrizeEditorPageState::chooseStatus(int index) {
    if (!current() || index < 0 || index >= int(std::size(kPrizeStatuses))) return;
    m_form.status = kPrizeStatuses[index];
    m_unsaved.setHasChanges(true);
    emit formChanged();
    emit currentChanged();
}

bool PrizeEditorPageState::save() {
    bool saved = false;
    guarded("PrizeEditorPageState::save", [&] {
        Prize* prize = findPrize(m_currentId);
        if (!prize || noBox()) return;
        // Nothing is taken from the form unless all of it can be: a price that is no
        // number leaves the prize as stored and the form as typed.
        const PriceReading price = readTypedAmount(m_form.price);
        if (!price.cents) {
            m_priceError = QStringLiteral("Veuillez entrer un prix valide");
            emit formChanged();
            return;
        }
        Prize edited = *prize;
        edited.number = lotNumber(m_form.number);
        edited.name = m_form.name.toStdString();
        edited.provider = m_form.provider.toStdString();
        edited.purchasePrice = toEuros(*price.cents);
        edited.additionalInfo = m_form.info.toStdString();
        edited.status = m_form.status;
        if (!writePrize(edited)) return;
        *prize = std::move(edited);
        m_unsaved.setHasChanges(false);
        relist();
        loadForm();
        emit currentChanged();
        if (price.rounded) emit notice(roundingNote(price), QStringLiteral("info"));
        saved = true;
    });
    return saved;
}

void PrizeEditorPageState::discardChanges() {
    m_unsaved.setHasChanges(false);
    loadForm();
    emit currentChanged();
}

// ---- New prize ----

void PrizeEditorPageState::createPrize() {
    if (noBox()) return;
    m_unsaved.whenSettled([this] {
        Prize prize(std::nullopt, "Nouveau lot", "", 0.0, "", PrizeStatus::pending, getNextLotNumber());
        if (!writePrize(prize)) return;
        const std::string id = prize.id;
        m_prizes.push_back(std::move(prize));
        relist();
        // A new prize is never hidden by the chip or the search that happen to be set.
        if (m_model.rowOf(id) < 0) {
            m_searchText.clear();
            m_selectedFilter = kPrizeStatusChips.front();
            filterPrizes(Listing::Anew);
        }
        setCurrent(id);
        emit prizeCreated(m_model.rowOf(id));
    });
}

// ---- Box writes ----

bool PrizeEditorPageState::noBox() {
    if (m_box && m_box->isOpen()) return false;
    emit notice(QStringLiteral("Erreur : la boîte des lots n'est pas ouverte, rien n'a été enregistré"),
                QStringLiteral("error"));
    return true;
}

bool PrizeEditorPageState::writePrize(const Prize& prize) {
    try {
        if (!m_box) throw std::runtime_error("la boîte des lots n'est pas ouverte");
        m_box->put(prize.id, prize);
        return true;
    } catch (const std::exception& error) {
        reportUncaughtError(QString::fromUtf8(error.what()), QStringLiteral("PrizeEditorPageState::writePrize"));
        emit notice(QStringLiteral("Erreur d'enregistrement du lot « %1 » : %2").arg(qs(prize.name), failureText(error)),
                    QStringLiteral("error"));
        return false;
    }
}

// ---- Exchange files and help ----

void PrizeEditorPageState::exportPrizes() {
    guarded("PrizeEditorPageState::exportPrizes", [this] { m_exchange.exportRecords(m_prizes); });
}

// A prize of the file with a stored prize's id replaces it, the one in the form
// included: unsaved changes are settled first, and the form shows what was imported.
void PrizeEditorPageState::importPrizes() {
    if (noBox()) return;
    m_unsaved.whenSettled([this] {
        guarded("PrizeEditorPageState::importPrizes", [this] {
            m_exchange.importRecords(m_box, m_prizes, [this] { relist(); }, [this] {
                m_searchText.clear();
                m_selectedFilter = QStringLiteral("Tous");
                relist(Listing::Anew);
                loadForm();
                emit currentChanged();
            });
        });
    });
}

void PrizeEditorPageState::openManual() {
    if (!openUserManual(ManualPage::Prizes))
        emit notice(QStringLiteral("Impossible d'ouvrir l'aide en ligne"), QStringLiteral("info"));
}

} // namespace numora
