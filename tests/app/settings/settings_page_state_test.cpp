// The settings screen's state against the real preferences, files and boxes of a
// throw-away home; only the file chooser and the URL opener are stand-ins.
#include "app/shared/app_context.h"
#include "app/settings/logo_library.h"
#include "app/shared/loto_app.h"
#include "app/settings/settings_page_state.h"
#include "app/shared/startup.h"
#include "core/app_log.h"
#include "core/box_store.h"
#include "core/cash_line.h"
#include "core/game.h"
#include "core/lotto_card.h"
#include "core/prize.h"
#include "core/preference_keys.h"
#include "core/store_words.h"
#include "support/fake_services.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace numora;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    // Preferences are cleared and both picture folders removed after startup has run, so each test
    // starts with no preference and no logo copy, with an empty folder for its own pictures.
    void SetUp() override {
        services = numora::testing::installTestServices();
        runStartup();
        prefs().clear();
        QDir(logoFolder()).removeRecursively();
        QDir(outside()).removeRecursively();
        QDir().mkpath(outside());
    }
    void TearDown() override { AppContext::instance().store().closeAll(); }

    static PreferencesStore& prefs() { return *AppContext::instance().preferences; }
    static QString documents() { return AppContext::instance().documentsDir; }
    static QString logoFolder() { return documents() + "/logos"; }
    // Where the organiser keeps pictures of their own.
    static QString outside() { return QDir::tempPath() + "/numora-settings-pictures-" + QString::number(getpid()); }
    // Lists the names of plain files in the logo folder; directories are not counted.
    static QStringList copies() { return QDir(logoFolder()).entryList(QDir::Files); }

    // A 40×20 PNG filled with one colour. The save is checked so a failed write shows up here
    // instead of as a later refusal.
    static QString picture(const QString& name, QColor color = Qt::red) {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(color);
        const QString path = outside() + "/" + name;
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
    // Sets the file the chooser returns next, then runs the picker through the member pointer. An
    // empty path stands for nothing chosen.
    QString choose(SettingsPageState& state, const QString& file, void (SettingsPageState::*pick)()) {
        services.chooser->nextFile = file;
        (state.*pick)();
        return file;
    }
    static QString lastNotice(const QSignalSpy& spy) { return spy.isEmpty() ? QString() : spy.last().at(0).toString(); }

    numora::testing::TestServices services;
};

} // namespace

TEST_F(SettingsTest, OpeningWithNoPreferenceShowsEveryDefault) {
    SettingsPageState state;
    EXPECT_TRUE(state.loaded());
    // Twelve switches, with only the sound effects and the financial data on by default.
    const QVariantMap expected{{"soundEffects", true},   {"showFinancialData", true}, {"darkTheme", false},
                               {"underlinedNumbers", false}, {"notifyWinners", false}, {"randomButton", false},
                               {"checkButton", false},   {"voiceCalls", false}, {"reportPersonalData", false},
                               {"liveBoard", false},     {"traditionalCalls", false}, {"hallFirstNames", false}};
    EXPECT_EQ(state.switches(), expected);
    EXPECT_EQ(state.themeColor(), QColor(0x21, 0x96, 0xF3));
    EXPECT_EQ(state.drawnNumberColor(), QColor(0x4C, 0xAF, 0x50));
    EXPECT_EQ(state.companyName(), "");
    EXPECT_EQ(state.logoPath(), "");
    EXPECT_TRUE(state.partnerLogos().isEmpty());
    // The price text is "1.0" even though no default price is stored, as the formula test later
    // relies on.
    EXPECT_EQ(state.priceText(), "1.0");
    EXPECT_EQ(state.priceError(), "");
}

TEST_F(SettingsTest, EachControlWritesItsPreferenceAndTheScreenReadsItBack) {
    ThemeSwitcher theme;
    {
        SettingsPageState state;
        state.setThemeSwitcher(&theme);
        for (const char* key : {"soundEffects", "showFinancialData"}) state.setSwitch(key, false);
        for (const char* key : {"darkTheme", "underlinedNumbers", "notifyWinners", "randomButton", "checkButton",
                                "voiceCalls", "reportPersonalData"})
            state.setSwitch(key, true);
        state.setCompanyName("Comité des fêtes");
        // The spaces are trimmed: " 2.5 " is stored as 2.5 and read back as "2.5".
        state.editPrice(" 2.5 ");
    }
    EXPECT_EQ(prefs().getBool(prefs::kSoundEffects), false);
    EXPECT_EQ(prefs().getBool(prefs::kUnderlinedNumbers), true);
    EXPECT_EQ(prefs().getBool(prefs::kCheckButton), true);
    EXPECT_EQ(prefs().getBool(prefs::kReportPersonalData), true);
    EXPECT_EQ(prefs().getBool(prefs::kVoiceCalls), true);
    EXPECT_EQ(prefs().getString(prefs::kCompanyName), "Comité des fêtes");
    EXPECT_EQ(prefs().getDouble(prefs::kDefaultCardPrice), 2.5);
    // Switching darkTheme on also updates the attached ThemeSwitcher and stores the theme mode
    // "dark".
    EXPECT_TRUE(theme.dark());
    EXPECT_EQ(prefs().getString(prefs::kThemeMode), "dark");

    SettingsPageState again;
    EXPECT_EQ(again.switches().value("underlinedNumbers"), true);
    EXPECT_EQ(again.switches().value("soundEffects"), false);
    EXPECT_EQ(again.companyName(), "Comité des fêtes");
    EXPECT_EQ(again.priceText(), "2.5");

    // A key outside the table is refused without writing anything.
    again.setSwitch("firstLaunch", true);
    // getBool returns nullopt for a key never written.
    EXPECT_EQ(prefs().getBool(prefs::kFirstLaunch), std::nullopt);
}

TEST_F(SettingsTest, APriceIsWrittenOnlyWhenItIsAFiniteNumberOfZeroOrMore) {
    SettingsPageState state;
    state.editPrice("3");
    const struct {
        const char* text;
        const char* why;
    } refused[] = {
        {"", "saisissez un prix"},           {"2,5", "utilisez un point"},   {"-1", "ne peut pas être négatif"},
        {"inf", "saisissez un nombre"},      {"nan", "saisissez un nombre"}, {"1e999", "saisissez un nombre"},
    };
    // A refused text is still shown as typed, with the reason in priceError, while the stored
    // price and price() stay 3.0. "2,5" is refused here, unlike the prize form, and "1e999"
    // overflows a double.
    for (const auto& entry : refused) {
        state.editPrice(entry.text);
        EXPECT_EQ(prefs().getDouble(prefs::kDefaultCardPrice), 3.0) << entry.text;
        EXPECT_TRUE(state.priceError().contains(entry.why)) << entry.text << ": " << state.priceError().toStdString();
        EXPECT_EQ(state.priceText(), entry.text);
        EXPECT_EQ(state.price(), 3.0);
    }
    state.editPrice("0");
    EXPECT_EQ(prefs().getDouble(prefs::kDefaultCardPrice), 0.0);
    EXPECT_EQ(state.priceError(), "");
}

// "Tarifs": the default price is the one formula until the organiser makes a list;
// refused formulas say why and write nothing.
TEST_F(SettingsTest, ThePriceListStartsFromTheDefaultPriceAndRefusesWhatIsNoFormula) {
    // Turns each formula row into "cards price" text, as the list shows it.
    const auto rows = [](const SettingsPageState& state) {
        QStringList shown;
        for (const QVariant& row : state.formulas()) {
            const auto formula = row.value<FormulaRow>();
            shown << formula.cardsText + " " + formula.priceText;
        }
        return shown;
    };
    SettingsPageState state;
    EXPECT_TRUE(state.formulas().isEmpty());  // no default price stored: priced by hand
    state.editPrice("3");
    EXPECT_EQ(rows(state), QStringList{"1 carton 3.00 €"});
    // While only the default price makes up the list, formulasDefault is true.
    EXPECT_TRUE(state.formulasDefault());
    state.editPrice("2.675");
    // 2.675 is stored rounded to the cent, as 2.68, with a note saying so.
    EXPECT_EQ(state.priceNote(), "Montant arrondi au centime : 2.68 €");
    EXPECT_EQ(prefs().getDouble(prefs::kDefaultCardPrice), 2.68);
    state.editPrice("3");

    // The first formula added makes the list the organiser's. The default 1-card row is kept, the
    // list is stored as cards=price with two decimals, and " 6 " and "15,00" are accepted.
    EXPECT_TRUE(state.addFormula("3", "8"));
    EXPECT_TRUE(state.addFormula(" 6 ", "15,00"));
    EXPECT_FALSE(state.formulasDefault());
    EXPECT_EQ(rows(state), (QStringList{"1 carton 3.00 €", "3 cartons 8.00 €", "6 cartons 15.00 €"}));
    EXPECT_EQ(prefs().getStringList(prefs::kPriceFormulas), (QStringList{"1=3.00", "3=8.00", "6=15.00"}));

    const struct { const char* cards; const char* price; const char* why; } refused[] = {
        {"0", "3", "Une formule compte au moins 1 carton : saisissez un nombre entier de cartons."},
        {"3", "-2", "Le prix d'une formule ne peut pas être négatif."},
        {"3", "", "Saisissez le prix de la formule, par exemple 8.00."},
    };
    for (const auto& formula : refused) {
        EXPECT_FALSE(state.addFormula(formula.cards, formula.price));
        EXPECT_EQ(state.formulaError(), formula.why);
    }
    // The three refusals wrote nothing; the stored list still holds 3 entries.
    EXPECT_EQ(prefs().getStringList(prefs::kPriceFormulas)->size(), 3);

    EXPECT_TRUE(state.addFormula("3", "7.999"));
    // 7.999 is rounded to the cent: 8.00.
    EXPECT_EQ(state.formulaNote(), "Prix arrondi au centime : 8.00 €");
    state.removeFormula(1);
    EXPECT_EQ(rows(state), (QStringList{"3 cartons 8.00 €", "6 cartons 15.00 €"}));
    // The list is the organiser's now: the default price no longer changes it.
    state.editPrice("4");
    EXPECT_EQ(rows(state), (QStringList{"3 cartons 8.00 €", "6 cartons 15.00 €"}));
    SettingsPageState reopened;
    EXPECT_EQ(rows(reopened), (QStringList{"3 cartons 8.00 €", "6 cartons 15.00 €"}));
}

TEST_F(SettingsTest, AValidatedColourIsShownAppliedAndStoredAsLowerCaseHex) {
    ThemeSwitcher theme;
    SettingsPageState state;
    state.setThemeSwitcher(&theme);
    // The "theme" key starts from the theme colour. "drawedNumbers" and any other key start from
    // the drawn-number colour.
    EXPECT_EQ(state.pickerStartColor("theme"), QColor(0x21, 0x96, 0xF3));
    EXPECT_EQ(state.pickerStartColor("drawedNumbers"), QColor(0x4C, 0xAF, 0x50));
    EXPECT_EQ(state.pickerStartColor("other"), QColor(0x4C, 0xAF, 0x50));

    QSignalSpy themeChanges(&theme, &ThemeSwitcher::changed);
    state.applyPickedColor("theme", QColor(0xE9, 0x1E, 0x63));
    // Stored as ARGB: the alpha ff comes first, then e9, 1e and 63 in lower case.
    EXPECT_EQ(prefs().getString(prefs::kColorTheme), "ffe91e63");
    EXPECT_EQ(state.themeColor(), QColor(0xE9, 0x1E, 0x63));
    EXPECT_EQ(theme.primary(), QColor(0xE9, 0x1E, 0x63));
    EXPECT_EQ(themeChanges.size(), 1);

    state.applyPickedColor("drawedNumbers", QColor(0x4C, 0xAF, 0x50));
    EXPECT_EQ(prefs().getString(prefs::kColorDrawedNumbers), "ff4caf50");
    // A drawn-number colour does not touch the theme, so the switcher's change count stays 1.
    EXPECT_EQ(themeChanges.size(), 1);
    EXPECT_EQ(SettingsPageState().drawnNumberColor(), QColor(0x4C, 0xAF, 0x50));
    // The colour chosen is the program's colour at the next start too.
    EXPECT_EQ(ThemeSwitcher().primary(), QColor(0xE9, 0x1E, 0x63));
}

TEST_F(SettingsTest, AColourTextThatIsNotHexadecimalFallsBackToTheDefaultAndIsLogged) {
    // Neither colour text is read as a colour: "bleu" is not hexadecimal and "ff4caf50ff" has ten
    // digits. The company name set beside them still loads.
    prefs().setString(prefs::kColorTheme, "bleu");
    prefs().setString(prefs::kColorDrawedNumbers, "ff4caf50ff");
    prefs().setString(prefs::kCompanyName, "Asso");
    SettingsPageState state;
    EXPECT_TRUE(state.loaded());
    EXPECT_EQ(state.themeColor(), QColor(0x21, 0x96, 0xF3));
    EXPECT_EQ(state.drawnNumberColor(), QColor(0x4C, 0xAF, 0x50));
    EXPECT_EQ(state.companyName(), "Asso");
    EXPECT_EQ(ThemeSwitcher().primary(), QColor(0x21, 0x96, 0xF3));
    QFile log(QString::fromStdString(AppLog::path().string()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    // The log names both the rejected text and the function that read it.
    EXPECT_TRUE(text.contains("couleur invalide : bleu")) << text.toStdString();
    EXPECT_TRUE(text.contains("SettingsPageState::loadSettings"));
}

TEST_F(SettingsTest, AChosenLogoIsCopiedUnderANewNameAndTheOriginalIsNeverTouched) {
    SettingsPageState state;
    const QString original = picture("logo.png");
    choose(state, original, &SettingsPageState::pickLogo);
    // The copy lives in the logo folder under a "logo-" name with the original's extension, and
    // the preference holds the copy's path.
    const QString first = state.logoPath();
    EXPECT_TRUE(first.startsWith(logoFolder() + "/logo-")) << first.toStdString();
    EXPECT_TRUE(first.endsWith(".png"));
    EXPECT_EQ(prefs().getString(prefs::kPicturePath), first);
    EXPECT_EQ(state.logoSource(), QUrl::fromLocalFile(first));

    // The same file again: a second copy; the first is of no more use and goes.
    choose(state, original, &SettingsPageState::pickLogo);
    EXPECT_NE(state.logoPath(), first);
    EXPECT_EQ(copies(), QStringList{QFileInfo(state.logoPath()).fileName()});
    EXPECT_TRUE(QFile::exists(original));

    // Nothing chosen: nothing happens.
    choose(state, "", &SettingsPageState::pickLogo);
    EXPECT_EQ(copies().size(), 1);
    EXPECT_EQ(prefs().getString(prefs::kPicturePath), state.logoPath());

    // Deleting the logo removes the copy and clears the preference, while the organiser's original
    // stays.
    state.deleteLogo();
    EXPECT_EQ(state.logoPath(), "");
    EXPECT_EQ(prefs().getString(prefs::kPicturePath), "");
    EXPECT_TRUE(copies().isEmpty());
    EXPECT_TRUE(QFile::exists(original));
}

TEST_F(SettingsTest, AFileThatIsNoUsableImageIsRefusedAndThePreviousLogoKept) {
    SettingsPageState state;
    QSignalSpy notices(&state, &SettingsPageState::notice);
    choose(state, picture("logo.png"), &SettingsPageState::pickLogo);
    const QString kept = state.logoPath();

    // A file named .png that holds text, so the extension alone does not let it through.
    QFile text(outside() + "/notes.png");
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    QFile huge(outside() + "/huge.png");
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // resize makes a file one byte over LogoLibrary::kMaxBytes without writing a real picture.
    ASSERT_TRUE(huge.resize(LogoLibrary::kMaxBytes + 1));
    huge.close();

    const struct {
        QString file;
        const char* why;
    } refused[] = {
        {text.fileName(), "n'est pas une image lisible"},
        {huge.fileName(), "trop volumineux"},
        {outside() + "/missing.png", "Impossible de lire"},
        {outside(), "Impossible de lire"},
    };
    // Each bad file is tried with both pickers, and each refusal comes as a notice of level
    // "error". The earlier logo, its preference and its single copy stay, and no partner logo is
    // added.
    for (const auto& entry : refused) {
        for (auto pick : {&SettingsPageState::pickLogo, &SettingsPageState::pickPartnerLogo}) {
            choose(state, entry.file, pick);
            EXPECT_TRUE(lastNotice(notices).contains(entry.why)) << lastNotice(notices).toStdString();
            EXPECT_EQ(notices.last().at(1).toString(), "error");
        }
        EXPECT_EQ(state.logoPath(), kept);
        EXPECT_EQ(prefs().getString(prefs::kPicturePath), kept);
        EXPECT_TRUE(state.partnerPaths().isEmpty());
        EXPECT_EQ(copies().size(), 1);
    }
}

TEST_F(SettingsTest, PartnerLogosAreRemovedByPathAndACopyGoesOnlyWhenNothingUsesIt) {
    SettingsPageState state;
    for (const char* name : {"a.png", "b.png", "c.png"})
        choose(state, picture(name), &SettingsPageState::pickPartnerLogo);
    const QStringList paths = state.partnerPaths();
    ASSERT_EQ(paths.size(), 3);
    EXPECT_EQ(prefs().getStringList(prefs::kPartnersLogoPathList), paths);

    // Deletion is by path, so the middle entry goes and its copy is deleted from disk.
    state.deletePartnerLogo(paths[1]);
    EXPECT_EQ(state.partnerPaths(), (QStringList{paths[0], paths[2]}));
    EXPECT_EQ(prefs().getStringList(prefs::kPartnersLogoPathList), state.partnerPaths());
    EXPECT_FALSE(QFile::exists(paths[1]));
    // A path no longer listed (a second click on the same cell) changes nothing.
    state.deletePartnerLogo(paths[1]);
    EXPECT_EQ(state.partnerPaths().size(), 2);

    // The association's logo and a partner entry on the same copy (a hand-edited file).
    prefs().setString(prefs::kPicturePath, paths[0]);
    state.loadSettings();
    state.deleteAllPartnerLogos();
    EXPECT_TRUE(state.partnerPaths().isEmpty());
    EXPECT_EQ(prefs().getStringList(prefs::kPartnersLogoPathList), QStringList());
    // deleteAllPartnerLogos keeps the copy still used as the logo and deletes only the other one.
    // deleteLogo then removes the shared copy, since nothing uses it any more.
    EXPECT_TRUE(QFile::exists(paths[0]));
    EXPECT_FALSE(QFile::exists(paths[2]));
    state.deleteLogo();
    EXPECT_FALSE(QFile::exists(paths[0]));
}

TEST_F(SettingsTest, ACopyThatCannotBeDeletedKeepsItsEntryAndIsTold) {
    SettingsPageState state;
    QSignalSpy notices(&state, &SettingsPageState::notice);
    choose(state, picture("a.png"), &SettingsPageState::pickPartnerLogo);
    // A directory where a copy should be: it cannot be deleted as a file.
    const QString stuck = logoFolder() + "/stuck.png";
    QDir().mkpath(stuck + "/inside");
    // No file exists at c.png: the list holds the real copy, the stuck directory and that path.
    prefs().setStringList(prefs::kPartnersLogoPathList, state.partnerPaths() + QStringList{stuck, logoFolder() + "/c.png"});
    state.loadSettings();

    state.deleteAllPartnerLogos();
    // The real copy's entry goes, while the stuck directory and the entry after it stay listed.
    // The stored list matches what is shown.
    EXPECT_EQ(state.partnerPaths(), (QStringList{stuck, logoFolder() + "/c.png"}));
    EXPECT_EQ(prefs().getStringList(prefs::kPartnersLogoPathList), state.partnerPaths());
    EXPECT_TRUE(lastNotice(notices).contains("Impossible de supprimer la copie du logo")) << lastNotice(notices).toStdString();
    EXPECT_EQ(notices.last().at(1).toString(), "error");
}

TEST_F(SettingsTest, TwoPartnerLogosOfTheSameNameKeepACopyEach) {
    SettingsPageState state;
    QDir().mkpath(outside() + "/other");
    choose(state, picture("same.png", Qt::red), &SettingsPageState::pickPartnerLogo);
    choose(state, picture("other/same.png", Qt::blue), &SettingsPageState::pickPartnerLogo);
    const QStringList paths = state.partnerPaths();
    ASSERT_EQ(paths.size(), 2);
    EXPECT_NE(paths[0], paths[1]);
    // The first pixel of each copy shows that each holds its own picture, not the other's.
    EXPECT_EQ(QImage(paths[0]).pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(QImage(paths[1]).pixelColor(0, 0), QColor(Qt::blue));
}

TEST_F(SettingsTest, APathOutsideTheLogoFolderIsOnlyForgotten) {
    const QString mine = picture("mine.png");
    // The same file named through the logo folder: it starts like a copy but is none.
    const QString sneaky = logoFolder() + "/" + QDir(logoFolder()).relativeFilePath(mine);
    ASSERT_TRUE(sneaky.contains("/logos/../"));
    prefs().setString(prefs::kPicturePath, mine);
    prefs().setStringList(prefs::kPartnersLogoPathList, {sneaky, mine});
    SettingsPageState state;
    // Each path outside the logo folder is only dropped from the preferences, and the file itself
    // stays.
    state.deletePartnerLogo(sneaky);
    state.deleteLogo();
    state.deleteAllPartnerLogos();
    EXPECT_EQ(prefs().getString(prefs::kPicturePath), "");
    EXPECT_EQ(prefs().getStringList(prefs::kPartnersLogoPathList), QStringList());
    EXPECT_TRUE(QFile::exists(mine));

    // A logo whose file is gone: its path is forgotten all the same.
    prefs().setString(prefs::kPicturePath, logoFolder() + "/gone.png");
    state.loadSettings();
    // A missing file gives an empty source URL, and deleting the logo still clears its path.
    EXPECT_EQ(state.logoSource(), QUrl());
    state.deleteLogo();
    EXPECT_EQ(prefs().getString(prefs::kPicturePath), "");
}

TEST_F(SettingsTest, ResettingTheSettingsClearsEveryKeyAndTheThemeButKeepsTheLogoFiles) {
    ThemeSwitcher theme;
    SettingsPageState state;
    state.setThemeSwitcher(&theme);
    state.setSwitch("darkTheme", true);
    state.applyPickedColor("theme", QColor(0xE9, 0x1E, 0x63));
    state.setCompanyName("Asso");
    choose(state, picture("logo.png"), &SettingsPageState::pickLogo);
    const QString logo = state.logoPath();
    // These two keys are written outside the screen, and the reset clears them as well.
    prefs().setBool(prefs::kFirstLaunch, false);
    prefs().setString(prefs::kLastUpdateVersion, "2.3.5");

    // The reset clears every key, puts the theme back to light and the default colour, and empties
    // the fields shown. The logo copy stays on disk.
    EXPECT_TRUE(state.resetSettings());
    EXPECT_FALSE(theme.dark());
    EXPECT_EQ(theme.primary(), QColor(0x21, 0x96, 0xF3));
    for (auto key : {prefs::kDarkTheme, prefs::kFirstLaunch, prefs::kThemeMode})
        EXPECT_EQ(prefs().getBool(key), std::nullopt);
    for (auto key : {prefs::kCompanyName, prefs::kPicturePath, prefs::kLastUpdateVersion, prefs::kThemeMode})
        EXPECT_EQ(prefs().getString(key), std::nullopt);
    EXPECT_EQ(state.switches().value("darkTheme"), false);
    EXPECT_EQ(state.companyName(), "");
    EXPECT_EQ(state.logoPath(), "");
    EXPECT_EQ(state.themeColor(), QColor(0x21, 0x96, 0xF3));
    EXPECT_TRUE(QFile::exists(logo));
    // The next start writes the first-launch defaults again.
    EXPECT_TRUE(LotoApp::runFirstLaunchStep());
    EXPECT_EQ(prefs().getBool(prefs::kCheckButton), true);
}

namespace {
// Puts one record in each of the four boxes: cards, games, prizes and cash lines.
void storeOneOfEach() {
    BoxStore& store = AppContext::instance().store();
    LottoCard card(1, "LOT", "", "new", "Asso", false);
    store.openBox<LottoCard>(kCardsBox)->put(card.id, card);
    Game game(1, "Tirage 1", "Quine", "", false, false, "ready", {}, "");
    store.openBox<Game>(kGamesBox)->put(game.id, game);
    Prize prize(std::nullopt, "Panier garni", "Épicerie", 45.5);
    store.openBox<Prize>(kPrizesBox)->put(prize.id, prize);
    const CashLine line(CashLineKind::openingFloat, "2026-12-17T18:00:00.000", 5000);
    store.openBox<CashLine>(kCashBox)->put(line.id, line);
}
// Every file of a box in the documents folder, whatever follows the box name and its dot.
QStringList boxFiles(const QString& box) {
    return QDir(AppContext::instance().documentsDir).entryList({box + ".*"}, QDir::Files);
}
} // namespace

TEST_F(SettingsTest, ResettingTheDataDeletesEveryFileOfTheTwoBoxesEvenWhenOpen) {
    storeOneOfEach();
    AppContext::instance().store().closeAll();
    // Another screen (the dashboard below) still holds the cards box open; the games box
    // is closed, with the copy of an interrupted compaction beside it.
    auto openCards = AppContext::instance().store().openBox<LottoCard>(kCardsBox);
    QFile leftover(documents() + "/numora_games.boxc");
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();

    SettingsPageState state;
    QSignalSpy notices(&state, &SettingsPageState::notice);
    // The reset removes every file of the cards, games and cash boxes, the leftover copy included,
    // and closes the open handle. The prizes box keeps its record, and the success notice carries
    // 4000 as its third argument.
    state.resetBoxes();
    EXPECT_EQ(lastNotice(notices), "Les données ont été réinitialisées avec succès");
    EXPECT_EQ(notices.last().at(2).toInt(), 4000);
    EXPECT_TRUE(boxFiles("numora_cards").isEmpty()) << boxFiles("numora_cards").join(' ').toStdString();
    EXPECT_TRUE(boxFiles("numora_games").isEmpty()) << boxFiles("numora_games").join(' ').toStdString();
    EXPECT_TRUE(boxFiles("numora_caisse").isEmpty());  // the cash box goes with the cards it names
    EXPECT_FALSE(openCards->isOpen());
    EXPECT_EQ(AppContext::instance().store().openBox<LottoCard>(kCardsBox)->length(), 0u);
    EXPECT_EQ(AppContext::instance().store().openBox<Prize>(kPrizesBox)->length(), 1u);
}

TEST_F(SettingsTest, ABoxHeldByAnotherProcessIsReportedAsStillThere) {
    storeOneOfEach();
    AppContext::instance().store().closeAll();
    // A lock of its own on the cards box's lock file, as another process would hold it.
    const QByteArray lockPath = (documents() + "/numora_cards.lock").toUtf8();
    // flock locks belong to the open file description, so this separate open holds the lock
    // against the box store within the same process.
    const int held = ::open(lockPath.constData(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

    SettingsPageState state;
    QSignalSpy notices(&state, &SettingsPageState::notice);
    state.resetBoxes();
    ::close(held);
    EXPECT_EQ(notices.last().at(1).toString(), "error");
    // The notice reports the partial result: the games are gone, the cards remain, and the cash
    // box stays with them.
    EXPECT_TRUE(lastNotice(notices).contains("les tirages ont été supprimés, mais les cartons restent enregistrés"))
        << lastNotice(notices).toStdString();
    EXPECT_TRUE(boxFiles("numora_games").isEmpty());
    EXPECT_EQ(AppContext::instance().store().openBox<LottoCard>(kCardsBox)->length(), 1u);
    EXPECT_FALSE(boxFiles("numora_caisse").isEmpty());  // kept with the cards that stay
}

TEST_F(SettingsTest, HelpOpensTheSettingsPageOfTheManualOrSaysItCannot) {
    SettingsPageState state;
    QSignalSpy notices(&state, &SettingsPageState::notice);
    // The path handed to the file opener ends with the settings page of the manual. A false answer
    // from the opener produces the notice instead.
    state.launchHelp();
    ASSERT_EQ(services.fileOpener->opened.size(), 1);
    EXPECT_TRUE(services.fileOpener->opened.first().endsWith("/manuel/reglages.html"));
    EXPECT_TRUE(notices.isEmpty());
    services.fileOpener->answer = false;
    state.launchHelp();
    EXPECT_EQ(lastNotice(notices), "Impossible d'ouvrir la documentation");
}
