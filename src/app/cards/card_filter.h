#pragma once
// Which cards the card screen lists: the state chip, then the search text, matched
// against the number, batch, buyer, phone, e-mail and stored state, in lower case.
#include "core/lotto_card.h"

#include <QString>
#include <QStringList>

namespace numora {

inline const QStringList kStateChips = {QStringLiteral("Tous"), QStringLiteral("Nouveau"), QStringLiteral("Imprimé"),
                                        QStringLiteral("Vendu"), QStringLiteral("Gagnant")};

// The card's searchable texts, lower-cased once so each key press stays cheap.
struct CardSearchKeys {
    explicit CardSearchKeys(const LottoCard& card);
    QString canonicalState;  // "new", "printed", "sold", "winner" or the stored text
    QStringList lowered;
};

bool cardIsListed(const CardSearchKeys& keys, const QString& stateChip, const QString& loweredSearch);

} // namespace numora
