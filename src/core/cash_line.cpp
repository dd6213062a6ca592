/*
 * Maps each kind of cash line to its stored code and French label through one table, and gives
 * every newly constructed line a fresh UUID as its id.
 */
#include "core/cash_line.h"

#include "core/uuid.h"

#include <array>
#include <utility>

namespace numora {
namespace {

struct KindWords {
    CashLineKind kind;
    std::string_view code;
    std::string_view label;
};

constexpr std::array<KindWords, 5> kKinds = {{
    {CashLineKind::openingFloat, "float", "Fond de caisse"},
    {CashLineKind::sale, "sale", "Vente"},
    {CashLineKind::refund, "refund", "Remboursement"},
    {CashLineKind::adjustment, "adjustment", "Correction de prix"},
    {CashLineKind::closingCount, "count", "Comptage de la caisse"},
}};

const KindWords& wordsOf(CashLineKind kind) {
    for (const KindWords& words : kKinds)
        if (words.kind == kind) return words;
    // A kind not found in the table falls back to the sale entry.
    return kKinds[1];
}

} // namespace

std::string_view cashLineKindCode(CashLineKind kind) { return wordsOf(kind).code; }
std::string_view cashLineKindLabel(CashLineKind kind) { return wordsOf(kind).label; }

// Matches the stored code exactly, with case counted; any other text gives nothing.
std::optional<CashLineKind> cashLineKindOfCode(std::string_view code) {
    for (const KindWords& words : kKinds)
        if (words.code == code) return words.kind;
    return std::nullopt;
}

// A fresh id is drawn at each construction, so copying a line keeps its id while building a new
// one gets another.
CashLine::CashLine(CashLineKind kind, std::string at, Cents amount)
    : id(newUuid()), kind(kind), at(std::move(at)), amount(amount) {}

} // namespace numora
