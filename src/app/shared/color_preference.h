#pragma once
// Colours kept in the preferences as text (core/color_text.h). A text that is not
// hexadecimal, as a hand-edited file may hold, gives the fallback colour: the error
// goes to the log through the uncaught-error handler and the screen goes on.
#include <QColor>

#include <string_view>

namespace numora {

// `where` names the reader in the log line. Missing or empty text gives the fallback.
QColor readColorPreference(std::string_view key, QRgb fallback, const char* where);
// Throws std::runtime_error when the preferences file cannot be written.
void writeColorPreference(std::string_view key, const QColor& color);

} // namespace numora
