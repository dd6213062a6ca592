#include "app/shared/record_list_model.h"

namespace numora {

int RecordListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

void RecordListModel::resetRows(std::vector<std::size_t> positions) {
    beginResetModel();
    m_rows = std::move(positions);
    endResetModel();
}

long RecordListModel::positionAt(int row) const {
    return row >= 0 && row < int(m_rows.size()) ? long(m_rows[std::size_t(row)]) : -1;
}

void RecordListModel::refreshRoles(const QList<int>& roles) {
    if (m_rows.empty()) return;
    emit dataChanged(index(0), index(int(m_rows.size()) - 1), roles);
}

} // namespace numora
