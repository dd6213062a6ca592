#pragma once
// The prizes the prizes editor lists, after its status chip and search, sorted by lot
// number: one row per prize, with what a list line shows. Rows are positions in the
// screen's prizes (see RecordListModel).
#include "app/shared/record_list_model.h"
#include "core/prize.h"

#include <QtQml/qqmlregistration.h>

#include <functional>
#include <vector>

namespace numora {

class PrizeListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by PrizeEditorPageState")
public:
    enum Role { NumberRole = Qt::UserRole + 1, NameRole, ProviderRole, PriceRole, StatusRole, StatusLabelRole,
                SelectedRole, CurrentRole };

    using Mark = std::function<bool(const Prize&)>;

    // `prizes` is the screen's own vector, which outlives the model.
    PrizeListModel(const std::vector<Prize>& prizes, Mark isSelected, Mark isCurrent, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The prize of a listed row, or nullptr; valid until the screen's prizes next change.
    const Prize* prizeAt(int row) const;
    // The listed row of a prize, or -1.
    int rowOf(const std::string& id) const;
    // The selection or the current prize changed: redraw the marks only.
    void refreshMarks() { refreshRoles({SelectedRole, CurrentRole}); }

protected:
    std::string keyAt(std::size_t position) const override;

private:
    const std::vector<Prize>& m_prizes;
    Mark m_isSelected;
    Mark m_isCurrent;
};

} // namespace numora
