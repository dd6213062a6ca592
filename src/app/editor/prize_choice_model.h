#pragma once
// The prizes a draw can name, one chip each, in the order of the prizes box; a chip is
// marked while the current draw names its prize. Rows are positions in the screen's
// prizes (see RecordListModel), so marking a chip redraws the marks, not 500 chips.
#include "app/shared/record_list_model.h"
#include "core/prize.h"

#include <QtQml/qqmlregistration.h>

#include <functional>
#include <vector>

namespace numora {

class PrizeChoiceModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by EditorPageState")
public:
    enum Role { IdRole = Qt::UserRole + 1, NameRole, MarkedRole };

    // `prizes` is the screen's own vector, which outlives the model.
    PrizeChoiceModel(const std::vector<Prize>& prizes, std::function<bool(const Prize&)> isMarked,
                     QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const Prize* prizeAt(int row) const;
    void refreshMarks() { refreshRoles({MarkedRole}); }

protected:
    std::string keyAt(std::size_t position) const override;

private:
    const std::vector<Prize>& m_prizes;
    std::function<bool(const Prize&)> m_isMarked;
};

} // namespace numora
