/*
 * Presents the editor's draws to QML as a list model. Each row maps through positionAt to a
 * position, the Source callbacks supply the draw there with its selection, current mark and prize
 * sum, and data turns these into roles. Rows hold no draw of their own, so a row shows whatever
 * the Source returns when it is read.
 */
#include "app/editor/draw_list_model.h"

#include "core/money.h"

namespace numora {
namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// The list's badge names the four known states only.
QString badgeLabel(const std::string& state) {
    const std::string label = gameStateLabel(state);
    // gameStateLabel hands an unknown state back unchanged, and such a state shows no badge.
    return label == state ? QString() : qs(label);
}

} // namespace

QString lotsLine(const Game& draw, Cents prizeSum) {
    // Example: three named prizes summing to 4500 cents give "Lots : 3 (", then eurosText's form
    // of 4500, then ")". A draw with only a free prize text counts 0.
    if (draw.prize.empty() && draw.prizeIds.empty()) return {};
    return QStringLiteral("Lots : %1 (%2)").arg(draw.prizeIds.size()).arg(qs(eurosText(prizeSum)));
}

DrawListModel::DrawListModel(Source source, QObject* parent) : RecordListModel(parent), m_source(std::move(source)) {}

const Game* DrawListModel::drawAt(int row) const {
    const long position = positionAt(row);
    // A negative position gives nullptr here; past the end, the Source's draw callback gives it.
    return position < 0 ? nullptr : m_source.draw(std::size_t(position));
}

QVariant DrawListModel::data(const QModelIndex& index, int role) const {
    const Game* draw = drawAt(index.row());
    if (!draw) return {};
    switch (role) {
    case IdRole: return qs(draw->id);
    case NumberRole: return qlonglong(draw->number);
    case TitleRole: return qs(draw->title);
    case TypeRole: return qs(draw->type);
    case WinnerRole: return !draw->winner.empty();
    case LotsLineRole: return lotsLine(*draw, m_source.prizeSum(*draw));
    case PrizeTextRole: return qs(draw->prize);
    case StateRole: return qs(draw->state);
    case StateLabelRole: return badgeLabel(draw->state);
    case SelectedRole: return m_source.isSelected(*draw);
    case CurrentRole: return m_source.isCurrent(*draw);
    case PlayedRole: return draw->played();
    default: return {};
    }
}

QHash<int, QByteArray> DrawListModel::roleNames() const {
    return {{IdRole, "drawId"},         {NumberRole, "drawNumber"},     {TitleRole, "drawTitle"},
            {TypeRole, "drawType"},     {WinnerRole, "hasWinner"},      {LotsLineRole, "lotsLine"},
            {PrizeTextRole, "prizeText"}, {StateRole, "drawState"},     {StateLabelRole, "stateLabel"},
            {SelectedRole, "selected"}, {CurrentRole, "current"}, {PlayedRole, "played"}};
}

std::string DrawListModel::keyAt(std::size_t position) const {
    const Game* draw = m_source.draw(position);
    return draw ? draw->id : std::string();
}

} // namespace numora
