/*
 * Holds the theme mode and the Material palette the interface binds to. The constructor restores
 * the saved mode and colour from the preferences; setMode and reset save the mode again, while
 * setPrimary changes only the palette held in memory. Each call that changes something emits
 * changed.
 */
#include "app/shared/theme_switcher.h"

#include "app/shared/app_context.h"
#include "app/shared/color_preference.h"
#include "app/shared/uncaught_error_handler.h"
#include "core/preference_keys.h"

#include <QGuiApplication>
#include <QPalette>

namespace numora {

namespace {
// Only these three modes are taken from the preferences or from setMode; any other text leaves the
// mode unchanged.
bool isKnownMode(const QString& mode) {
    return mode == QLatin1String("light") || mode == QLatin1String("dark") || mode == QLatin1String("system");
}
} // namespace

ThemeSwitcher::ThemeSwitcher(QObject* parent) : QObject(parent) {
    // With no preferences service or an unknown saved mode, m_mode keeps its default.
    if (auto prefs = AppContext::instance().preferences)
        if (auto saved = prefs->getString(prefs::kThemeMode); saved && isKnownMode(*saved)) m_mode = *saved;
    // The colour chosen in the settings stays the program's colour after a restart.
    m_palette = createMaterialColor(readColorPreference(prefs::kColorTheme, kDefaultPrimary, "ThemeSwitcher").rgba());
}

bool ThemeSwitcher::dark() const {
    // A window colour with lightness below 128 (of 255) counts as dark; lightness 40 is dark, 200
    // is light.
    if (m_mode == QLatin1String("system"))
        return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
    return m_mode == QLatin1String("dark");
}

void ThemeSwitcher::setMode(const QString& mode) {
    if (!isKnownMode(mode) || mode == m_mode) return;
    m_mode = mode;
    emit changed();
    rememberMode();
}

void ThemeSwitcher::setPrimary(const QColor& color) {
    // An invalid colour, or one whose rgba equals the palette's value, changes nothing and emits
    // nothing.
    if (!color.isValid() || color.rgba() == m_palette.value) return;
    m_palette = createMaterialColor(color.rgba());
    emit changed();
}

void ThemeSwitcher::reset() {
    m_mode = QStringLiteral("light");
    m_palette = createMaterialColor(kDefaultPrimary);
    // Unlike setMode, reset emits even when the mode and colour already are the defaults.
    emit changed();
    rememberMode();
}

void ThemeSwitcher::rememberMode() {
    guarded("ThemeSwitcher::rememberMode", [&] {
        if (auto prefs = AppContext::instance().preferences) prefs->setString(prefs::kThemeMode, m_mode);
    });
}

} // namespace numora
