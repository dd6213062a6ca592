#pragma once
// Every preference key of the program, with the value its readers assume when the key
// is missing. Screens read and write preferences only through these names.
#include <string_view>

namespace numora::prefs {

inline constexpr std::string_view kFirstLaunch = "firstLaunch";          // missing: counts as true
inline constexpr std::string_view kSoundEffects = "soundEffects";        // missing: true
inline constexpr std::string_view kNotifyWinners = "notifyWinners";      // missing: false
inline constexpr std::string_view kVoiceCalls = "voiceCalls";            // missing: false
inline constexpr std::string_view kRandomButton = "randomButton";        // missing: false
inline constexpr std::string_view kCheckButton = "checkButton";          // missing: false
inline constexpr std::string_view kDarkTheme = "darkTheme";              // missing: false
inline constexpr std::string_view kColorTheme = "colorTheme";            // missing: ff2196f3
inline constexpr std::string_view kColorDrawedNumbers = "colorDrawedNumbers"; // missing: ff4caf50
inline constexpr std::string_view kUnderlinedNumbers = "underlinedNumbers";   // missing: false
inline constexpr std::string_view kPicturePath = "picturePath";          // missing: ""
inline constexpr std::string_view kPartnersLogoPathList = "partnersLogoPathList"; // missing: empty list
inline constexpr std::string_view kCompanyName = "companyName";          // missing: ""
inline constexpr std::string_view kDefaultCardPrice = "defaultCardPrice"; // missing: 1 (settings), 0 (sale)
// The price list ("Tarifs"), as core/price_formulas.h writes it; missing: 1 card at the
// default card price, or no formula while that price is unset or 0.
inline constexpr std::string_view kPriceFormulas = "priceFormulas";
inline constexpr std::string_view kShowFinancialData = "showFinancialData"; // missing: true
// Phones and e-mails of the buyers in the evening's report; missing: false.
inline constexpr std::string_view kReportPersonalData = "reportPersonalData";
inline constexpr std::string_view kShowDonationBanner = "showDonationBanner"; // missing: true
inline constexpr std::string_view kLastDonationBannerClosed = "lastDonationBannerClosed"; // missing: none
inline constexpr std::string_view kLastUpdateVersion = "lastUpdateVersion"; // missing: none
inline constexpr std::string_view kLanguage = "language";                // missing: "fr"
// The live board on the local network, and its port; missing: off, 8090.
inline constexpr std::string_view kLiveBoard = "liveBoard";
inline constexpr std::string_view kLiveBoardPort = "liveBoardPort";
// The hall's moments: the automatic draw's seconds between numbers (4 to 60, a double
// like every number the store keeps; missing: 8), the numbers' traditional nicknames
// in the voice's calls (missing: off), the buyers' first names on the hall's screen
// (missing: off).
inline constexpr std::string_view kAutoDrawSeconds = "autoDrawSeconds";
inline constexpr std::string_view kTraditionalCalls = "traditionalCalls";
inline constexpr std::string_view kHallFirstNames = "hallFirstNames";
// The theme switcher's own entry: "light", "dark" or "system"; missing: light.
inline constexpr std::string_view kThemeMode = "themeMode";

inline constexpr bool kSoundEffectsDefault = true;
inline constexpr bool kNotifyWinnersDefault = false;
inline constexpr bool kVoiceCallsDefault = false;
inline constexpr bool kRandomButtonDefault = false;
inline constexpr bool kCheckButtonDefault = false;
inline constexpr bool kDarkThemeDefault = false;
inline constexpr unsigned kColorThemeDefault = 0xFF2196F3u;
inline constexpr unsigned kColorDrawedNumbersDefault = 0xFF4CAF50u;
inline constexpr bool kUnderlinedNumbersDefault = false;
inline constexpr bool kShowFinancialDataDefault = true;
inline constexpr bool kShowDonationBannerDefault = true;
inline constexpr bool kReportPersonalDataDefault = false;
inline constexpr bool kLiveBoardDefault = false;
inline constexpr int kLiveBoardPortDefault = 8090;
inline constexpr int kAutoDrawSecondsDefault = 8;
inline constexpr int kAutoDrawSecondsMin = 4;
inline constexpr int kAutoDrawSecondsMax = 60;
inline constexpr bool kTraditionalCallsDefault = false;
inline constexpr bool kHallFirstNamesDefault = false;
inline constexpr double kDefaultCardPriceInSettings = 1.0;
inline constexpr double kDefaultCardPriceInSale = 0.0;
inline constexpr std::string_view kLanguageDefault = "fr";

} // namespace numora::prefs
