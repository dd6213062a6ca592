/*
 * Serves the rows of the prizes editor's list. Each row goes through the base model's positions
 * into the screen's prize vector, which the model holds by reference. The selected and current
 * marks come from the two callbacks the screen passes in, so the model keeps no selection state of
 * its own.
 */
#include "app/prizes/prize_list_model.h"

#include "core/money.h"

namespace numora {

PrizeListModel::PrizeListModel(const std::vector<Prize>& prizes, Mark isSelected, Mark isCurrent, QObject* parent)
    : RecordListModel(parent), m_prizes(prizes), m_isSelected(std::move(isSelected)),
      m_isCurrent(std::move(isCurrent)) {}

QVariant PrizeListModel::data(const QModelIndex& index, int role) const {
    const Prize* prize = prizeAt(index.row());
    if (!prize) return {};
    switch (role) {
    // A prize without a lot number gives an empty QVariant rather than zero, so the row can show
    // no number at all.
    case NumberRole: return prize->number ? QVariant(qlonglong(*prize->number)) : QVariant();
    case NameRole: return QString::fromStdString(prize->name);
    case ProviderRole: return QString::fromStdString(prize->provider);
    case PriceRole: return QString::fromStdString(amountText(toCents(prize->purchasePrice)));
    case StatusRole: {
        const std::string_view name = prizeStatusName(prize->status);
        return QString::fromLatin1(name.data(), qsizetype(name.size()));
    }
    case StatusLabelRole: return QString::fromStdString(prizeStatusLabel(prize->status));
    case SelectedRole: return m_isSelected(*prize);
    case CurrentRole: return m_isCurrent(*prize);
    default: return {};
    }
}

QHash<int, QByteArray> PrizeListModel::roleNames() const {
    return {{NumberRole, "lotNumber"},     {NameRole, "name"},
            {ProviderRole, "provider"},    {PriceRole, "priceText"},
            {StatusRole, "status"},        {StatusLabelRole, "statusLabel"},
            {SelectedRole, "selected"},    {CurrentRole, "current"}};
}

const Prize* PrizeListModel::prizeAt(int row) const {
    const long position = positionAt(row);
    // A negative position, or one at or past the vector's end, gives nullptr instead of reading
    // outside the prizes.
    return position >= 0 && std::size_t(position) < m_prizes.size() ? &m_prizes[std::size_t(position)] : nullptr;
}

int PrizeListModel::rowOf(const std::string& id) const {
    // Scans only the listed rows, so a stored prize hidden by the chip or the search gives -1.
    for (int row = 0; row < rowCount(); ++row)
        if (prizeAt(row)->id == id) return row;
    return -1;
}

std::string PrizeListModel::keyAt(std::size_t position) const {
    return position < m_prizes.size() ? m_prizes[position].id : std::string();
}

} // namespace numora
