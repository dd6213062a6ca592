/*
 * Presents the screen's cards to QML as a list model. positionAt maps each row to a position in
 * the borrowed card vector, and data turns the card there into the named roles. The selected and
 * displayed marks are asked of the two callbacks at each read, so refreshMarks only has to
 * re-announce those two roles.
 */
#include "app/cards/card_list_model.h"

#include "core/card_state.h"

namespace numora {

CardListModel::CardListModel(const std::vector<LottoCard>& cards, Mark isSelected, Mark isDisplayed, QObject* parent)
    : RecordListModel(parent), m_cards(cards), m_isSelected(std::move(isSelected)),
      m_isDisplayed(std::move(isDisplayed)) {}

QVariant CardListModel::data(const QModelIndex& index, int role) const {
    // An index whose row maps to no card, because its position is negative or past the vector's
    // end, gives an empty QVariant for every role.
    const LottoCard* card = cardAt(index.row());
    if (!card) return {};
    switch (role) {
    case NumberRole: return qlonglong(card->number);
    case BatchRole: return QString::fromStdString(card->batch);
    case StateRole: return QString::fromStdString(canonicalCardState(card->state));
    case StateLabelRole: return QString::fromStdString(cardStateLabel(card->state));
    // A card without a buyer shows an empty string rather than an invalid value.
    case BuyerRole: return QString::fromStdString(card->buyer.value_or(""));
    case SoldRole: return isSoldCardState(card->state);
    case WinnerRole: return card->winner;
    case SelectedRole: return m_isSelected(*card);
    case DisplayedRole: return m_isDisplayed(*card);
    default: return {};
    }
}

QHash<int, QByteArray> CardListModel::roleNames() const {
    return {{NumberRole, "cardNumber"}, {BatchRole, "batch"},   {StateRole, "cardState"},
            {StateLabelRole, "stateLabel"}, {BuyerRole, "buyer"}, {SoldRole, "sold"},
            {WinnerRole, "winner"},     {SelectedRole, "selected"}, {DisplayedRole, "displayed"}};
}

const LottoCard* CardListModel::cardAt(int row) const {
    const long position = positionAt(row);
    return position >= 0 && std::size_t(position) < m_cards.size() ? &m_cards[std::size_t(position)] : nullptr;
}

std::string CardListModel::keyAt(std::size_t position) const {
    return position < m_cards.size() ? m_cards[position].id : std::string();
}

} // namespace numora
