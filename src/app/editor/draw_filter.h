#pragma once
// Which draws the draws editor lists: the state chip, then every word of the search in
// the title, the type or the free prize text, in lower case. A draw's number, its
// prizes by reference and its state are not searched.
#include "app/shared/search_words.h"
#include "core/game.h"

#include <QString>
#include <QStringList>

namespace numora {

inline const QStringList kDrawStateChips = {QStringLiteral("Tous"), QStringLiteral("Brouillon"), QStringLiteral("Prêt"),
                                            QStringLiteral("Démarrée"), QStringLiteral("Terminée")};

// Each word may match a different field; no word at all keeps every draw.
bool drawIsListed(const Game& draw, const QString& stateChip, const QStringList& words);

} // namespace numora
