/*
 * Keeps two flags per cell of the 90-cell board, drawn and turned over, and serves them to QML
 * through three roles. Rows are indexed from 0 and numbers from 1. setDrawn is the single route
 * for per-cell changes, so each dataChanged names only the roles that actually changed.
 */
#include "app/loto/draw_board_model.h"

namespace numora {

int DrawBoardModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kCells; }

QVariant DrawBoardModel::data(const QModelIndex& index, int role) const {
    // Guards against invalid or out-of-range rows; any unknown role also yields an empty QVariant.
    if (!index.isValid() || index.row() < 0 || index.row() >= kCells) return {};
    const int number = index.row() + 1;
    switch (role) {
    case NumberRole: return number;
    case DrawnRole: return isDrawn(number);
    case FlippedRole: return isFlipped(number);
    default: return {};
    }
}

QHash<int, QByteArray> DrawBoardModel::roleNames() const {
    return {{NumberRole, "number"}, {DrawnRole, "drawn"}, {FlippedRole, "flipped"}};
}

void DrawBoardModel::setDrawn(int number, bool drawn) {
    if (!inRange(number)) return;
    const size_t cell = size_t(number - 1);
    QList<int> roles;
    if (m_drawn[cell] != drawn) {
        m_drawn[cell] = drawn;
        roles << DrawnRole;
    }
    // Turning is one-way here: drawing turns the cell, but undrawing never unturns it. Only
    // clearAll resets it.
    if (drawn && !m_flipped[cell]) {
        m_flipped[cell] = true;
        roles << FlippedRole;
    }
    if (!roles.isEmpty()) changed(number, roles);
}

void DrawBoardModel::clearDrawn() {
    // Goes through setDrawn, so only cells that were drawn are announced.
    for (int number = 1; number <= kCells; ++number) setDrawn(number, false);
}

void DrawBoardModel::clearAll() {
    m_drawn.fill(false);
    m_flipped.fill(false);
    // One signal covers all 90 rows and both roles, rather than one signal per cell.
    emit dataChanged(index(0), index(kCells - 1), {DrawnRole, FlippedRole});
}

void DrawBoardModel::changed(int number, const QList<int>& roles) {
    const QModelIndex cell = index(number - 1);
    emit dataChanged(cell, cell, roles);
}

} // namespace numora
