/*
 * Reads and writes colour preferences as text through the shared preferences store; without a
 * bound store, reading gives the fallback and writing does nothing.
 */
#include "app/shared/color_preference.h"

#include "app/shared/app_context.h"
#include "app/shared/uncaught_error_handler.h"
#include "core/color_text.h"

namespace numora {

QColor readColorPreference(std::string_view key, QRgb fallback, const char* where) {
    const auto prefs = AppContext::instance().preferences;
    if (!prefs) return QColor::fromRgba(fallback);
    try {
        // A missing key reads as empty text; text that parses to no colour falls through to the
        // fallback without a log line.
        if (const auto argb = parseColorText(prefs->getString(key).value_or(QString()).toStdString()))
            return QColor::fromRgba(*argb);
    } catch (const std::exception& error) {
        reportUncaughtError(QString::fromUtf8(error.what()), QString::fromUtf8(where));
    }
    return QColor::fromRgba(fallback);
}

void writeColorPreference(std::string_view key, const QColor& color) {
    if (const auto prefs = AppContext::instance().preferences)
        prefs->setString(key, QString::fromStdString(colorText(color.rgba())));
}

} // namespace numora
