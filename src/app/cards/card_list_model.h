#pragma once
// The cards the card screen lists, after its state filter and search: one row per card,
// with what a list line shows. Rows are positions in the screen's cards (see
// RecordListModel), so filtering 10,000 cards copies no card.
#include "app/shared/record_list_model.h"
#include "core/lotto_card.h"

#include <QtQml/qqmlregistration.h>

#include <functional>
#include <vector>

namespace numora {

class CardListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by CardGeneratorPageState")
public:
    enum Role { NumberRole = Qt::UserRole + 1, BatchRole, StateRole, StateLabelRole, BuyerRole, SoldRole,
                WinnerRole, SelectedRole, DisplayedRole };

    using Mark = std::function<bool(const LottoCard&)>;

    // `cards` is the screen's own vector, which outlives the model.
    CardListModel(const std::vector<LottoCard>& cards, Mark isSelected, Mark isDisplayed, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The card of a listed row, or nullptr; valid until the screen's cards next change.
    const LottoCard* cardAt(int row) const;
    // The selection or the displayed card changed: redraw the marks only.
    void refreshMarks() { refreshRoles({SelectedRole, DisplayedRole}); }

protected:
    std::string keyAt(std::size_t position) const override;

private:
    const std::vector<LottoCard>& m_cards;
    Mark m_isSelected;
    Mark m_isDisplayed;
};

} // namespace numora
