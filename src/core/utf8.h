#pragma once
// Strict UTF-8 checking for texts entering or leaving a box file, so the file
// never holds a text that another reader would reject.
#include <string_view>

namespace numora {

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view text);

} // namespace numora
