// The card screen's sale, cancelled sale and buyer edit, and what they write to the
// cash box.
#include "app/shared/app_context.h"
#include "app/cards/card_generator_page_state.h"
#include "app/shared/failure_text.h"
#include "app/shared/payment_choice.h"
#include "app/shared/price_text.h"
#include "app/shared/uncaught_error_handler.h"
#include "core/app_log.h"
#include "core/box_store.h"
#include "core/card_state.h"
#include "core/game_winners.h"
#include "core/late_sale.h"
#include "core/money.h"
#include "core/store_words.h"
#include "core/uuid.h"

#include <QVariantList>

#include <algorithm>
#include <map>
#include <unordered_set>

namespace numora {
namespace {

std::string text(const QVariantMap& sale, const char* key) { return sale.value(key).toString().toStdString(); }

} // namespace

bool CardGeneratorPageState::beginSale() {
    if (noBox()) return false;
    if (m_selection.empty()) {
        emit notice(QStringLiteral("Aucun carton sélectionné pour la vente"), QStringLiteral("warning"));
        return false;
    }
    m_buyerName.clear();
    m_buyerPhone.clear();
    m_buyerEmail.clear();
    m_saleBoard = boardUnderWay();
    emit fieldsChanged();
    setBusy(true);
    // The price list may have changed in the settings since the screen opened.
    emit selectionChanged();
    return true;
}

QString CardGeneratorPageState::saleTitle() const {
    const auto n = m_selection.size();
    return QStringLiteral("Vente de %1 carton%2").arg(n).arg(n >= 2 ? QStringLiteral("s") : QString());
}

SaleQuote CardGeneratorPageState::saleQuote() const { return quoteSale(hallFormulas(), int(m_selection.size())); }

QVariantList CardGeneratorPageState::paymentOptions() const { return numora::paymentOptions(); }

QVariantMap CardGeneratorPageState::validateBuyer(const QString& name, const QString& price, bool selling) const {
    QVariantMap refused;
    if (name.isEmpty()) refused.insert(QStringLiteral("name"), QStringLiteral("Veuillez entrer un nom"));
    // A sale no formula prices and no total names is refused, as at the door: it would be
    // stored at 0 € without anyone having said so.
    if (selling && price.trimmed().isEmpty())
        refused.insert(QStringLiteral("price"), QStringLiteral("Saisissez le total de la vente."));
    else if (!price.isEmpty() && !typedCents(price))
        refused.insert(QStringLiteral("price"), QStringLiteral("Veuillez entrer un prix valide"));
    return refused;
}

QString CardGeneratorPageState::validateGiven(const QString& total, const QString& given) const {
    if (given.trimmed().isEmpty()) return {};
    const std::optional<Cents> handed = typedCents(given);
    if (!handed) return QStringLiteral("Veuillez entrer un montant valide");
    if (*handed < typedCents(total).value_or(0)) return QStringLiteral("Le montant donné ne couvre pas le total");
    return {};
}

CashChange CardGeneratorPageState::cashChange(const QString& total, const QString& given) const {
    return numora::cashChange(total, given);
}

QString CardGeneratorPageState::roundingNote(const QString& amount) const {
    return numora::roundingNote(readTypedAmount(amount));
}

void CardGeneratorPageState::sellSelected(const QVariantMap& sale) {
    const std::optional<Cents> total = typedCents(sale.value("price").toString());
    if (!total) {
        emit notice(QStringLiteral("Saisissez le total de la vente."), QStringLiteral("error"));
        cancelSaleDialog();
        return;
    }
    SaleTerms terms;
    terms.buyer = text(sale, "name");
    terms.phone = text(sale, "phone");
    terms.email = text(sale, "email");
    terms.notes = text(sale, "notes");
    terms.total = *total;
    terms.method = paymentMethodOfChoice(sale.value("method", int(PaymentChoice::Cash)).toInt());
    if (terms.method == PaymentMethod::cash) terms.cashGiven = typedCents(sale.value("given").toString());
    // Cards handed over since the board began play from the next one; the volunteer
    // catching up on cards sold before it said so.
    if (m_saleBoard && sale.value("soldSince").toBool()) terms.soldDuringDraw = m_saleBoard->drawId;
    sellCards(m_selection, std::move(terms));
    cancelSaleDialog();
}

bool CardGeneratorPageState::sellCards(const std::vector<std::string>& ids, SaleTerms terms) {
    std::vector<LottoCard> cards, resold;
    terms.saleId = newUuid();
    terms.at = cashTimeNow();
    for (const std::string& id : ids)
        if (const LottoCard* card = findCard(id)) {
            cards.push_back(*card);
            if (card->saleId && !isUnsoldCard(*card)) resold.push_back(cancelledCard(*card, terms.at));
        }
    if (cards.empty()) return false;
    // Sold again: its part of the sale before is paid back first, in a write of its own
    // before the cards leave that sale, as the cards alone could not tell it afterwards.
    std::vector<CashLine> refunds;
    if (!resold.empty()) refunds = missingCashLines(m_ledger.lines(), withTheirSales(resold), terms.at);
    return storeCards(soldCards(std::move(cards), terms), {}, std::move(refunds));
}

std::optional<BoardUnderWay> CardGeneratorPageState::boardUnderWay() const {
    try {
        return numora::boardUnderWay(AppContext::instance().store().openBox<Game>(kGamesBox)->values());
    } catch (const std::exception&) {
        return std::nullopt;  // draws that cannot be read keep no board: the draw screen says why
    }
}

QString CardGeneratorPageState::lateSaleQuestion() const {
    if (!m_saleBoard) return {};
    return m_selection.size() > 1
               ? QStringLiteral("Le tirage %1 est en cours. Quand ces cartons ont-ils été vendus ?").arg(m_saleBoard->drawNumber)
               : QStringLiteral("Le tirage %1 est en cours. Quand ce carton a-t-il été vendu ?").arg(m_saleBoard->drawNumber);
}

QString CardGeneratorPageState::soldBeforeText() const {
    return m_saleBoard ? soldBeforeText(*m_saleBoard, m_selection.size()) : QString();
}

QString CardGeneratorPageState::soldSinceText() const {
    return m_saleBoard ? soldSinceText(*m_saleBoard, m_selection.size()) : QString();
}

QString CardGeneratorPageState::soldBeforeText(const BoardUnderWay&, std::size_t cards) {
    return QStringLiteral("Avant son premier numéro : %1 dès ce tirage")
        .arg(cards > 1 ? QStringLiteral("ils jouent") : QStringLiteral("il joue"));
}

QString CardGeneratorPageState::soldSinceText(const BoardUnderWay& board, std::size_t cards) {
    return QStringLiteral("Depuis : ") + QString::fromStdString(playsFromText(board.nextBoardNumber, cards));
}

std::vector<LottoCard> CardGeneratorPageState::withTheirSales(const std::vector<LottoCard>& changed) const {
    std::unordered_set<std::string> changedIds, sales;
    for (const LottoCard& card : changed) {
        changedIds.insert(card.id);
        if (card.saleId) sales.insert(*card.saleId);
    }
    std::vector<LottoCard> concerned = changed;
    if (!sales.empty())
        for (const LottoCard& card : m_cards)
            if (card.saleId && sales.count(*card.saleId) && !changedIds.count(card.id)) concerned.push_back(card);
    return concerned;
}

void CardGeneratorPageState::cancelSaleDialog() {
    m_selection.clear();
    m_selected.clear();
    m_model.refreshMarks();
    setBusy(false);
    emit selectionChanged();
}

namespace {

// "3 « Quine »": the draw's number, then its title.
QString drawName(const Game& draw) {
    const QString number = QString::number(draw.number);
    return draw.title.empty() ? number : QStringLiteral("%1 « %2 »").arg(number, QString::fromStdString(draw.title));
}

// "Le carton 12 a gagné le tirage 3 « Quine »." or "… les tirages 1 « Quine » et 3 « … »."
QString wonLine(const LottoCard& card, const std::vector<const Game*>& won) {
    QStringList names;
    for (const Game* draw : won) names << drawName(*draw);
    const QString last = names.takeLast();
    const QString listed = names.isEmpty() ? QStringLiteral("le tirage %1").arg(last)
                                           : QStringLiteral("les tirages %1 et %2").arg(names.join(QStringLiteral(", ")), last);
    return QStringLiteral("Le carton %1 a gagné %2.").arg(card.number).arg(listed);
}

} // namespace

// The draws these cards won, one line per card (the first five), or empty when none
// has won: asked before any step that takes a winning card out of its sale.
QString CardGeneratorPageState::winsOf(const std::vector<LottoCard>& cards) const {
    std::vector<Game> draws;
    try {
        draws = AppContext::instance().store().openBox<Game>(kGamesBox)->values();
    } catch (const std::exception&) {
        return {};  // draws that cannot be read name no win; the draw screen says why
    }
    std::sort(draws.begin(), draws.end(), [](const Game& a, const Game& b) { return a.number < b.number; });
    constexpr int kCardsNamed = 5;
    QStringList lines;
    int more = 0;
    for (const LottoCard& card : cards) {
        if (!isSoldCardState(card.state)) continue;
        const std::vector<const Game*> won = drawsWonBy(draws, card.id, card.number);
        if (won.empty()) continue;
        if (lines.size() < kCardsNamed) lines << wonLine(card, won);
        else ++more;
    }
    if (more > 0) lines << QStringLiteral("Et %1 autre(s) carton(s) gagnant(s).").arg(more);
    return lines.join(QLatin1Char('\n'));
}

QString CardGeneratorPageState::cancelSaleQuestion() const {
    const QString wins = winsOf(selectedCards());
    if (wins.isEmpty()) return {};
    return wins + QStringLiteral("\n\nAnnuler quand même la vente ? Le gain reste inscrit au tirage, et le rapport de la "
                                 "soirée le marque « vente annulée ».");
}

QString CardGeneratorPageState::resaleQuestion() const {
    const QString wins = winsOf(selectedCards());
    if (wins.isEmpty()) return {};
    return wins + QStringLiteral("\n\nVendre quand même ? Le gain reste inscrit au tirage.");
}

void CardGeneratorPageState::cancelSale() {
    if (m_selection.empty() || noBox()) return;
    setBusy(true);
    const std::string at = cashTimeNow();
    std::vector<LottoCard> cancelled;
    std::vector<CashLine> earlierSales;
    // A card sold before the cash box was kept has no sale to pay back: it is given one,
    // as it was sold (so the buyer's name stays on the line), and then the refund.
    std::map<std::string, std::vector<LottoCard>> earlier;  // by buyer
    for (const LottoCard& card : selectedCards()) {
        if (!card.saleId && isSoldCardState(card.state)) earlier[card.buyer.value_or("")].push_back(card);
        else cancelled.push_back(cancelledCard(card, at));
    }
    for (auto& [buyer, cards] : earlier) {
        const std::string saleId = newUuid();
        for (LottoCard& card : cards) card.saleId = saleId;
        for (CashLine& line : missingCashLines(m_ledger.lines(), cards, at)) earlierSales.push_back(std::move(line));
        for (const LottoCard& card : cards) cancelled.push_back(cancelledCard(card, at));
    }
    storeCards(cancelled, std::move(earlierSales));
    cancelSaleDialog();
}

QVariantMap CardGeneratorPageState::buyerOfDisplayedCard() const {
    const QVariantMap card = displayedCard();
    const LottoCard* shown = findCard(m_displayedId);
    const QString price = shown && shown->price ? amountQText(toCents(*shown->price)) : QString();
    return {{"name", card.value("buyer")}, {"phone", card.value("phone")}, {"email", card.value("email")},
            {"notes", card.value("notes")}, {"price", price}};
}

void CardGeneratorPageState::editDisplayedBuyer(const QVariantMap& sale) {
    const LottoCard* card = displayed();
    if (!card || noBox()) return;
    LottoCard edited = *card;
    edited.buyer = text(sale, "name");
    edited.phone = text(sale, "phone");
    edited.email = text(sale, "email");
    edited.notes = text(sale, "notes");
    if (const auto price = typedCents(sale.value("price").toString())) edited.price = toEuros(*price);
    storeCards({edited});
}

// The cards first, in one append, then the lines the cash box misses for their sales
// (with `lines`, which come first): a crash in between is mended when the screen next
// opens. `ahead` goes to the cash box before the cards: what the cards will no longer
// tell once written (the refund of a sale they leave). A write that fails stores
// nothing more: the cards are put back as they were.
bool CardGeneratorPageState::storeCards(const std::vector<LottoCard>& changed, std::vector<CashLine> lines,
                                        std::vector<CashLine> ahead) {
    if (changed.empty() || noBox()) return false;
    if (!ahead.empty() && !writeLinesFirst(ahead)) return false;
    std::vector<CashLine> known = m_ledger.lines();
    std::vector<std::pair<std::string, LottoCard>> before, after;
    for (const LottoCard& card : changed) {
        if (const LottoCard* stored = findCard(card.id)) before.emplace_back(stored->id, *stored);
        after.emplace_back(card.id, card);
    }
    known.insert(known.end(), lines.begin(), lines.end());
    for (CashLine& line : missingCashLines(known, withTheirSales(changed), cashTimeNow())) lines.push_back(std::move(line));

    try {
        m_box->putAll(after);
    } catch (const std::exception& error) {
        reportUncaughtError(QString::fromUtf8(error.what()), QStringLiteral("CardGeneratorPageState::storeCards"));
        // A refund written ahead stands for cards still sold: the cash box takes their
        // money back in at once (a correction), so its lines add up again.
        if (!ahead.empty()) catchUpCashBox();
        emit notice(QStringLiteral("Erreur d'enregistrement, rien n'a été enregistré : %1").arg(failureText(error)),
                    QStringLiteral("error"));
        return false;
    }
    if (m_ledger.readable()) {
        try {
            m_ledger.add(lines);
        } catch (const std::exception& error) {
            reportUncaughtError(QString::fromUtf8(error.what()), QStringLiteral("CardGeneratorPageState::storeCards"));
            try {
                m_box->putAll(before);
            } catch (const std::exception& restore) {
                // The cards then tell the cash box what it misses at the next opening.
                AppLog::screenLog(std::string("[CAISSE-001] Cartons non remis en l'état après l'échec de la caisse : ") +
                                  restore.what());
            }
            emit notice(QStringLiteral("Erreur d'enregistrement de la caisse, rien n'a été enregistré : %1")
                            .arg(failureText(error)),
                        QStringLiteral("error"));
            return false;
        }
    } else if (!lines.empty()) {
        emit notice(QStringLiteral("Vente enregistrée sur les cartons ; la caisse ne peut pas être lue, elle la reprendra "
                                   "une fois réparée"),
                    QStringLiteral("warning"));
    }
    showStoredCards(changed);
    emit salesChanged();
    return true;
}

// What must reach the cash box before the cards change; refused, with the reason, when
// the cash box cannot take it: the cards alone could not bring it back afterwards.
bool CardGeneratorPageState::writeLinesFirst(const std::vector<CashLine>& lines) {
    try {
        m_ledger.add(lines);
        return true;
    } catch (const std::exception& error) {
        reportUncaughtError(QString::fromUtf8(error.what()), QStringLiteral("CardGeneratorPageState::writeLinesFirst"));
        emit notice(QStringLiteral("Erreur d'enregistrement de la caisse, rien n'a été enregistré : %1")
                        .arg(failureText(error)),
                    QStringLiteral("error"));
        return false;
    }
}

// Written at every opening: what a crash between the cards and the cash box left out.
void CardGeneratorPageState::catchUpCashBox() {
    if (!m_ledger.readable()) return;
    try {
        m_ledger.catchUp(m_cards);
    } catch (const std::exception& error) {
        AppLog::screenLog(std::string("[CAISSE-002] Lignes de caisse manquantes non écrites : ") + error.what());
    }
}

} // namespace numora
