/*
 * Builds the list the progress dialog shows from a DrawSession. Free draws are dropped from the
 * programme first. The draw to highlight is chosen according to the marking mode. Each remaining
 * draw then becomes one QVariantMap in programme order. The summary flag comes from
 * everyProgrammeDrawDone, and both signals are emitted once the list is rebuilt.
 */
#include "app/loto/draw_progress.h"

#include "core/draw_programme.h"
#include "core/draw_session.h"

#include <QVariantMap>

#include <optional>
#include <vector>

namespace numora {

void DrawProgress::show(const DrawSession& session, bool marking) {
    std::vector<const Game*> programme;
    for (const Game& game : session.draws())
        if (!game.freeDraw) programme.push_back(&game);
    const Game& playing = session.current();
    // When marking, the current draw's id is treated as done in advance; otherwise, or for a free
    // draw, the id stays empty.
    const std::string marked = marking && !playing.freeDraw ? playing.id : std::string();
    std::optional<size_t> highlight;
    for (size_t i = 0; i < programme.size() && !highlight; ++i) {
        const Game& game = *programme[i];
        // Example with A done, B playing, C: marking skips A (done) and B (marked) and highlights
        // C at index 2; otherwise B at index 1. No match leaves the highlight at -1.
        if (marking ? !game.done && game.id != marked : game.id == playing.id) highlight = i;
    }
    m_marking = marking;
    // The marked id is passed along so the summary reflects the draw being played.
    m_summary = everyProgrammeDrawDone(session.draws(), marked);
    m_highlight = highlight ? int(*highlight) : -1;
    m_entries.clear();
    for (size_t i = 0; i < programme.size(); ++i) {
        const Game& game = *programme[i];
        m_entries << QVariantMap{{QStringLiteral("number"), qlonglong(game.number)},
                                 {QStringLiteral("type"), QString::fromStdString(game.playedType())},
                                 {QStringLiteral("prize"), QString::fromStdString(game.prize)},
                                 {QStringLiteral("winner"), QString::fromStdString(game.winner)},
                                 {QStringLiteral("done"), game.done || game.id == marked},
                                 {QStringLiteral("resetGame"), game.resetGame},
                                 {QStringLiteral("resetLabel"), QString::fromStdString(resetGameLabel(game.resetGame))},
                                 {QStringLiteral("highlighted"), highlight && *highlight == i}};
    }
    emit changed();
    emit requested();
}

} // namespace numora
