/*
 * Holds the theme mode and the primary colour for QML, with one changed signal behind all three
 * properties. Only the mode is stored in the preferences and restored at construction; the colour
 * lasts for the run.
 */
#include "app/theme_switcher.h"

#include "app/app_context.h"
#include "app/uncaught_error_handler.h"
#include "core/preference_keys.h"

#include <QGuiApplication>
#include <QPalette>

namespace numora {

namespace {
bool isKnownMode(const QString& mode) {
    return mode == QLatin1String("light") || mode == QLatin1String("dark") || mode == QLatin1String("system");
}
} // namespace

ThemeSwitcher::ThemeSwitcher(QObject* parent) : QObject(parent) {
    if (auto prefs = AppContext::instance().preferences)
        if (auto saved = prefs->getString(prefs::kThemeMode); saved && isKnownMode(*saved)) m_mode = *saved;
}

bool ThemeSwitcher::dark() const {
    if (m_mode == QLatin1String("system"))
        return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
    return m_mode == QLatin1String("dark");
}

void ThemeSwitcher::setMode(const QString& mode) {
    if (!isKnownMode(mode) || mode == m_mode) return;
    m_mode = mode;
    // Emitted before the preference write, so the screen switches even when storing fails; guarded
    // logs that failure.
    emit changed();
    guarded("ThemeSwitcher::setMode", [&] {
        if (auto prefs = AppContext::instance().preferences) prefs->setString(prefs::kThemeMode, mode);
    });
}

void ThemeSwitcher::setPrimary(const QColor& color) {
    // Invalid colours and the current colour are ignored, so changed fires only on a real change.
    if (!color.isValid() || color == m_primary) return;
    m_primary = color;
    emit changed();
}

} // namespace numora
