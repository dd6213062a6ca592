// The card screen's sale, cancelled sale and buyer edit.
#include "app/shared/app_context.h"
#include "app/cards/card_generator_page_state.h"
#include "app/shared/price_text.h"
#include "core/box_store.h"
#include "core/card_state.h"
#include "core/money.h"
#include "core/preference_keys.h"

namespace numora {
namespace {

std::optional<std::string> text(const QVariantMap& sale, const char* key) { return sale.value(key).toString().toStdString(); }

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
    return true;
}

QString CardGeneratorPageState::saleTitle() const {
    const auto n = m_selection.size();
    return QStringLiteral("Vente de %1 carton%2").arg(n).arg(n >= 2 ? QStringLiteral("s") : QString());
}

QString CardGeneratorPageState::defaultPriceText() const {
    auto prefs = AppContext::instance().preferences;
    const double price = prefs ? prefs->getDouble(prefs::kDefaultCardPrice).value_or(prefs::kDefaultCardPriceInSale) : 0.0;
    return price > 0 ? decimalText(price) : QString();
}

QVariantMap CardGeneratorPageState::validateBuyer(const QString& name, const QString& price) const {
    QVariantMap refused;
    if (name.isEmpty()) refused.insert(QStringLiteral("name"), QStringLiteral("Veuillez entrer un nom"));
    if (!price.isEmpty() && !parsePrice(price))
        refused.insert(QStringLiteral("price"), QStringLiteral("Veuillez entrer un prix valide"));
    return refused;
}

void CardGeneratorPageState::sellSelected(const QVariantMap& sale) {
    const double price = parsePrice(sale.value("price").toString()).value_or(0.0);
    for (LottoCard card : selectedCards()) {
        card.state = std::string(kCardStateSold);
        card.buyer = text(sale, "name");
        card.phone = text(sale, "phone");
        card.email = text(sale, "email");
        card.notes = text(sale, "notes");
        card.price = price;
        if (!writeCard(card)) break;
    }
    loadCards();
    cancelSaleDialog();
}

void CardGeneratorPageState::cancelSaleDialog() {
    m_selection.clear();
    m_selected.clear();
    m_model.refreshMarks();
    setBusy(false);
    emit selectionChanged();
}

void CardGeneratorPageState::cancelSale() {
    if (m_selection.empty() || noBox()) return;
    setBusy(true);
    for (LottoCard card : selectedCards()) {
        card.state = std::string(kCardStatePrinted);
        card.buyer = "";
        card.phone = "";
        card.email = "";
        if (!writeCard(card)) break;
    }
    loadCards();
    cancelSaleDialog();
}

QVariantMap CardGeneratorPageState::buyerOfDisplayedCard() const {
    const QVariantMap card = displayedCard();
    const LottoCard* shown = findCard(m_displayedId);
    const QString price = shown && shown->price ? QString::fromStdString(formatAmount(*shown->price)) : QString();
    return {{"name", card.value("buyer")}, {"phone", card.value("phone")}, {"email", card.value("email")},
            {"notes", card.value("notes")}, {"price", price}};
}

void CardGeneratorPageState::editDisplayedBuyer(const QVariantMap& sale) {
    LottoCard* card = displayed();
    if (!card || noBox()) return;
    LottoCard edited = *card;
    edited.buyer = text(sale, "name");
    edited.phone = text(sale, "phone");
    edited.email = text(sale, "email");
    edited.notes = text(sale, "notes");
    if (auto price = parsePrice(sale.value("price").toString()); !sale.value("price").toString().isEmpty() && price)
        edited.price = *price;
    if (!writeCard(edited)) return;
    *card = std::move(edited);
    relist();
}

} // namespace numora
