/*
 * Translates card states between the stored English codes and the French labels through one
 * four-entry table, scanned in order in each direction. Text that matches neither side comes back
 * unchanged.
 */
#include "core/card_state.h"

#include <array>
#include <utility>

namespace numora {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kStates{{
    {kCardStateNew, "Nouveau"},
    {kCardStatePrinted, "Imprimé"},
    {kCardStateSold, "Vendu"},
    {kCardStateWinner, "Gagnant"},
}};

} // namespace

std::string cardStateLabel(std::string_view state) {
    for (const auto& [code, label] : kStates)
        if (state == code) return std::string(label);
    return std::string(state);
}

std::string canonicalCardState(std::string_view state) {
    for (const auto& [code, label] : kStates)
        if (state == label) return std::string(code);
    return std::string(state);
}

// Goes through canonicalCardState, so "Vendu" counts as sold just as "sold" does.
bool isSoldCardState(std::string_view state) { return canonicalCardState(state) == kCardStateSold; }

} // namespace numora
