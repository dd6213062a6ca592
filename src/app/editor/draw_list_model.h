#pragma once
// The draws the draws editor lists, after its state chip and search: one row per draw,
// with what a list line shows. Rows are positions in the screen's draws (see
// RecordListModel); the screen says which version of a draw a row shows, so the draw
// being edited shows its unsaved edits.
#include "app/shared/record_list_model.h"
#include "core/game.h"
#include "core/money.h"

#include <QtQml/qqmlregistration.h>

#include <functional>

namespace numora {

class DrawListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by EditorPageState")
public:
    enum Role { IdRole = Qt::UserRole + 1, NumberRole, TitleRole, TypeRole, WinnerRole, LotsLineRole, PrizeTextRole,
                StateRole, StateLabelRole, SelectedRole, CurrentRole, PlayedRole };

    struct Source {
        std::function<const Game*(std::size_t position)> draw;  // nullptr past the end
        std::function<bool(const Game&)> isSelected;
        std::function<bool(const Game&)> isCurrent;
        std::function<Cents(const Game&)> prizeSum;  // purchase prices of the prizes it names
    };

    explicit DrawListModel(Source source, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The draw of a listed row, or nullptr; valid until the screen's draws next change.
    const Game* drawAt(int row) const;
    // The selection or the current draw changed: redraw the marks only.
    void refreshMarks() { refreshRoles({SelectedRole, CurrentRole}); }

protected:
    std::string keyAt(std::size_t position) const override;

private:
    Source m_source;
};

// "Lots : {count} ({sum}€)" when the draw has a free prize text or named prizes, else
// empty; the count is the number of names, the sum that of the prizes that still exist.
QString lotsLine(const Game& draw, Cents prizeSum);

} // namespace numora
