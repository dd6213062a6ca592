/*
 * Lists the cards that a caller-supplied predicate keeps and exposes each one's number, batch,
 * state, buyer and marks to QML through named roles. The rows are pointers into a vector owned by
 * the caller, refilled by reset. Selection and display marks come from two predicates set by
 * setMarks, which default to false. refreshMarks signals a change for just those two roles across
 * every row.
 */
#include "app/card_list_model.h"

#include "core/card_state.h"

namespace numora {

int CardListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat, so a valid parent has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant CardListModel::data(const QModelIndex& index, int role) const {
    // Out-of-range rows give a null card and therefore an empty value.
    const LottoCard* card = cardAt(index.row());
    if (!card) return {};
    switch (role) {
    case NumberRole: return qlonglong(card->number);
    case BatchRole: return QString::fromStdString(card->batch);
    // StateRole gives the canonical stored state for logic. StateLabelRole gives the text shown to
    // the user.
    case StateRole: return QString::fromStdString(canonicalCardState(card->state));
    case StateLabelRole: return QString::fromStdString(cardStateLabel(card->state));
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

void CardListModel::reset(const std::vector<LottoCard>& cards, const Predicate& listed) {
    beginResetModel();
    m_rows.clear();
    for (const LottoCard& card : cards)
        if (listed(card)) m_rows.push_back(&card);
    endResetModel();
}

void CardListModel::setMarks(std::function<bool(const LottoCard&)> isSelected,
                             std::function<bool(const LottoCard&)> isDisplayed) {
    m_isSelected = std::move(isSelected);
    m_isDisplayed = std::move(isDisplayed);
}

void CardListModel::refreshMarks() {
    if (m_rows.empty()) return;
    // One change notice covers all rows, limited to the two mark roles.
    emit dataChanged(index(0), index(int(m_rows.size()) - 1), {SelectedRole, DisplayedRole});
}

const LottoCard* CardListModel::cardAt(int row) const {
    return row >= 0 && row < int(m_rows.size()) ? m_rows[size_t(row)] : nullptr;
}

} // namespace numora
