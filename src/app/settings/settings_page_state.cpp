/*
 * Backs the settings screen: loadSettings reads every preference into members, falling back to
 * each default, and the QML reads those members through properties. Each setter updates its
 * member, emits the matching signal so the screen rereads, then writes the preference inside act,
 * which turns any exception into a notice. Logo files go through LogoLibrary: a new copy is
 * imported before any path changes, and an old copy is released only when no other entry still
 * names it. The danger zone either clears every preference and reloads, or deletes the game, card
 * and cash boxes from the store.
 */
#include "app/settings/settings_page_state.h"

#include "app/shared/app_context.h"
#include "app/shared/color_preference.h"
#include "app/settings/logo_library.h"
#include "app/shared/failure_text.h"
#include "app/shared/hall_formulas.h"
#include "app/shared/price_text.h"
#include "app/shared/uncaught_error_handler.h"
#include "app/shared/user_manual.h"
#include "core/app_log.h"
#include "core/box_store.h"
#include "core/preference_keys.h"
#include "core/price_text.h"
#include "core/store_words.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <exception>

namespace numora {
namespace {

// Every switch and checkbox of the screen: its preference and the value a missing key
// stands for. A new switch is one more line here and one in the screen.
struct SwitchSetting {
    std::string_view key;
    bool fallback;
};
// loadSettings fills m_switches from exactly these entries, and setSwitch refuses any key that is
// not listed here.
constexpr SwitchSetting kSwitches[] = {
    {prefs::kSoundEffects, prefs::kSoundEffectsDefault},
    {prefs::kVoiceCalls, prefs::kVoiceCallsDefault},
    {prefs::kShowFinancialData, prefs::kShowFinancialDataDefault},
    {prefs::kReportPersonalData, prefs::kReportPersonalDataDefault},
    {prefs::kDarkTheme, prefs::kDarkThemeDefault},
    {prefs::kUnderlinedNumbers, prefs::kUnderlinedNumbersDefault},
    {prefs::kNotifyWinners, prefs::kNotifyWinnersDefault},
    {prefs::kRandomButton, prefs::kRandomButtonDefault},
    {prefs::kCheckButton, prefs::kCheckButtonDefault},
    {prefs::kLiveBoard, prefs::kLiveBoardDefault},
    {prefs::kTraditionalCalls, prefs::kTraditionalCallsDefault},
    {prefs::kHallFirstNames, prefs::kHallFirstNamesDefault},
};

// The kind strings the screen passes to pickerStartColor and applyPickedColor; applyPickedColor
// ignores any other kind.
constexpr auto kThemeKind = "theme";
constexpr auto kDrawnNumbersKind = "drawedNumbers";
// Display time in milliseconds, the third argument of notice; the reset failures in resetBoxes use
// 8000 instead.
constexpr int kLongNotice = 4000;

// Built from the data and the size, because a string_view need not end with a terminator.
QString qs(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// Throws when the store is missing, so an action inside act stops there and becomes an error
// notice; loadSettings reads the pointer itself so that the screen still shows the defaults.
PreferencesStore& preferences() {
    const auto prefs = AppContext::instance().preferences;
    if (!prefs) throw std::runtime_error("le magasin des préférences n'est pas disponible");
    return *prefs;
}

// An empty URL when the path is empty or no longer names a regular file, so the image shows
// nothing; the path itself is kept and still shown.
QUrl existingFile(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile() ? QUrl::fromLocalFile(path) : QUrl();
}

QString priceProblemText(PriceProblem problem) {
    switch (problem) {
    // An empty text clears the error under the price field.
    case PriceProblem::none: return {};
    case PriceProblem::empty: return QStringLiteral("Non enregistré : saisissez un prix, par exemple 2.50");
    case PriceProblem::comma: return QStringLiteral("Non enregistré : utilisez un point pour les décimales, par exemple 2.50");
    case PriceProblem::negative: return QStringLiteral("Non enregistré : le prix ne peut pas être négatif");
    case PriceProblem::notANumber: return QStringLiteral("Non enregistré : saisissez un nombre, par exemple 2.50");
    case PriceProblem::tooLarge: return QStringLiteral("Non enregistré : ce prix est trop grand");
    }
    // Reached only for a value outside the listed enumerators.
    return {};
}

} // namespace

// m_loaded stays false if loadSettings does not run to its end.
SettingsPageState::SettingsPageState(QObject* parent) : QObject(parent) {
    guarded("SettingsPageState::loadSettings", [this] { loadSettings(); });
}

void SettingsPageState::setThemeSwitcher(ThemeSwitcher* switcher) {
    // No signal when the pointer is unchanged, so rebinding the same switcher triggers nothing.
    if (switcher == m_themeSwitcher) return;
    m_themeSwitcher = switcher;
    emit themeSwitcherChanged();
}

void SettingsPageState::loadSettings() {
    const auto prefs = AppContext::instance().preferences;
    m_switches.clear();
    // Each switch takes its stored value, or its fallback when the key is missing; with no store,
    // every switch shows its fallback.
    for (const SwitchSetting& setting : kSwitches)
        m_switches.insert(qs(setting.key),
                          prefs ? prefs->getBool(setting.key).value_or(setting.fallback) : setting.fallback);
    m_companyName = prefs ? prefs->getString(prefs::kCompanyName).value_or(QString()) : QString();
    m_themeColor = readColorPreference(prefs::kColorTheme, prefs::kColorThemeDefault, "SettingsPageState::loadSettings");
    m_drawnNumberColor = readColorPreference(prefs::kColorDrawedNumbers, prefs::kColorDrawedNumbersDefault,
                                             "SettingsPageState::loadSettings");
    m_logoPath = prefs ? prefs->getString(prefs::kPicturePath).value_or(QString()) : QString();
    m_partners = prefs ? prefs->getStringList(prefs::kPartnersLogoPathList).value_or(QStringList()) : QStringList();
    m_price = prefs ? prefs->getDouble(prefs::kDefaultCardPrice).value_or(prefs::kDefaultCardPriceInSettings)
                    : prefs::kDefaultCardPriceInSettings;
    // The stored double is rounded to whole seconds, then clamped: a stored 7.5 reads as 8 (lround
    // rounds halves away from zero), and anything above kAutoDrawSecondsMax reads as that maximum.
    m_autoDrawSeconds = std::clamp(
        int(std::lround(prefs ? prefs->getDouble(prefs::kAutoDrawSeconds).value_or(prefs::kAutoDrawSecondsDefault)
                              : prefs::kAutoDrawSecondsDefault)),
        prefs::kAutoDrawSecondsMin, prefs::kAutoDrawSecondsMax);
    // The field text is rebuilt from the number, so text typed but never accepted is dropped on a
    // reload.
    m_priceText = QString::fromStdString(shortestDecimalText(m_price));
    // Errors and notes are cleared so that no stale message outlives a reset.
    m_priceError.clear();
    m_priceNote.clear();
    m_formulaError.clear();
    m_formulaNote.clear();
    m_loaded = true;
    // All three signals are emitted because any property may have changed.
    emit settingsChanged();
    emit priceChanged();
    emit formulasChanged();
}

QUrl SettingsPageState::logoSource() const { return existingFile(m_logoPath); }

QVariantList SettingsPageState::partnerLogos() const {
    QVariantList logos;
    for (const QString& path : m_partners)
        logos << QVariantMap{{QStringLiteral("path"), path}, {QStringLiteral("source"), existingFile(path)}};
    return logos;
}

// Catch order matters: LogoError derives from std::runtime_error, so it must come first, or a
// refused file would be logged as a failure. Its text is shown as is. Any other std::exception is
// reported with `where`, then shown with a prefix. An exception of another type is not caught.
void SettingsPageState::act(const char* where, const std::function<void()>& action) {
    try {
        action();
    } catch (const LogoError& refused) {
        emit notice(QString::fromUtf8(refused.what()), QStringLiteral("error"), kLongNotice);
    } catch (const std::exception& error) {
        reportUncaughtError(QString::fromUtf8(error.what()), QString::fromUtf8(where));
        emit notice(QStringLiteral("Erreur : %1").arg(failureText(error)), QStringLiteral("error"),
                    kLongNotice);
    }
}

// ---- Switches, name, price ----

void SettingsPageState::setSwitch(const QString& key, bool on) {
    // The key is checked against the table before anything changes; an unknown key throws
    // invalid_argument, which act reports. The member changes and is signalled before the write,
    // so the control keeps its new state even when the write then fails.
    act("SettingsPageState::setSwitch", [&] {
        const auto known = std::find_if(std::begin(kSwitches), std::end(kSwitches),
                                        [&](const SwitchSetting& setting) { return qs(setting.key) == key; });
        if (known == std::end(kSwitches)) throw std::invalid_argument("réglage inconnu : " + key.toStdString());
        m_switches.insert(key, on);
        emit settingsChanged();
        // Dark mode is applied at once only when a switcher is set.
        if (known->key == prefs::kDarkTheme && m_themeSwitcher)
            m_themeSwitcher->setMode(on ? QStringLiteral("dark") : QStringLiteral("light"));
        preferences().setBool(known->key, on);
    });
}

void SettingsPageState::setCompanyName(const QString& name) {
    // An identical name returns early, so the same text is not written again.
    if (name == m_companyName) return;
    m_companyName = name;
    emit settingsChanged();
    act("SettingsPageState::setCompanyName", [&] { preferences().setString(prefs::kCompanyName, name); });
}

void SettingsPageState::setAutoDrawSeconds(int seconds) {
    // Clamping comes before the comparison: asking for 0 when the value is already
    // kAutoDrawSecondsMin changes nothing and writes nothing.
    seconds = std::clamp(seconds, prefs::kAutoDrawSecondsMin, prefs::kAutoDrawSecondsMax);
    if (seconds == m_autoDrawSeconds) return;
    m_autoDrawSeconds = seconds;
    emit settingsChanged();
    // Stored as a double, to match the getDouble that loadSettings uses.
    act("SettingsPageState::setAutoDrawSeconds", [&] { preferences().setDouble(prefs::kAutoDrawSeconds, seconds); });
}

// The typed text is kept even when it is invalid, and the error and note are recomputed on every
// change. m_price and the preference move only when the reading yields cents, so invalid text
// leaves the last valid price in force.
void SettingsPageState::editPrice(const QString& text) {
    m_priceText = text;
    const PriceReading reading = readPrice(text.toStdString());
    m_priceError = priceProblemText(reading.problem);
    m_priceNote = numora::roundingNote(reading);
    if (reading.cents) m_price = toEuros(*reading.cents);
    emit priceChanged();
    if (reading.cents) {
        act("SettingsPageState::editPrice", [&] { preferences().setDouble(prefs::kDefaultCardPrice, m_price); });
        // The list made of the default price follows it.
        if (hallFormulasAreDefault()) emit formulasChanged();
    }
}

// ---- Price list ----

QVariantList SettingsPageState::formulas() const {
    QVariantList rows;
    // One row per formula; the noun takes an s above one card: 1 gives "1 carton", 3 gives "3
    // cartons".
    for (const PriceFormula& formula : hallFormulas())
        rows << QVariant::fromValue(FormulaRow{formula.cards,
                                               QStringLiteral("%1 carton%2").arg(formula.cards).arg(formula.cards > 1 ? "s" : ""),
                                               eurosQText(formula.price)});
    return rows;
}

bool SettingsPageState::formulasDefault() const { return hallFormulasAreDefault(); }

bool SettingsPageState::addFormula(const QString& cards, const QString& price) {
    // A comma is turned into a point before reading, so "2,5" reads as 2.5; editPrice instead
    // reports a comma as a problem. The QString is copied because replace changes it in place.
    const FormulaReading reading = readFormula(cards.toStdString(), QString(price).replace(',', '.').toStdString());
    // Set on every call, so a formula that is accepted clears the previous error.
    m_formulaError = QString::fromStdString(reading.problem);
    m_formulaNote.clear();
    if (reading.formula) {
        // The whole list is copied, changed, then written back in full.
        std::vector<PriceFormula> list = hallFormulas();
        putFormula(list, *reading.formula);
        writeFormulas(list);
        if (reading.rounded)
            m_formulaNote = QStringLiteral("Prix arrondi au centime : %1").arg(eurosQText(reading.formula->price));
    }
    // Also emitted on refusal, so the screen shows the new error.
    emit formulasChanged();
    return reading.formula.has_value();
}

void SettingsPageState::removeFormula(int cards) {
    std::vector<PriceFormula> list = hallFormulas();
    // remove_if moves the kept formulas to the front; when none match, kept equals end, and
    // nothing is written or signalled.
    const auto kept = std::remove_if(list.begin(), list.end(), [&](const PriceFormula& f) { return f.cards == cards; });
    if (kept == list.end()) return;
    list.erase(kept, list.end());
    m_formulaError.clear();
    m_formulaNote.clear();
    writeFormulas(list);
    emit formulasChanged();
}

// Once the organiser edits it, the list is the organiser's, even when emptied.
void SettingsPageState::writeFormulas(const std::vector<PriceFormula>& list) {
    // A failed write becomes a notice through act; the callers still emit formulasChanged, and the
    // screen rereads the list from hallFormulas.
    act("SettingsPageState::writeFormulas", [&] {
        QStringList entries;
        for (const std::string& entry : formulaListEntries(list)) entries << QString::fromStdString(entry);
        preferences().setStringList(prefs::kPriceFormulas, entries);
    });
}

// ---- Colours ----

QColor SettingsPageState::pickerStartColor(const QString& kind) const {
    if (kind == QLatin1String(kThemeKind)) return m_themeColor;
    if (kind == QLatin1String(kDrawnNumbersKind)) return m_drawnNumberColor;
    // Any other kind starts on the drawn-number default, not on its current colour.
    return QColor::fromRgba(prefs::kColorDrawedNumbersDefault);
}

void SettingsPageState::applyPickedColor(const QString& kind, const QColor& picked) {
    // An invalid colour is ignored.
    if (!picked.isValid()) return;
    // Round-tripping through rgba() keeps 8 bits per channel in RGB, so the member holds the same
    // colour that reading the preference would give.
    const QColor color = QColor::fromRgba(picked.rgba());  // as it will be read back
    act("SettingsPageState::applyPickedColor", [&] {
        if (kind == QLatin1String(kThemeKind)) {
            m_themeColor = color;
            emit settingsChanged();
            // The theme is applied before the write, so a write that fails still leaves the new
            // theme on screen.
            setTheme();
            writeColorPreference(prefs::kColorTheme, color);
        } else if (kind == QLatin1String(kDrawnNumbersKind)) {
            m_drawnNumberColor = color;
            emit settingsChanged();
            writeColorPreference(prefs::kColorDrawedNumbers, color);
        }
    });
}

void SettingsPageState::setTheme() {
    // Without a switcher nothing is applied; the colour waits in m_themeColor.
    if (m_themeSwitcher) m_themeSwitcher->setPrimary(m_themeColor);
}

// ---- Logos ----

QString SettingsPageState::chooseImage(const QString& title) {
    const auto picker = AppContext::instance().imagePicker;
    // Thrown inside the callers' act, so it becomes an error notice.
    if (!picker) throw std::runtime_error("Le sélecteur de fichiers n'est pas disponible");
    return picker->chooseFile(title, QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.bmp *.webp)"));
}

void SettingsPageState::pickLogo() {
    act("SettingsPageState::pickLogo", [&] {
        const QString chosen = chooseImage(QStringLiteral("Choisir un logo"));
        // An empty result ends the action with nothing changed.
        if (chosen.isEmpty()) return;
        const LogoLibrary logos = LogoLibrary::inDocuments();
        // Import comes first: if it throws, the path, the preference and the old copy are
        // untouched. If the preference write then throws, release is never reached, so the old
        // copy stays on disk.
        const QString copy = logos.importCopy(chosen);
        const QString previous = m_logoPath;
        m_logoPath = copy;
        emit settingsChanged();
        preferences().setString(prefs::kPicturePath, copy);
        // The copy it replaces is of no more use, unless a partner entry shows it too.
        logos.release(previous, m_partners);
    });
}

void SettingsPageState::deleteLogo() {
    // Returns without acting when no logo is set.
    if (m_logoPath.isEmpty()) return;
    act("SettingsPageState::deleteLogo", [&] {
        // Release comes before clearing: if deletion throws, the path stays both shown and stored.
        // A partner entry that names the same file keeps that file.
        LogoLibrary::inDocuments().release(m_logoPath, m_partners);
        m_logoPath.clear();
        emit settingsChanged();
        preferences().setString(prefs::kPicturePath, QString());
    });
}

void SettingsPageState::pickPartnerLogo() {
    act("SettingsPageState::pickPartnerLogo", [&] {
        const QString chosen = chooseImage(QStringLiteral("Ajouter un logo"));
        if (chosen.isEmpty()) return;
        // If the import throws, the list is left unchanged.
        m_partners << LogoLibrary::inDocuments().importCopy(chosen);
        emit settingsChanged();
        writePartners();
    });
}

void SettingsPageState::deletePartnerLogo(const QString& path) {
    act("SettingsPageState::deletePartnerLogo", [&] {
        const auto entry = std::find_if(m_partners.cbegin(), m_partners.cend(),
                                         [&](const QString& partner) { return LogoLibrary::samePath(partner, path); });
        // A path that no entry matches is a no-op, so a repeated click removes nothing more.
        if (entry == m_partners.cend()) return;
        QStringList remaining = m_partners;
        remaining.removeAt(entry - m_partners.cbegin());
        // The file is kept when another remaining entry or the main logo names it; a copy listed
        // twice loses one entry but stays on disk.
        LogoLibrary::inDocuments().release(path, remaining + QStringList{m_logoPath});
        m_partners = remaining;
        emit settingsChanged();
        writePartners();
    });
}

void SettingsPageState::deleteAllPartnerLogos() {
    // An empty list returns at once, so nothing is written.
    if (m_partners.isEmpty()) return;
    act("SettingsPageState::deleteAllPartnerLogos", [&] {
        // Entries go one by one, so a file that cannot be deleted keeps its entry and
        // those after it, and the list written is the one on screen.
        std::exception_ptr stopped;
        try {
            const LogoLibrary logos = LogoLibrary::inDocuments();
            while (!m_partners.isEmpty()) {
                const QStringList rest = m_partners.mid(1);
                // Each entry is checked only against the entries after it and the main logo; the
                // entries before it have already gone.
                logos.release(m_partners.first(), rest + QStringList{m_logoPath});
                m_partners = rest;
            }
        } catch (const std::exception&) {
            // The exception is captured rather than left to escape, so the signal and the write
            // below run for the list as it stands.
            stopped = std::current_exception();
        }
        emit settingsChanged();
        writePartners();
        // Rethrown so that act shows and logs it once the shorter list is saved.
        if (stopped) std::rethrow_exception(stopped);
    });
}

// Throws through preferences() when the store is missing; every caller runs it inside act.
void SettingsPageState::writePartners() { preferences().setStringList(prefs::kPartnersLogoPathList, m_partners); }

// ---- Danger zone, help ----

bool SettingsPageState::resetSettings() {
    // Stays false when act caught a failure.
    bool done = false;
    act("SettingsPageState::resetSettings", [&] {
        if (m_themeSwitcher) m_themeSwitcher->reset();
        // The logo copies stay on disk; only their paths are forgotten.
        preferences().clear();
        loadSettings();
        done = true;
    });
    return done;
}

void SettingsPageState::resetBoxes() {
    struct Data {
        std::string_view box;
        const char* what;
    };
    const Data data[] = {{kGamesBox, "les tirages"}, {kCardsBox, "les cartons"}};
    QStringList deleted, kept;
    // Returns false after logging rather than throwing, so the other box is still tried.
    const auto deleteBox = [](std::string_view box) {
        try {
            // An open box is closed first, so no handle is left on a half-deleted box.
            AppContext::instance().store().deleteBoxFromDisk(box);
            return true;
        } catch (const std::exception& error) {
            AppLog::screenLog("[" + std::string(kStoreCode) + "-003] Erreur lors de la suppression de la boîte " +
                              std::string(box) + " : " + error.what());
            return false;
        }
    };
    // Each box is tried in turn, and its noun goes to deleted or to kept: games deleted and cards
    // kept gives "les tirages ont été supprimés, mais les cartons restent".
    for (const Data& item : data) (deleteBox(item.box) ? deleted : kept) << QString::fromUtf8(item.what);
    // The cash box's lines name the cards: they go with them, and only with them, so a
    // cards box that stays keeps the money it brought in.
    if (kept.isEmpty() && !deleteBox(kCashBox)) {
        // The cash box is tried only once both other boxes are gone.
        emit notice(QStringLiteral("Les cartons et les tirages ont été supprimés, mais la caisse reste enregistrée. "
                                   "Fermez toute autre copie de Numora, puis réessayez."),
                    QStringLiteral("error"), 8000);
        return;
    }
    // Reached with kept empty only when the cash box was deleted as well.
    if (kept.isEmpty()) {
        emit notice(QStringLiteral("Les données ont été réinitialisées avec succès"), QStringLiteral("success"),
                    kLongNotice);
        return;
    }
    const QString advice = QStringLiteral("Fermez toute autre copie de Numora, puis réessayez.");
    // Chooses between nothing deleted and a partial deletion.
    const QString message =
        deleted.isEmpty()
            ? QStringLiteral("Aucune donnée n'a été supprimée : %1 restent enregistrés. %2").arg(kept.join(QStringLiteral(" et ")), advice)
            : QStringLiteral("Réinitialisation incomplète : %1 ont été supprimés, mais %2 restent enregistrés. %3")
                  .arg(deleted.join(QStringLiteral(" et ")), kept.join(QStringLiteral(" et ")), advice);
    emit notice(message, QStringLiteral("error"), 8000);
}

void SettingsPageState::launchHelp() {
    // A manual that cannot be opened only produces a notice.
    if (!openUserManual(ManualPage::Settings))
        emit notice(QStringLiteral("Impossible d'ouvrir la documentation"), QStringLiteral("error"), kLongNotice);
}

} // namespace numora
