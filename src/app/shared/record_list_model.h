#pragma once
// The base of every screen's list model. A screen's state owns its records in a vector;
// its list model holds only positions in that vector, one per listed row, and the state
// hands the model the new positions in the same call that changes the vector. The model
// never keeps a pointer into the vector's storage, so a vector that grows while the
// window lays out (a batch yielding to the event loop, a resize meanwhile) can never
// leave a view reading freed memory; a stale position reads as an empty row, never as
// memory.
//
// Each row also keeps its record's key, so that new positions can be told to the view
// as what they are: rows removed, moved or inserted. The view then keeps its scroll
// position and its current row while a volunteer saves, drags, adds or deletes; only
// opening, a chip or a search lists everything anew.
#include <QAbstractListModel>

#include <cstddef>
#include <string>
#include <vector>

namespace numora {

class RecordListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;

    // Lists these positions of the state's vector, in this order, as a new list.
    void resetRows(std::vector<std::size_t> positions);
    // Lists these positions of the state's vector, which has already changed, telling
    // the view which rows went, moved or came; rows are matched by their record's key.
    // What changed inside a kept row is told separately (refreshRoles, refreshRow).
    // Falls back to a reset when keys repeat or when the change is a reshuffle of most
    // of a long list, where single moves would cost more than laying the list out again.
    void updateRows(std::vector<std::size_t> positions);
    // Position in the state's vector of a listed row; -1 when there is no such row.
    long positionAt(int row) const;
    // The listed row of a position of the state's vector, or -1.
    int rowOfPosition(std::size_t position) const;
    const std::vector<std::size_t>& rows() const { return m_rows; }
    // Some roles changed for every row (a selection mark, the current record); every
    // role when `roles` is empty.
    void refreshRoles(const QList<int>& roles);
    // The record at this position of the state's vector changed in place.
    void refreshPosition(std::size_t position);

protected:
    // The identity of the record at a position of the state's vector as it is now.
    virtual std::string keyAt(std::size_t position) const = 0;

private:
    std::vector<std::size_t> m_rows;
    std::vector<std::string> m_keys;  // one per row
};

} // namespace numora
