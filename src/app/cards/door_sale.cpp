/*
 * Drives the door sale form. While the sale is active, refreshStock copies the screen's unsold
 * printed cards into m_unsold each time the cards change. propose and scan build a proposal from
 * that stock, and setProposal sorts it, prices it with the hall's formulas and fills in the total.
 * submit routes each Enter to propose, scan or confirm, and confirm checks the typed amounts,
 * sells through the screen and leaves a summary. Every refusal goes through refuse, and clear
 * resets the form between sales.
 */
#include "app/cards/door_sale.h"

#include "app/cards/card_generator_page_state.h"
#include "app/shared/payment_choice.h"
#include "app/shared/price_text.h"
#include "app/shared/uncaught_error_handler.h"
#include "core/card_payload.h"
#include "core/card_sale.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

namespace numora {
namespace {

QString qs(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// One card gives "1 carton", and two give "2 cartons".
QString cardsWord(std::size_t count) {
    return QStringLiteral("%1 carton%2").arg(count).arg(count > 1 ? QStringLiteral("s") : QString());
}

} // namespace

DoorSale::DoorSale(CardGeneratorPageState& screen, QObject* parent) : QObject(parent), m_screen(screen) {
    // Cards sold, put back on sale, printed, deleted or imported meanwhile: the stock follows.
    connect(&screen, &CardGeneratorPageState::cardsChanged, this, [this] {
        // The stock is only followed while the sale is active; setActive refreshes it on turning
        // on.
        if (m_active) guarded("DoorSale::refreshStock", [this] { refreshStock(); });
    });
}

void DoorSale::setActive(bool active) {
    if (active == m_active) return;
    m_active = active;
    if (m_active) refreshStock();
    // Turning on or off always drops any proposal and typed form, and resets the method to the
    // last one used at the door.
    clear();
    emit activeChanged();
}

void DoorSale::refreshStock() {
    const std::optional<BoardUnderWay> board = m_screen.boardUnderWay();
    // The board counts as changed when it appears or disappears, or when its draw id or next board
    // number moves; drawNumber is not compared.
    const bool boardChanged = board.has_value() != m_board.has_value() ||
                              (board && (board->drawId != m_board->drawId || board->nextBoardNumber != m_board->nextBoardNumber));
    m_board = board;
    if (boardChanged) emit proposalChanged();
    const std::vector<LottoCard>& cards = m_screen.cards();
    m_unsold.clear();
    for (const std::size_t position : unsoldPrintedCards(cards)) m_unsold.push_back({cards[position].number, cards[position].id});
    emit stockChanged();
    if (m_proposal.empty()) return;
    // A card proposed and sold or deleted meanwhile leaves the proposal.
    std::unordered_set<std::string> kept;
    for (const Entry& entry : m_proposal) kept.insert(entry.id);
    std::unordered_set<std::string> stillUnsold;
    for (const LottoCard& card : cards)
        if (kept.count(card.id) && isUnsoldCard(card)) stillUnsold.insert(card.id);
    // Example: if 12, 13 and 14 are proposed and 13 was sold meanwhile, 2 are still unsold against
    // 3 proposed, so the proposal becomes 12, 14 and is priced again for two cards. Equal sizes
    // mean nothing left the proposal.
    if (stillUnsold.size() == m_proposal.size()) return;
    std::vector<Entry> entries;
    for (const Entry& entry : m_proposal)
        if (stillUnsold.count(entry.id)) entries.push_back(entry);
    setProposal(std::move(entries), m_scannedSeriesCard);
}

QVariantList DoorSale::proposal() const {
    QVariantList numbers;
    for (const Entry& entry : m_proposal) numbers << qlonglong(entry.number);
    return numbers;
}

std::vector<std::string> DoorSale::proposalIds() const {
    std::vector<std::string> ids;
    for (const Entry& entry : m_proposal) ids.push_back(entry.id);
    return ids;
}

QString DoorSale::lateNote() const {
    if (!m_board) return {};
    // With no proposal the note is still worded for one card, so it shows as soon as a board is
    // under way.
    return QString::fromStdString(lateSaleText(m_board->drawNumber, m_board->nextBoardNumber, std::max<std::size_t>(1, m_proposal.size())));
}

QString DoorSale::proposalTitle() const {
    return m_proposal.empty() ? QStringLiteral("Aucun carton proposé") : cardsWord(m_proposal.size());
}

void DoorSale::setTotalText(const QString& text) {
    if (text == m_totalText) return;
    m_totalText = text;
    emit formChanged();
}

void DoorSale::setMethod(int method) {
    const std::optional<PaymentMethod> chosen = paymentMethodOfChoice(method);
    if (!chosen || *chosen == m_method) return;
    m_method = *chosen;
    emit formChanged();
}

void DoorSale::setGivenText(const QString& text) {
    if (text == m_givenText) return;
    m_givenText = text;
    emit formChanged();
}

void DoorSale::setBuyerText(const QString& text) {
    if (text == m_buyerText) return;
    m_buyerText = text;
    emit formChanged();
}

CashChange DoorSale::change() const {
    // Change is only worked out for cash; any other method gives an empty CashChange.
    return m_method == PaymentMethod::cash ? cashChange(m_totalText, m_givenText) : CashChange{};
}

QString DoorSale::roundingNote() const { return numora::roundingNote(readTypedAmount(m_totalText)); }

bool DoorSale::submit(const QString& text) {
    bool taken = false;
    guarded("DoorSale::submit", [&] {
        const QString entry = text.trimmed();
        // Enter on an empty field confirms the proposal, or asks for a count or a scan when there
        // is none.
        if (entry.isEmpty()) {
            taken = m_proposal.empty() ? refuse(QStringLiteral("Saisissez un nombre de cartons ou scannez un carton."))
                                       : confirm();
            return;
        }
        const CheckerInput input = classifyCheckerInput(entry.toStdString());
        switch (input.kind) {
        // With nothing to act on, taken stays false and the refusal already shown is left as it
        // was.
        case CheckerInputKind::Empty: return;
        case CheckerInputKind::Number:
            // A count larger than int holds is clamped to int's maximum, which propose then
            // refuses as more than the stock.
            taken = propose(int(std::min<int64_t>(input.number, std::numeric_limits<int>::max())));
            return;
        case CheckerInputKind::Payload: taken = scan(entry); return;
        case CheckerInputKind::Mangled:
            taken = refuse(QStringLiteral("Code illisible : vérifiez la disposition du clavier du lecteur"));
            return;
        case CheckerInputKind::Unknown:
            taken = refuse(QStringLiteral("« %1 » n'est ni un nombre de cartons ni le code d'un carton.").arg(entry));
            return;
        }
    });
    return taken;
}

bool DoorSale::propose(int count) {
    if (count < 1) return refuse(QStringLiteral("Saisissez un nombre de cartons d'au moins 1."));
    // Example: with 2 cards left, typing 5 refuses with "Il ne reste que 2 cartons imprimés non
    // vendus.".
    if (std::size_t(count) > m_unsold.size()) {
        if (m_unsold.empty()) return refuse(QStringLiteral("Il ne reste aucun carton imprimé non vendu."));
        return refuse(QStringLiteral("Il ne reste que %1 imprimé%2 non vendu%2.")
                          .arg(cardsWord(m_unsold.size()))
                          .arg(m_unsold.size() > 1 ? QStringLiteral("s") : QString()));
    }
    // A count replaces any proposal, scanned or not, and the next scan starts a new proposal
    // instead of adding to it.
    m_proposalScanned = false;
    setProposal(std::vector<Entry>(m_unsold.begin(), m_unsold.begin() + count));
    return true;
}

bool DoorSale::scan(const QString& text) {
    const std::optional<CardPayload> payload = readCardPayload(text.toStdString());
    if (!payload) return refuse(QStringLiteral("Code illisible : vérifiez la disposition du clavier du lecteur"));
    const std::vector<LottoCard>& cards = m_screen.cards();
    // The card is found by number alone, and the first card with that number is the one checked.
    const auto found = std::find_if(cards.begin(), cards.end(), [&](const LottoCard& c) { return c.number == payload->number; });
    if (found == cards.end()) return refuse(QStringLiteral("Aucun carton n°%1 n'est enregistré.").arg(payload->number));
    const PayloadMatch match = matchPayload(*payload, found->numbersList);
    // Only these two match results refuse; every other result is accepted.
    if (match == PayloadMatch::GridDiffers || match == PayloadMatch::RowsDiffer)
        return refuse(QStringLiteral("Ce code ne correspond pas au carton n°%1 enregistré (carton d'une autre soirée ?).")
                          .arg(payload->number));
    if (!isUnsoldCard(*found)) return refuse(QStringLiteral("Le carton n°%1 est déjà vendu.").arg(payload->number));

    // Scans add to a proposal only when that proposal was itself built by scans; after a count, a
    // scan starts from empty.
    std::vector<Entry> entries = m_proposalScanned ? m_proposal : std::vector<Entry>();
    const std::vector<std::size_t> series = unsoldSeriesOf(cards, std::size_t(found - cards.begin()));
    for (const std::size_t position : series) {
        const LottoCard& card = cards[position];
        const bool proposed = std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.id == card.id; });
        if (!proposed) entries.push_back({card.number, card.id});
    }
    m_proposalScanned = true;
    // The single-card offer is only made when the scan brought more than one card.
    setProposal(std::move(entries), series.size() > 1 ? found->id : std::string());
    return true;
}

void DoorSale::takeSingle() {
    const std::vector<LottoCard>& cards = m_screen.cards();
    const auto scanned = std::find_if(cards.begin(), cards.end(), [&](const LottoCard& c) { return c.id == m_scannedSeriesCard; });
    if (scanned == cards.end()) return;
    std::unordered_set<std::string> others;
    for (const LottoCard& card : cards)
        if (card.batch == scanned->batch && card.id != scanned->id) others.insert(card.id);
    std::vector<Entry> entries;
    for (const Entry& entry : m_proposal)
        if (!others.count(entry.id)) entries.push_back(entry);
    // The default empty series card withdraws the single-card offer.
    setProposal(std::move(entries));
}

void DoorSale::setProposal(std::vector<Entry> entries, std::string seriesCard) {
    // Sorting by number lists the proposal in ascending order, whichever way its cards were added.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.number < b.number; });
    m_proposal = std::move(entries);
    m_scannedSeriesCard = std::move(seriesCard);
    m_quote = quoteSale(hallFormulas(), int(m_proposal.size()));
    // Each change of proposal overwrites any total typed by hand with the quoted total.
    m_totalText = m_quote.totalText;
    setRefusal({});
    emit proposalChanged();
    emit formChanged();
}

bool DoorSale::confirm() {
    if (m_proposal.empty()) return refuse(QStringLiteral("Saisissez un nombre de cartons ou scannez un carton."));
    const PriceReading total = readTypedAmount(m_totalText);
    if (!total.cents)
        return refuse(m_totalText.trimmed().isEmpty() ? QStringLiteral("Saisissez le total de la vente.")
                                                      : QStringLiteral("Le total n'est pas un montant valide."));
    std::optional<Cents> given;
    // The given amount is only read for cash, and only when typed. If it is left blank, no change
    // line follows the sale.
    if (m_method == PaymentMethod::cash && !m_givenText.trimmed().isEmpty()) {
        given = typedCents(m_givenText);
        if (!given) return refuse(QStringLiteral("Le montant donné n'est pas un montant valide."));
        // Example: 1000 cents given against a 1500 total is refused; 2000 passes and leaves 500 to
        // give back.
        if (*given < *total.cents)
            return refuse(QStringLiteral("Le montant donné (%1) ne couvre pas le total (%2).")
                              .arg(eurosQText(*given), eurosQText(*total.cents)));
    }
    SaleTerms terms;
    const QString buyer = m_buyerText.trimmed();
    // A sale with no typed name goes under kDoorBuyer, which doorMethod later looks for in the
    // ledger.
    terms.buyer = buyer.isEmpty() ? std::string(kDoorBuyer) : buyer.toStdString();
    terms.total = *total.cents;
    terms.method = m_method;
    terms.cashGiven = given;
    // The draw screen may have moved on while the volunteer sold: the board as it stands now.
    m_board = m_screen.boardUnderWay();
    if (m_board) terms.soldDuringDraw = m_board->drawId;
    // The numbers and the count are read before the sale, so the summary does not depend on the
    // proposal afterwards.
    const QVariantList numbers = proposal();
    const std::size_t count = m_proposal.size();
    // On failure only the refusal is set here; the proposal and the form are not cleared.
    if (!m_screen.sellCards(proposalIds(), terms)) return refuse(QStringLiteral("La vente n'a pas été enregistrée."));

    QStringList shown;
    for (const QVariant& number : numbers) shown << number.toString();
    m_lastSale = QStringLiteral("Vendu : %1 (n° %2) — %3 — %4 — %5")
                     .arg(cardsWord(count), shown.join(QStringLiteral(", ")), eurosQText(terms.total),
                          qs(paymentMethodLabel(m_method)), qs(terms.buyer));
    if (m_board) m_lastSale += QStringLiteral("\n") + QString::fromStdString(lateSaleText(m_board->drawNumber, m_board->nextBoardNumber, count));
    // There is no change line when no given amount was typed.
    m_lastChange = given ? QStringLiteral("À rendre : %1").arg(eurosQText(*given - terms.total)) : QString();
    emit lastSaleChanged();
    // The summary in lastSale outlives clear; only the proposal and the form are reset.
    clear();
    return true;
}

void DoorSale::clear() {
    m_proposal.clear();
    m_proposalScanned = false;
    m_scannedSeriesCard.clear();
    m_quote = SaleQuote{};
    m_totalText.clear();
    m_givenText.clear();
    m_buyerText.clear();
    // The method goes back to the one the ledger shows for the last door sale, not to cash.
    m_method = doorMethod();
    setRefusal({});
    emit proposalChanged();
    emit formChanged();
}

bool DoorSale::refuse(const QString& reason) {
    setRefusal(reason);
    return false;
}

void DoorSale::setRefusal(const QString& reason) {
    if (reason == m_refusal) return;
    m_refusal = reason;
    emit refusalChanged();
}

// The method of the last sale made at the door without a buyer's name: most of the
// door's sales are paid alike, so Enter takes it without a click.
PaymentMethod DoorSale::doorMethod() const {
    const CashLine* last = nullptr;
    for (const CashLine& line : m_screen.ledger().lines())
        if (line.kind == CashLineKind::sale && line.buyer == kDoorBuyer && (!last || line.at > last->at)) last = &line;
    const std::optional<PaymentMethod> method = last && last->method ? paymentMethodOfCode(*last->method) : std::nullopt;
    // No door sale, no stored method or an unknown code each fall back to cash.
    return method.value_or(PaymentMethod::cash);
}

} // namespace numora
