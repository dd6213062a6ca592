#pragma once
// The cards the card screen lists, after its state filter and search: one row per card,
// with what a list line shows. The screen's state owns the cards; this model only
// points at them, so filtering 10,000 cards copies nothing.
#include "core/lotto_card.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <vector>

namespace numora {

class CardListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by CardGeneratorPageState")
public:
    enum Role { NumberRole = Qt::UserRole + 1, BatchRole, StateRole, StateLabelRole, BuyerRole, SoldRole,
                WinnerRole, SelectedRole, DisplayedRole };

    using Predicate = std::function<bool(const LottoCard&)>;

    explicit CardListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Lists the cards for which `listed` holds, in their order.
    void reset(const std::vector<LottoCard>& cards, const Predicate& listed);
    void setMarks(std::function<bool(const LottoCard&)> isSelected, std::function<bool(const LottoCard&)> isDisplayed);
    // The selection or the displayed card changed: redraw the marks only.
    void refreshMarks();
    const LottoCard* cardAt(int row) const;
    const std::vector<const LottoCard*>& listed() const { return m_rows; }

private:
    std::vector<const LottoCard*> m_rows;
    std::function<bool(const LottoCard&)> m_isSelected = [](const LottoCard&) { return false; };
    std::function<bool(const LottoCard&)> m_isDisplayed = [](const LottoCard&) { return false; };
};

} // namespace numora
