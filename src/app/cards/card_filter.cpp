/*
 * Decides whether a card passes the card screen's state chip and search text. CardSearchKeys
 * lowercases a card's searchable fields and canonicalises its state once, so that cardIsListed
 * only compares strings. A known chip requires a matching state. An empty search keeps every card
 * that passes the chip.
 */
#include "app/cards/card_filter.h"

#include "core/card_state.h"

namespace numora {
namespace {

QString lower(const std::string& text) { return QString::fromStdString(text).toLower(); }
// A missing optional field searches as empty text.
QString lower(const std::optional<std::string>& text) { return lower(text.value_or(std::string())); }

// The stored state a chip keeps; an unknown chip keeps every card.
QString chipState(const QString& chip) {
    if (chip == QLatin1String("Nouveau")) return QStringLiteral("new");
    // QStringLiteral is needed here because the label contains an accented letter.
    if (chip == QStringLiteral("Imprimé")) return QStringLiteral("printed");
    if (chip == QLatin1String("Vendu")) return QStringLiteral("sold");
    if (chip == QLatin1String("Gagnant")) return QStringLiteral("winner");
    return {};
}

} // namespace

// The card number is used as plain digits. The other fields are lowercased to match a lowercased
// search.
CardSearchKeys::CardSearchKeys(const LottoCard& card)
    : canonicalState(QString::fromStdString(canonicalCardState(card.state))),
      lowered{QString::number(card.number),
              lower(card.batch),
              lower(card.buyer),
              lower(card.phone),
              lower(card.email),
              lower(card.state)} {}

bool cardIsListed(const CardSearchKeys& keys, const QString& stateChip, const QString& loweredSearch) {
    const QString wanted = chipState(stateChip);
    if (!wanted.isEmpty() && keys.canonicalState != wanted) return false;
    if (loweredSearch.isEmpty()) return true;
    // The search is a substring match on any field. For example, "12" matches card 112 or a phone
    // number containing 12.
    for (const QString& text : keys.lowered)
        if (text.contains(loweredSearch)) return true;
    return false;
}

} // namespace numora
