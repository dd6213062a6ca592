/*
 * Filters the draws editor's list. chipState turns the chosen chip into a stored state, and
 * drawIsListed keeps a draw only when its state matches and every search word is found in its
 * lowercased title, type or prize text.
 */
#include "app/editor/draw_filter.h"

namespace numora {
namespace {

// The stored state a chip keeps; "Tous" and an unknown chip keep every draw.
std::string_view chipState(const QString& chip) {
    if (chip == QLatin1String("Brouillon")) return kGameStateDraft;
    if (chip == QStringLiteral("Prêt")) return kGameStateReady;
    if (chip == QStringLiteral("Démarrée")) return kGameStateStarted;
    if (chip == QStringLiteral("Terminée")) return kGameStateDone;
    return {};
}

} // namespace

bool drawIsListed(const Game& draw, const QString& stateChip, const QStringList& words) {
    const std::string_view wanted = chipState(stateChip);
    // An empty wanted state applies no state test.
    if (!wanted.empty() && draw.state != wanted) return false;
    if (words.isEmpty()) return true;
    const QString fields[] = {QString::fromStdString(draw.title).toLower(), QString::fromStdString(draw.type).toLower(),
                              QString::fromStdString(draw.prize).toLower()};
    for (const QString& word : words) {
        bool found = false;
        // Words are compared as given, so they must already be in lower case to match the
        // lowercased fields.
        for (const QString& field : fields) found = found || field.contains(word);
        if (!found) return false;
    }
    return true;
}

} // namespace numora
