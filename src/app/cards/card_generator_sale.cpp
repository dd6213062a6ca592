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

QVariantMap CardGeneratorPageState::validateBuyer(const QString& name, const QString& price) const {
    QVariantMap refused;
    if (name.isEmpty()) refused.insert(QStringLiteral("name"), QStringLiteral("Veuillez entrer un nom"));
    if (!price.isEmpty() && !typedCents(price))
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
    SaleTerms terms;
    terms.buyer = text(sale, "name");
    terms.phone = text(sale, "phone");
    terms.email = text(sale, "email");
    terms.notes = text(sale, "notes");
    // An empty price sells for nothing, as it always has.
    terms.total = typedCents(sale.value("price").toString()).value_or(0);
    terms.method = paymentMethodOfChoice(sale.value("method", int(PaymentChoice::Cash)).toInt());
    if (terms.method == PaymentMethod::cash) terms.cashGiven = typedCents(sale.value("given").toString());
    sellCards(m_selection, std::move(terms));
    cancelSaleDialog();
}

bool CardGeneratorPageState::sellCards(const std::vector<std::string>& ids, SaleTerms terms) {
    std::vector<LottoCard> cards, resold;
    for (const std::string& id : ids)
        if (const LottoCard* card = findCard(id)) {
            cards.push_back(*card);
            // Sold again: its part of the sale before is paid back first.
            if (card->saleId && !isUnsoldCard(*card)) resold.push_back(cancelledCard(*card));
        }
    if (cards.empty()) return false;
    terms.saleId = newUuid();
    terms.at = cashTimeNow();
    std::vector<CashLine> refunds;
    if (!resold.empty()) refunds = missingCashLines(m_ledger.lines(), withTheirSales(resold), terms.at);
    return storeCards(soldCards(std::move(cards), terms), std::move(refunds));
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

QString CardGeneratorPageState::cancelSaleQuestion() const {
    if (m_selection.empty()) return {};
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
    for (const LottoCard& card : selectedCards()) {
        if (!isSoldCardState(card.state)) continue;
        const std::vector<const Game*> won = drawsWonBy(draws, card.id, card.number);
        if (won.empty()) continue;
        if (lines.size() < kCardsNamed) lines << wonLine(card, won);
        else ++more;
    }
    if (lines.isEmpty()) return {};
    if (more > 0) lines << QStringLiteral("Et %1 autre(s) carton(s) gagnant(s).").arg(more);
    return lines.join(QLatin1Char('\n')) +
           QStringLiteral("\n\nAnnuler quand même la vente ? Le gain reste inscrit au tirage, et le rapport de la soirée "
                          "le marque « vente annulée ».");
}

void CardGeneratorPageState::cancelSale() {
    if (m_selection.empty() || noBox()) return;
    setBusy(true);
    std::vector<LottoCard> cancelled;
    std::vector<CashLine> earlierSales;
    // A card sold before the cash box was kept has no sale to pay back: it is given one,
    // as it was sold (so the buyer's name stays on the line), and then the refund.
    std::map<std::string, std::vector<LottoCard>> earlier;  // by buyer
    for (const LottoCard& card : selectedCards()) {
        if (!card.saleId && isSoldCardState(card.state)) earlier[card.buyer.value_or("")].push_back(card);
        else cancelled.push_back(cancelledCard(card));
    }
    for (auto& [buyer, cards] : earlier) {
        const std::string saleId = newUuid();
        for (LottoCard& card : cards) card.saleId = saleId;
        for (CashLine& line : missingCashLines(m_ledger.lines(), cards, cashTimeNow())) earlierSales.push_back(std::move(line));
        for (const LottoCard& card : cards) cancelled.push_back(cancelledCard(card));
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
// opens. A write that fails stores nothing: the cards are put back as they were.
bool CardGeneratorPageState::storeCards(const std::vector<LottoCard>& changed, std::vector<CashLine> lines) {
    if (changed.empty() || noBox()) return false;
    std::vector<std::pair<std::string, LottoCard>> before, after;
    for (const LottoCard& card : changed) {
        if (const LottoCard* stored = findCard(card.id)) before.emplace_back(stored->id, *stored);
        after.emplace_back(card.id, card);
    }
    std::vector<CashLine> missing;
    if (lines.empty()) {
        missing = missingCashLines(m_ledger.lines(), withTheirSales(changed), cashTimeNow());
    } else {
        std::vector<CashLine> known = m_ledger.lines();
        known.insert(known.end(), lines.begin(), lines.end());
        missing = missingCashLines(known, withTheirSales(changed), cashTimeNow());
    }
    for (CashLine& line : missing) lines.push_back(std::move(line));

    try {
        m_box->putAll(after);
    } catch (const std::exception& error) {
        reportUncaughtError(QString::fromUtf8(error.what()), QStringLiteral("CardGeneratorPageState::storeCards"));
        emit notice(QStringLiteral("Erreur d'enregistrement, rien n'a été enregistré : %1").arg(failureText(error)),
                    QStringLiteral("error"));
        return false;
    }
    if (m_ledger.isOpen()) {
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

// Written at every opening: what a crash between the cards and the cash box left out.
void CardGeneratorPageState::catchUpCashBox() {
    if (!m_ledger.isOpen()) return;
    try {
        m_ledger.catchUp(m_cards);
    } catch (const std::exception& error) {
        AppLog::screenLog(std::string("[CAISSE-002] Lignes de caisse manquantes non écrites : ") + error.what());
    }
}

} // namespace numora
