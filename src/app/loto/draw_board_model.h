#pragma once
// The 90 cells of the draw screen's board. The model owns its cells: for each number,
// whether it is drawn now and whether its cell has turned over. A turned cell stays
// turned when its number is taken back (it shows blue again) until the move to a draw
// that clears the board; only the cells that change are announced to the view.
#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <array>

namespace numora {

class DrawBoardModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by LotoPageState")
public:
    static constexpr int kCells = 90;
    enum Role { NumberRole = Qt::UserRole + 1, DrawnRole, FlippedRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    bool isDrawn(int number) const { return inRange(number) && m_drawn[size_t(number - 1)]; }
    bool isFlipped(int number) const { return inRange(number) && m_flipped[size_t(number - 1)]; }

    // Drawing a number also turns its cell over.
    void setDrawn(int number, bool drawn);
    // Every number back to blue; the turned cells stay turned.
    void clearDrawn();
    // Every cell back to blue and unturned.
    void clearAll();

private:
    static bool inRange(int number) { return number >= 1 && number <= kCells; }
    void changed(int number, const QList<int>& roles);

    std::array<bool, kCells> m_drawn{};
    std::array<bool, kCells> m_flipped{};
};

} // namespace numora
