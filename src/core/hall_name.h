#pragma once
// The buyer's first name as the hall may see it (when the settings allow names on the
// hall's screen): the name is typed in one field, "Marie Dupont" as the sale form
// suggests, or "DUPONT Marie" with the surname in capitals. The surname never shows.
#include <string>
#include <string_view>

namespace numora {

// "Marie" for "Marie Dupont", "DUPONT Marie" or "Marie"; "Jean-Pierre" for
// "Jean-Pierre Morel"; "" for a name of blanks only.
std::string hallFirstName(std::string_view buyer);

} // namespace numora
