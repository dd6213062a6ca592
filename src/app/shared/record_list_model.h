#pragma once
// The base of every screen's list model. A screen's state owns its records in a vector;
// its list model holds only positions in that vector, one per listed row, and the state
// resets the model in the same call that changes the vector. The model never keeps a
// pointer into the vector's storage, so a vector that grows while the window lays out
// (a batch yielding to the event loop, a resize meanwhile) can never leave a view
// reading freed memory; a stale position reads as an empty row, never as memory.
#include <QAbstractListModel>

#include <cstddef>
#include <vector>

namespace numora {

class RecordListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;

    // Lists these positions of the state's vector, in this order.
    void resetRows(std::vector<std::size_t> positions);
    // Position in the state's vector of a listed row; -1 when there is no such row.
    long positionAt(int row) const;
    const std::vector<std::size_t>& rows() const { return m_rows; }
    // Some roles changed for every row (a selection mark, the current record).
    void refreshRoles(const QList<int>& roles);

private:
    std::vector<std::size_t> m_rows;
};

} // namespace numora
