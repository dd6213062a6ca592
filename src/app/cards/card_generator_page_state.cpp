/*
 * Keeps the card screen's state. m_cards mirrors the cards box; m_searchKeys holds one entry per
 * card at the same index; the list model shows the indices that refilter picks. The selection is
 * kept twice, as an ordered id list and as a set for lookups. Changes are written to the box first
 * and then applied in memory, and relist tells the list. Deleting writes the cash box refunds
 * before the cards go, and an import pauses in reviewImport until answerImport resumes it. QR
 * pictures are made on a worker thread, one card at a time.
 */
#include "app/cards/card_generator_page_state.h"

#include "app/shared/app_context.h"
#include "app/shared/failure_text.h"
#include "app/shared/picture_source.h"
#include "app/shared/price_text.h"
#include "app/shared/product_links.h"
#include "app/shared/uncaught_error_handler.h"
#include "app/shared/user_manual.h"
#include "core/app_log.h"
#include "core/box_store.h"
#include "core/card_state.h"
#include "core/money.h"
#include "core/preference_keys.h"
#include "core/store_words.h"
#include "print/card_qr.h"

#include <QFile>
#include <QtConcurrent>

#include <algorithm>
#include <unordered_map>

namespace numora {
namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }
// A missing text becomes an empty string.
QString qs(const std::optional<std::string>& text) { return QString::fromStdString(text.value_or("")); }

void sortByNumber(std::vector<LottoCard>& cards) {
    // Stable, so cards with equal numbers keep their relative order.
    std::stable_sort(cards.begin(), cards.end(),
                     [](const LottoCard& a, const LottoCard& b) { return a.number < b.number; });
}

void screenLog(const QString& line) { AppLog::screenLog(line.toStdString()); }

} // namespace

CardGeneratorPageState::CardGeneratorPageState(QObject* parent)
    : QObject(parent),
      m_model(
          m_cards, [this](const LottoCard& card) { return m_selected.count(card.id) > 0; },
          [this](const LottoCard& card) { return card.id == m_displayedId; }),
      m_door(std::make_unique<DoorSale>(*this)),
      m_boxStatus(kCardsBox, QStringLiteral("les cartons")) {
    // After the box is repaired, everything is reloaded from it.
    connect(&m_boxStatus, &BoxStatus::repaired, this, [this] { guarded("CardGeneratorPageState::repaired", [this] { loadCards(); }); });
    connect(&m_boxStatus, &BoxStatus::notice, this, &CardGeneratorPageState::notice);
    // The card is looked up again by id because it may have been deleted while the picture was
    // being made. An empty result marks it as failed, so ensureDisplayedQr does not retry it until
    // it is shown again.
    connect(&m_qrWatcher, &QFutureWatcher<std::vector<uint8_t>>::finished, this, [this] {
        if (LottoCard* card = findCard(m_qrCardId)) {
            const std::vector<uint8_t> png = m_qrWatcher.result();
            if (png.empty()) m_qrFailedId = card->id;
            else storeQrCode(*card, QByteArray(reinterpret_cast<const char*>(png.data()), qsizetype(png.size())));
        }
        // The operator may have moved on to another card meanwhile.
        ensureDisplayedQr();
        emit displayedChanged();
    });
    connect(&m_exchange, &ExchangeRun::notice, this, &CardGeneratorPageState::notice);
    // Ends a pending review. If refunds were written ahead for the import, catchUpCashBox puts
    // back the money of the cards that stayed after all; std::exchange also clears the flag.
    connect(&m_exchange, &ExchangeRun::finished, this, [this] {
        m_importReview.reset();
        if (!std::exchange(m_importPaidBack, false)) return;
        catchUpCashBox();
        emit salesChanged();
    });
    guarded("CardGeneratorPageState::initialize", [this] { initialize(); });
}

CardGeneratorPageState::~CardGeneratorPageState() {
    // Waits for a running QR task before the watcher and the rest of the state are destroyed.
    m_qrWatcher.waitForFinished();
    closeScreenBoxes();
}

// Without preferences the association name stays empty; a logo that cannot be read leaves the logo
// bytes empty. isReady is announced through busyChanged, which its property uses to notify.
void CardGeneratorPageState::initialize() {
    if (auto prefs = AppContext::instance().preferences)
        m_associationName = prefs->getString(prefs::kCompanyName).value_or(QString());
    loadCards();
    QFile logo(QStringLiteral(":/Numora/assets/icon/icon.png"));
    if (logo.open(QIODevice::ReadOnly)) m_logoImageBytes = logo.readAll();
    m_ready = true;
    emit busyChanged();
}

void CardGeneratorPageState::loadCards() {
    // A box that fails to open gives an empty list. The ledger is loaded only with an open box,
    // and a loaded ledger is brought up to date with the cards.
    m_box = m_boxStatus.open<LottoCard>();
    m_cards = m_box ? m_box->values() : std::vector<LottoCard>();
    sortByNumber(m_cards);
    if (m_box && m_ledger.load()) catchUpCashBox();
    relist();
    emit salesChanged();
}

// A sale, a cancelled sale or an edit changed these cards in the box: the same cards
// change here, in place, and only their lines are told.
void CardGeneratorPageState::showStoredCards(const std::vector<LottoCard>& changed) {
    // Cards are matched by id through a map; changed cards absent from m_cards are ignored. Only
    // the matching indices get new search keys, so the rest stay valid.
    std::unordered_map<std::string, const LottoCard*> byId;
    for (const LottoCard& card : changed) byId.emplace(card.id, &card);
    for (std::size_t i = 0; i < m_cards.size(); ++i) {
        const auto found = byId.find(m_cards[i].id);
        if (found == byId.end()) continue;
        m_cards[i] = *found->second;
        m_searchKeys[i] = CardSearchKeys(m_cards[i]);
    }
    // Update keeps the list's rows in place instead of resetting it.
    refilter(Listing::Update);
    emit displayedChanged();
}

// Every call that adds, removes or changes cards ends here, before it returns to the
// event loop. The list is told row by row what changed, so the card being worked on
// stays where the volunteer sees it.
void CardGeneratorPageState::relist() {
    // Rebuilds every key so m_searchKeys[i] again belongs to m_cards[i]; refilter and
    // showStoredCards index the keys by card index.
    m_searchKeys.clear();
    m_searchKeys.reserve(m_cards.size());
    for (const LottoCard& card : m_cards) m_searchKeys.emplace_back(card);
    refilter(Listing::Update);
    emit displayedChanged();
}

void CardGeneratorPageState::setSearchText(const QString& text) {
    // Returns early on the same text so the list is not reset for nothing.
    if (text == m_searchText) return;
    m_searchText = text;
    refilter(Listing::Anew);
}

void CardGeneratorPageState::setStateFilter(const QString& chip) {
    if (chip == m_stateFilter) return;
    m_stateFilter = chip;
    refilter(Listing::Anew);
}

// The selection stays as it is: cards no longer listed stay selected. A new chip or
// search lists everything anew.
void CardGeneratorPageState::refilter(Listing listing) {
    // Lower-cased once here, matching the keys, which are stored in lower case.
    const QString search = m_searchText.toLower();
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < m_cards.size(); ++i)
        if (cardIsListed(m_searchKeys[i], m_stateFilter, search)) rows.push_back(i);
    if (listing == Listing::Anew) {
        m_model.resetRows(std::move(rows));
    } else {
        m_model.updateRows(std::move(rows));
        m_model.refreshRoles({});
    }
    emit filterChanged();
    emit cardsChanged();
    emit selectionChanged();
}

// The defaults clear the text and counts when busy is turned off.
void CardGeneratorPageState::setBusy(bool busy, const QString& text, int current, int total) {
    m_busy = busy;
    m_progressText = text;
    m_progressCurrent = current;
    m_progressTotal = total;
    emit busyChanged();
}

// Tells the volunteer and returns true when the box is missing or closed; callers then return
// without changing anything.
bool CardGeneratorPageState::noBox() {
    if (m_box && m_box->isOpen()) return false;
    emit notice(QStringLiteral("Erreur : la boîte des cartons n'est pas ouverte, rien n'a été enregistré"),
                QStringLiteral("error"));
    return true;
}

// Never lets an error from the box escape: a missing box or a failed put becomes a notice naming
// the card number, and the result is false.
bool CardGeneratorPageState::writeCard(const LottoCard& card) {
    try {
        if (!m_box) throw std::runtime_error("la boîte des cartons n'est pas ouverte");
        m_box->put(card.id, card);
        return true;
    } catch (const std::exception& error) {
        reportUncaughtError(QString::fromUtf8(error.what()), QStringLiteral("CardGeneratorPageState::writeCard"));
        emit notice(QStringLiteral("Erreur d'enregistrement du carton #%1 : %2").arg(card.number).arg(failureText(error)),
                    QStringLiteral("error"));
        return false;
    }
}

const LottoCard* CardGeneratorPageState::findCard(const std::string& id) const {
    // An empty id never matches, so a cleared m_displayedId yields null. The returned pointer
    // points into m_cards and goes stale after any insertion or removal.
    if (id.empty()) return nullptr;
    const auto it = std::find_if(m_cards.begin(), m_cards.end(), [&](const LottoCard& c) { return c.id == id; });
    return it == m_cards.end() ? nullptr : &*it;
}

LottoCard* CardGeneratorPageState::findCard(const std::string& id) {
    // The non-const search reuses the const one; casting the constness back off is sound because
    // this object is non-const here.
    return const_cast<LottoCard*>(std::as_const(*this).findCard(id));
}

LottoCard* CardGeneratorPageState::displayed() { return findCard(m_displayedId); }

std::vector<LottoCard> CardGeneratorPageState::selectedCards() const {
    // Copies in selection order; selected ids with no card in memory are skipped.
    std::vector<LottoCard> cards;
    for (const std::string& id : m_selection)
        if (const LottoCard* card = findCard(id)) cards.push_back(*card);
    return cards;
}

// Ticked whenever as many cards are selected as listed, nothing listed included: the
// select-all control then empties the selection.
int CardGeneratorPageState::selectAllState() const {
    // Counts alone decide: with three cards selected and three other cards listed, the state is 2.
    if (m_selection.size() == m_model.rows().size()) return 2;
    return m_selection.empty() ? 0 : 1;
}

QString CardGeneratorPageState::webSite() const { return QString::fromUtf8(links::kWebSite); }

// ---- List and selection ----

void CardGeneratorPageState::showCard(int row) {
    const LottoCard* card = m_model.cardAt(row);
    // An out-of-range row changes nothing. Showing a card clears the failure mark, so a card whose
    // QR picture failed gets another try.
    if (!card) return;
    m_displayedId = card->id;
    m_qrFailedId.clear();
    m_model.refreshMarks();
    ensureDisplayedQr();
    emit displayedChanged();
}

void CardGeneratorPageState::toggleCard(int row) {
    const LottoCard* card = m_model.cardAt(row);
    if (!card) return;
    // The id and number are copied first because the card pointer points into storage the model
    // owns.
    const std::string id = card->id;
    const int64_t number = card->number;
    m_displayedId = id;
    m_qrFailedId.clear();
    // The set and the ordered list always change together, so when the set held the id, find
    // locates it in the list.
    if (m_selected.erase(id)) {
        m_selection.erase(std::find(m_selection.begin(), m_selection.end(), id));
        screenLog(QStringLiteral("[DEBUG] Carton #%1 retiré de la sélection. Total: %2").arg(number).arg(m_selection.size()));
    } else {
        m_selected.insert(id);
        m_selection.push_back(id);
        screenLog(QStringLiteral("[DEBUG] Carton #%1 ajouté à la sélection. Total: %2").arg(number).arg(m_selection.size()));
    }
    m_model.refreshMarks();
    ensureDisplayedQr();
    emit selectionChanged();
    emit displayedChanged();
}

void CardGeneratorPageState::toggleSelectAll() {
    const std::size_t listed = m_model.rows().size();
    // When counts match, everything is cleared, including the displayed card. Otherwise the
    // selection is replaced by exactly the listed cards, dropping unlisted ones, and the first
    // listed card is shown. With nothing listed and nothing selected, the first branch runs.
    if (m_selection.size() == listed) {
        m_selection.clear();
        m_selected.clear();
        m_displayedId.clear();
        screenLog(QStringLiteral("[DEBUG] Tous les cartons désélectionnés. Total: 0"));
    } else {
        m_selection.clear();
        m_selected.clear();
        for (int row = 0; row < int(listed); ++row) {
            const std::string& id = m_model.cardAt(row)->id;
            m_selection.push_back(id);
            m_selected.insert(id);
        }
        m_displayedId = listed == 0 ? std::string() : m_model.cardAt(0)->id;
        m_qrFailedId.clear();
        screenLog(QStringLiteral("[DEBUG] Tous les cartons sélectionnés. Total: %1").arg(m_selection.size()));
    }
    m_model.refreshMarks();
    ensureDisplayedQr();
    emit selectionChanged();
    emit displayedChanged();
}

QVariantMap CardGeneratorPageState::displayedCard() const {
    const LottoCard* shown = findCard(m_displayedId);
    // Returns an empty map when no card is displayed.
    if (!shown) return {};
    const LottoCard& card = *shown;
    QVariantList rows;
    for (const auto& row : card.numbersList) {
        QVariantList cells;
        for (int64_t n : row) cells << qlonglong(n);
        rows << QVariant(cells);
    }
    // The price goes through whole cents before being written out; a missing price shows as zero.
    const QString qr = qrPictureSource(card.qrcodeImageBytes);
    return {{"number", qlonglong(card.number)},
            {"batch", qs(card.batch)},
            {"title", qs(card.title)},
            {"state", qs(canonicalCardState(card.state))},
            {"sold", isSoldCardState(card.state)},
            {"buyer", qs(card.buyer)},
            {"phone", qs(card.phone)},
            {"email", qs(card.email)},
            {"notes", qs(card.notes)},
            {"priceText", qs(amountText(toCents(card.price.value_or(0.0))))},
            {"grid", rows},
            {"qrSource", qr}};
}

// The QR picture is made off the GUI thread the first time a card is shown; it
// reaches the box with the card's next write.
void CardGeneratorPageState::ensureDisplayedQr() {
    LottoCard* card = displayed();
    // Only one picture is made at a time; when a task is already running, the finished handler
    // calls this again and then picks up whichever card is displayed.
    if (!card || hasQrImageBytes(*card) || card->id == m_qrFailedId || m_qrWatcher.isRunning()) return;
    m_qrCardId = card->id;
    LottoCard copy = *card;
    // The worker gets a copy, so it never touches m_cards while the GUI thread changes it.
    m_qrWatcher.setFuture(QtConcurrent::run([copy]() mutable { return generateQrCodeImage(copy); }));
    // Lets the screen see qrPending turn true.
    emit displayedChanged();
}

// ---- Deletion ----

// What a deletion takes with it, said before it: the money of the sold cards, which the
// cash box pays back, and the wins of winning cards, which stay in their draws.
QString CardGeneratorPageState::deleteQuestion(bool allCards) const {
    // The count in the text is the selection size, while the summary only covers selected cards
    // still in memory.
    const std::vector<LottoCard> doomed = allCards ? m_cards : selectedCards();
    QString question = allCards ? QStringLiteral("Êtes-vous sûr de vouloir supprimer tous les cartons ?")
                                : QStringLiteral("Êtes-vous sûr de vouloir supprimer %1 carton(s) ?").arg(m_selection.size());
    const SoldSummary sold = soldSummary(doomed);
    if (sold.count > 0)
        question += QStringLiteral("\n\n%1 carton(s) vendu(s) pour %2 : leur vente sera remboursée dans la caisse.")
                        .arg(sold.count)
                        .arg(eurosQText(sold.cents));
    if (allCards)
        question += QStringLiteral("\n\nLa caisse garde toutes ses opérations (fond de caisse, ventes, remboursements, "
                                   "comptage) ; « Réinitialiser les données », dans les réglages, la vide.");
    if (const QString wins = winsOf(doomed); !wins.isEmpty())
        question += QStringLiteral("\n\n%1\nLe gain reste inscrit au tirage, et le rapport de la soirée le cite sans "
                                   "acheteur.")
                        .arg(wins);
    return question;
}

// Counts sold cards and adds their prices in cents, a missing price counting as 0; two sold cards
// at 2.50 give count 2 and 500 cents.
CardGeneratorPageState::SoldSummary CardGeneratorPageState::soldSummary(const std::vector<LottoCard>& cards) {
    SoldSummary sold;
    for (const LottoCard& card : cards)
        if (isSoldCardState(card.state)) {
            ++sold.count;
            sold.cents += toCents(card.price.value_or(0.0));
        }
    return sold;
}

// The refunds of these cards' sales, as if each were taken back now: what the cash box
// must be told before the cards leave the box, as they alone could tell it.
std::vector<CashLine> CardGeneratorPageState::refundsOfLeaving(const std::vector<LottoCard>& leaving) const {
    // Only sold cards with a sale id are cancelled, all with the same time. The other cards of
    // their sales are added so missingCashLines sees whole sales, and only the refund lines it
    // yields are kept.
    const std::string at = cashTimeNow();
    std::vector<LottoCard> taken;
    for (const LottoCard& card : leaving)
        if (card.saleId && isSoldCardState(card.state)) taken.push_back(cancelledCard(card, at));
    if (taken.empty()) return {};
    std::vector<CashLine> refunds;
    for (CashLine& line : missingCashLines(m_ledger.lines(), withTheirSales(taken), at))
        if (line.kind == CashLineKind::refund) refunds.push_back(std::move(line));
    return refunds;
}

QString CardGeneratorPageState::deleteSelectionLabel() const {
    return m_selection.size() > 1 ? QStringLiteral("Supprimer les cartons sélectionnés")
                                  : QStringLiteral("Supprimer le carton sélectionné");
}

// Touches memory only, not the box; m_searchKeys is out of step with m_cards until the next
// relist.
void CardGeneratorPageState::removeCard(const std::string& id) {
    m_cards.erase(std::remove_if(m_cards.begin(), m_cards.end(), [&](const LottoCard& c) { return c.id == id; }),
                  m_cards.end());
    if (m_selected.erase(id)) m_selection.erase(std::find(m_selection.begin(), m_selection.end(), id));
}

void CardGeneratorPageState::deleteCards(bool allCards) {
    if (noBox()) return;
    const std::vector<LottoCard> doomed = allCards ? m_cards : selectedCards();
    // If the refunds cannot be written, nothing is deleted.
    if (const std::vector<CashLine> refunds = refundsOfLeaving(doomed); !refunds.empty() && !writeLinesFirst(refunds))
        return;
    // Cleared first, so an undo brings back only this deletion.
    m_deleted.clear();
    try {
        // Each card leaves the box, then memory, and is only then kept for undo. An exception
        // stops the loop, leaving the cards already removed gone.
        for (const LottoCard& card : doomed) {
            if (m_box) m_box->remove(card.id);
            removeCard(card.id);
            m_deleted.push_back(card);
        }
    } catch (const std::exception& error) {
        reportUncaughtError(QString::fromUtf8(error.what()), QStringLiteral("CardGeneratorPageState::deleteCards"));
        emit notice(QStringLiteral("Erreur lors de la suppression : %1").arg(failureText(error)), QStringLiteral("error"));
    }
    // Cards whose refund was written ahead and that stay: their money goes back in.
    if (m_deleted.size() != doomed.size()) catchUpCashBox();
    // With nothing left selected, as after deleting every card, no card stays displayed.
    if (m_selection.empty()) m_displayedId.clear();
    relist();
    emit salesChanged();
    // Success is announced only when every card went; a partial deletion was already told by the
    // error notice.
    if (m_deleted.size() == doomed.size())
        emit deletionNotice(allCards ? QStringLiteral("Tous les cartons ont été supprimés")
                                     : QStringLiteral("%1 carton(s) supprimé(s)").arg(doomed.size()));
}

void CardGeneratorPageState::undoDelete() {
    if (noBox()) return;
    // The QR picture is made again before each write. The loop stops at the first failed write,
    // which writeCard has told.
    for (LottoCard& card : m_deleted) {
        generateAndStoreQrCodeImage(card);
        if (!writeCard(card)) break;
        m_cards.push_back(card);
    }
    m_deleted.clear();
    // Cards brought back are appended, so sorting restores number order.
    sortByNumber(m_cards);
    // Sold cards back in their sales: the money their deletion paid back comes in again.
    catchUpCashBox();
    relist();
    emit salesChanged();
    emit notice(QStringLiteral("Suppression annulée"), QStringLiteral("success"));
}

// ---- Exchange files and help ----

void CardGeneratorPageState::exportCards() {
    guarded("CardGeneratorPageState::exportCards", [this] { m_exchange.exportRecords(m_cards); });
}

void CardGeneratorPageState::importCards() {
    if (noBox()) return;
    guarded("CardGeneratorPageState::importCards", [this] {
        // ExchangeRun is handed the box, the cards and three callbacks: one relists, one sorts by
        // number and relists, and reviewImport decides whether the import waits for an answer.
        m_exchange.importRecords(
            m_box, m_cards, [this] { relist(); },
            [this] {
                sortByNumber(m_cards);
                relist();
            },
            [this](std::vector<std::pair<std::size_t, LottoCard>>& records) { return reviewImport(records); });
    });
}

namespace {

// A sold card and its copy in a file are one sale when the copy is sold to the same
// buyer at the same price: the file carries neither the payment nor its times.
bool isSameSale(const LottoCard& stored, const LottoCard& incoming) {
    // A missing buyer and an empty one count as the same; prices are compared in whole cents.
    return isSoldCardState(incoming.state) && incoming.buyer.value_or("") == stored.buyer.value_or("") &&
           toCents(incoming.price.value_or(0.0)) == toCents(stored.price.value_or(0.0));
}

void keepSale(const LottoCard& stored, LottoCard& incoming) {
    // The payment fields are copied from the stored card onto the incoming one.
    incoming.paymentMethod = stored.paymentMethod;
    incoming.saleId = stored.saleId;
    incoming.soldAt = stored.soldAt;
    incoming.cashGiven = stored.cashGiven;
    incoming.soldDuringDraw = stored.soldDuringDraw;
}

} // namespace

// Asked once the file is read, before anything is stored: the sold cards it replaces
// (their money, their wins), and, while a board is under way, when its sold cards were
// sold.
bool CardGeneratorPageState::reviewImport(std::vector<std::pair<std::size_t, LottoCard>>& records) {
    // Works on the records in place. A stored sold card whose incoming copy is the same sale keeps
    // its sale fields and is left out of both counts. A stored sold card replaced by anything else
    // is collected for refunds. For a file where card A is the same sale, card B is stored sold
    // but comes in sold to someone else, and card C comes in sold and new, the result is one
    // replaced card and soldInFile 2.
    std::unordered_map<std::string, const LottoCard*> storedById;
    for (const LottoCard& card : m_cards) storedById.emplace(card.id, &card);
    std::vector<LottoCard> replaced;
    std::size_t soldInFile = 0;
    for (auto& [place, card] : records) {
        const auto found = storedById.find(card.id);
        const LottoCard* stored = found == storedById.end() ? nullptr : found->second;
        if (stored && isSoldCardState(stored->state)) {
            // The same sale coming back (an export of this evening): it keeps what the
            // file does not carry, and pays nothing back.
            if (isSameSale(*stored, card)) {
                keepSale(*stored, card);
                continue;
            }
            replaced.push_back(*stored);
        }
        if (isSoldCardState(card.state)) ++soldInFile;
    }
    // The draw question only arises when the file brings sold cards that are not the same sales.
    const std::optional<BoardUnderWay> board = soldInFile > 0 ? boardUnderWay() : std::nullopt;
    // True lets the import go on at once; the false at the end pauses it until answerImport.
    if (replaced.empty() && !board) return true;

    QStringList parts;
    if (!replaced.empty()) {
        const SoldSummary sold = soldSummary(replaced);
        parts << QStringLiteral("Ce fichier remplace %1 carton(s) vendu(s) pour %2 : leur vente sera remboursée dans la "
                                "caisse.")
                     .arg(sold.count)
                     .arg(eurosQText(sold.cents));
        if (const QString wins = winsOf(replaced); !wins.isEmpty())
            parts << wins + QStringLiteral("\nLe gain reste inscrit au tirage.");
    }
    if (board)
        parts << QStringLiteral("Le tirage %1 est en cours. Les %2 carton(s) vendu(s) de ce fichier l'ont-ils été avant "
                                "son premier numéro ?")
                     .arg(board->drawNumber)
                     .arg(soldInFile);
    // Keeps a pointer to the records, the refunds and the board for answerImport, which writes
    // those refunds only if the import goes on.
    m_importReview = ImportReview{&records, refundsOfLeaving(replaced), board};
    emit importQuestion(parts.join(QStringLiteral("\n\n")), board.has_value(),
                        board ? soldBeforeText(*board, soldInFile) : QString(),
                        board ? soldSinceText(*board, soldInFile) : QString());
    return false;
}

void CardGeneratorPageState::answerImport(int answer) {
    guarded("CardGeneratorPageState::answerImport", [&] {
        // Ignored when no review is pending or the import no longer waits. The review is taken out
        // first, so a second answer does nothing.
        if (!m_importReview || !m_exchange.awaitingAnswer()) return;
        const ImportReview review = *std::exchange(m_importReview, std::nullopt);
        // Cancelling, or failing to write the refunds, ends the import without storing anything.
        if (answer == int(ImportAnswer::Cancel) || (!review.refunds.empty() && !writeLinesFirst(review.refunds))) {
            m_exchange.resumeImport(false);
            return;
        }
        // What the import does not store after all gets its money back in at the end.
        m_importPaidBack = !review.refunds.empty();
        // Marks every sold record as sold during the draw under way, including a record whose sale
        // fields were kept from the stored card; the other answers leave the records as they are.
        if (answer == int(ImportAnswer::SoldSince) && review.board)
            for (auto& [place, card] : *review.records)
                if (isSoldCardState(card.state)) card.soldDuringDraw = review.board->drawId;
        m_exchange.resumeImport(true);
    });
}

void CardGeneratorPageState::openManual() {
    if (!openUserManual(ManualPage::Cards))
        emit notice(QStringLiteral("Impossible d'ouvrir l'aide en ligne"), QStringLiteral("warning"));
}

} // namespace numora
