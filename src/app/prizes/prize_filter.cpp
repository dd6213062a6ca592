/*
 * Decides whether one prize appears in the editor's list. Each prize's texts are lower-cased once
 * into PrizeSearchKeys, then tested against the status chip and against each search word.
 */
#include "app/prizes/prize_filter.h"

#include <optional>

namespace numora {
namespace {

QString lower(const std::string& text) { return QString::fromStdString(text).toLower(); }

// The status a chip keeps; "Tous" (or anything else) keeps every prize.
std::optional<PrizeStatus> chipStatus(const QString& chip) {
    for (PrizeStatus status : kPrizeStatuses)
        if (chip == QString::fromStdString(prizeStatusLabel(status))) return status;
    return std::nullopt;
}

} // namespace

PrizeSearchKeys::PrizeSearchKeys(const Prize& prize)
    : status(prize.status), name(lower(prize.name)), provider(lower(prize.provider)),
      additionalInfo(lower(prize.additionalInfo)) {}

bool prizeIsListed(const PrizeSearchKeys& keys, const QString& statusChip, const QStringList& words) {
    // A chip that matches no status label filters nothing; otherwise the stored status must be
    // exactly the chip's status.
    if (const auto wanted = chipStatus(statusChip); wanted && keys.status != *wanted) return false;
    // Every word must occur in at least one of the three fields, and an empty word list keeps
    // every prize the chip allowed.
    for (const QString& word : words)
        if (!keys.name.contains(word) && !keys.provider.contains(word) && !keys.additionalInfo.contains(word))
            return false;
    return true;
}

} // namespace numora
