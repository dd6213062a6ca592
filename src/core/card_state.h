#pragma once
// The card sale states. The program writes "new", "printed" and "sold"; it also
// reads "winner", and the French forms stand for the same four states.
#include <string>
#include <string_view>

namespace numora {

inline constexpr std::string_view kCardStateNew = "new";
inline constexpr std::string_view kCardStatePrinted = "printed";
inline constexpr std::string_view kCardStateSold = "sold";
inline constexpr std::string_view kCardStateWinner = "winner";

// "Nouveau", "Imprimé", "Vendu", "Gagnant"; any other text unchanged.
std::string cardStateLabel(std::string_view state);

// "Nouveau" -> "new", "Imprimé" -> "printed", "Vendu" -> "sold", "Gagnant" -> "winner";
// any other text unchanged.
std::string canonicalCardState(std::string_view state);

// True for "sold" and "Vendu": only such cards take part in the winner search.
bool isSoldCardState(std::string_view state);

} // namespace numora
