/*
 * Shows the screen's prize vector to QML as RecordListModel rows, reading each prize by reference
 * and asking the predicate for its mark on every read. keyAt gives the base class each position's
 * prize id.
 */
#include "app/editor/prize_choice_model.h"

namespace numora {

PrizeChoiceModel::PrizeChoiceModel(const std::vector<Prize>& prizes, std::function<bool(const Prize&)> isMarked,
                                   QObject* parent)
    : RecordListModel(parent), m_prizes(prizes), m_isMarked(std::move(isMarked)) {}

const Prize* PrizeChoiceModel::prizeAt(int row) const {
    // The base class maps the row to a position, and a negative or past-the-end position yields
    // null, for which data returns an empty QVariant.
    const long position = positionAt(row);
    return position >= 0 && std::size_t(position) < m_prizes.size() ? &m_prizes[std::size_t(position)] : nullptr;
}

QVariant PrizeChoiceModel::data(const QModelIndex& index, int role) const {
    const Prize* prize = prizeAt(index.row());
    if (!prize) return {};
    switch (role) {
    case IdRole: return QString::fromStdString(prize->id);
    case NameRole: return QString::fromStdString(prize->name);
    // The mark is asked of the predicate on each read, so refreshMarks only has to have the
    // MarkedRole re-read.
    case MarkedRole: return m_isMarked(*prize);
    default: return {};
    }
}

QHash<int, QByteArray> PrizeChoiceModel::roleNames() const {
    return {{IdRole, "prizeId"}, {NameRole, "prizeName"}, {MarkedRole, "marked"}};
}

std::string PrizeChoiceModel::keyAt(std::size_t position) const {
    // A position past the end gives an empty key.
    return position < m_prizes.size() ? m_prizes[position].id : std::string();
}

} // namespace numora
