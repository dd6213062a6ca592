#pragma once
// Record identifiers: random version-4 UUIDs in canonical lower-case text form.
#include <string>

namespace numora {

// 36 characters, 8-4-4-4-12 lower-case hexadecimal digits with hyphens.
std::string newUuid();

} // namespace numora
