#pragma once
// Which prizes the prizes editor lists: the status chip, then every word of the search
// text, each found in the name, the provider or the additional information (different
// words may be found in different fields). The number and the price are not searched.
#include "app/shared/search_words.h"
#include "core/prize.h"

#include <QString>
#include <QStringList>

namespace numora {

inline const QStringList kPrizeStatusChips = {QStringLiteral("Tous"), QStringLiteral("Brouillon"),
                                              QStringLiteral("En attente"), QStringLiteral("Validé")};

// The prize's searchable texts, lower-cased once so each key press stays cheap.
struct PrizeSearchKeys {
    explicit PrizeSearchKeys(const Prize& prize);
    PrizeStatus status;
    QString name, provider, additionalInfo;
};

bool prizeIsListed(const PrizeSearchKeys& keys, const QString& statusChip, const QStringList& words);

} // namespace numora
