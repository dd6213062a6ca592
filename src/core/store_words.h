#pragma once
// The fixed words that name the box store in file names, messages and log codes,
// and the names of the program's boxes. Change them here and nowhere else.
#include <string_view>

namespace numora {

inline constexpr std::string_view kBoxExtension = "box";       // data file "<name>.box"
inline constexpr std::string_view kStoreName = "BoxStore";     // as messages show it
inline constexpr std::string_view kStoreCode = "BOXSTORE";     // as log codes show it

inline constexpr std::string_view kCardsBox = "numora_cards";
inline constexpr std::string_view kGamesBox = "numora_games";
inline constexpr std::string_view kPrizesBox = "numora_prizes";
inline constexpr std::string_view kIntermissionsBox = "numora_intermissions";
inline constexpr std::string_view kCashBox = "numora_caisse";

} // namespace numora
