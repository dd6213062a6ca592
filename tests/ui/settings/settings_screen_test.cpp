// The settings screen used as an organiser would, from the dashboard's rail.
#include "support/window_harness.h"

#include "app/shared/app_context.h"
#include "app/home/home_page_state.h"
#include "app/settings/settings_page_state.h"
#include "app/shared/startup.h"
#include "core/box_store.h"
#include "core/lotto_card.h"
#include "core/preference_keys.h"
#include "core/store_words.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QQmlProperty>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

using namespace numora;
using numora::testing::WindowHarness;

namespace {

// Every test checks what the screens wrote by reading the shared preferences store held by the app
// context, not by reading the window.
PreferencesStore& stored() { return *AppContext::instance().preferences; }

// Each test starts as on a fresh installation, in a home of its own.
void startFresh(WindowHarness& ui) { ASSERT_NE(ui.startPastWelcome(), nullptr); }

// Waits for the page to exist and for the route stack to stop being busy, so later clicks land on
// a page that has finished moving. A failed ASSERT here returns only from this helper, and the
// calling test carries on.
void openSettings(WindowHarness& ui) {
    ui.click(ui.find("railSettings"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("SettingsPage") != nullptr; }));
    ASSERT_TRUE(ui.waitFor([&] { return !ui.find("routeStack")->property("busy").toBool(); }));
}

// Scrolls the page until the item is in view, then clicks it.
void clickInPage(WindowHarness& ui, const QString& name) {
    // Fails with the object name attached, so a missing item can be told apart from a missing
    // scroller.
    QQuickItem* item = ui.find(name);
    ASSERT_NE(item, nullptr) << name.toStdString();
    // The scroller's contentItem is the flickable. The flickable's own contentItem is the space in
    // which the item's top is measured.
    auto* flickable = ui.find("settingsScroller")->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(flickable, nullptr);
    const qreal top = item->mapToItem(flickable->property("contentItem").value<QQuickItem*>(), QPointF(0, 0)).y();
    // Centres the item by putting contentY at its top minus half the spare height, never below
    // zero. For example, top 900, view 600 and item 40 give room 560, so contentY is 900 − 280 =
    // 620. A top of 100 gives a negative value, so contentY is 0.
    const qreal room = flickable->height() - item->height();
    flickable->setProperty("contentY", std::max(0.0, top - room / 2));
    // Gives the scroll time to apply before the click is sent.
    ui.settle(50);
    ui.click(item);
}

// Each character is a separate key click sent to the window, so it reaches whatever has focus, and
// a field reacting per key sees every prefix.
void typeInto(WindowHarness& ui, const char* text) {
    for (const char* c = text; *c; ++c) QTest::keyClick(ui.window(), *c);
    ui.settle();
}

// Reads properties on the window root, which show what the window actually applied rather than
// what was stored.
QColor appliedPrimary(WindowHarness& ui) { return QQmlProperty::read(ui.window(), "appliedPrimary").value<QColor>(); }
bool appliedDark(WindowHarness& ui) { return QQmlProperty::read(ui.window(), "appliedDark").toBool(); }
// This is null when no settings page is open.
SettingsPageState* settingsState(WindowHarness& ui) { return ui.window()->findChild<SettingsPageState*>(); }

// Writes a 120×60 PNG of one plain colour into the temp directory and returns its path. The same
// name is overwritten on each run.
QString pictureFile(const QString& name, QColor color) {
    QImage image(120, 60, QImage::Format_RGB32);
    image.fill(color);
    const QString path = QDir::tempPath() + "/" + name;
    image.save(path, "PNG");
    return path;
}

} // namespace

// The dark switch applies and stores at once. Cancelling the picker leaves the stored colour as it
// was. Validating stores the colour as "ff" followed by the lowercase hex without '#'.
TEST(SettingsScreen, DarkModeAndAPickedThemeColourApplyAtOnceAndStay) {
    WindowHarness ui;
    startFresh(ui);
    openSettings(ui);

    clickInPage(ui, "switch:darkTheme");
    EXPECT_TRUE(ui.waitFor([&] { return appliedDark(ui); }));
    EXPECT_EQ(stored().getBool(prefs::kDarkTheme), true);

    // "Annuler" after moving the picker changes nothing.
    clickInPage(ui, "themeColorButton");
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("colorPickerDialog") != nullptr; }));
    ui.click(ui.find("colorPickerArea"));
    ui.click(ui.find("colorPickerCancel"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("colorPickerDialog") == nullptr; }));
    // The stored colour is still the value it had before the picker opened.
    EXPECT_EQ(stored().getString(prefs::kColorTheme), "ff2196f3");

    // "Valider" after a move in the middle of the square: half saturation, half value.
    clickInPage(ui, "themeColorButton");
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("colorPickerDialog") != nullptr; }));
    // The picker opens on the current colour, shown as decimal RGB.
    EXPECT_EQ(QQmlProperty::read(ui.find("colorPickerRgb"), "text").toString(), "33, 150, 243");
    ui.click(ui.find("colorPickerArea"));
    // The hex is read after the move and before validating. For example, "#AB12CD" must be stored
    // as "ffab12cd".
    const QString hex = QQmlProperty::read(ui.find("colorPickerHex"), "text").toString();
    // The click in the area has to change the colour, or the rest of the test proves nothing.
    EXPECT_NE(hex, "#2196F3");
    ui.click(ui.find("colorPickerValidate"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("colorPickerDialog") == nullptr; }));
    const QColor chosen(hex);
    EXPECT_EQ(stored().getString(prefs::kColorTheme), "ff" + hex.mid(1).toLower());
    // The applied colour may follow the stored one asynchronously, so this waits instead of
    // reading once.
    EXPECT_TRUE(ui.waitFor([&] { return appliedPrimary(ui) == chosen; }));
    EXPECT_EQ(QQmlProperty::read(ui.find("themeColorDisc"), "color").value<QColor>(), chosen);

    // Back on the dashboard, the window keeps the colour and the dark mode.
    ui.click(ui.find("backButton"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("SettingsPage") == nullptr; }));
    EXPECT_EQ(appliedPrimary(ui), chosen);
    EXPECT_TRUE(appliedDark(ui));
    // The dashboard's own state also reports the chosen colour after the return.
    EXPECT_EQ(ui.window()->findChild<HomePageState*>()->themeColor(), chosen);
    ui.expectNoQmlWarnings();
}

// Pictures come from the chooser stub: each add click takes the path set in nextFile just before
// it.
TEST(SettingsScreen, LogosAreChosenShownAndRemoved) {
    WindowHarness ui;
    startFresh(ui);
    openSettings(ui);
    // No delete button is shown while no logo is chosen.
    EXPECT_EQ(ui.find("logoDelete"), nullptr);

    ui.services.chooser->nextFile = pictureFile("asso.png", Qt::darkBlue);
    clickInPage(ui, "logoAdd");
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("logoPreview") != nullptr; }));
    // Status 1 is Image.Ready in Qt Quick, meaning the picture really loaded.
    EXPECT_TRUE(ui.waitFor([&] { return QQmlProperty::read(ui.find("logoPreview"), "status").toInt() == 1; }));

    ui.services.chooser->nextFile = pictureFile("partner-a.png", Qt::darkGreen);
    clickInPage(ui, "partnerLogoAdd");
    ui.services.chooser->nextFile = pictureFile("partner-b.png", Qt::darkRed);
    clickInPage(ui, "partnerLogoAdd");
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("partnerLogo:1") != nullptr; }));
    // The stored paths are taken from the page state, so the deletion can be checked against the
    // second one, whatever names the page gave the files.
    const QStringList partners = settingsState(ui)->partnerPaths();
    ASSERT_EQ(partners.size(), 2);

    // Deleting index 0 leaves only the second partner, both on screen and in the stored list.
    clickInPage(ui, "deletePartner:0");
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("partnerLogo:1") == nullptr; }));
    EXPECT_EQ(stored().getStringList(prefs::kPartnersLogoPathList), QStringList{partners[1]});

    clickInPage(ui, "logoDelete");
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("logoPreview") == nullptr; }));
    // Removing the main logo stores an empty path rather than leaving the key unchanged.
    EXPECT_EQ(stored().getString(prefs::kPicturePath), "");

    // Not a picture: told so, the partner list as it was.
    const QString notes = QDir::tempPath() + "/notes.png";
    // The file has a .png name but text content, so only the content can reject it.
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("plain text");
    file.close();
    ui.services.chooser->nextFile = notes;
    clickInPage(ui, "partnerLogoAdd");
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("noticeText") != nullptr; }));
    EXPECT_TRUE(QQmlProperty::read(ui.find("noticeText"), "text").toString().contains("n'est pas une image lisible"));
    EXPECT_EQ(settingsState(ui)->partnerPaths(), QStringList{partners[1]});
    ui.expectNoQmlWarnings();
}

// Keys reach the price field one by one, and each valid prefix is saved as it is typed.
TEST(SettingsScreen, ThePriceFieldSaysWhyATextIsNotSaved) {
    WindowHarness ui;
    startFresh(ui);
    openSettings(ui);
    clickInPage(ui, "priceFieldInput");
    QQuickItem* input = ui.find("priceFieldInput");
    EXPECT_EQ(QQmlProperty::read(input, "text").toString(), "1.0");
    input->forceActiveFocus();
    // Ctrl+A selects the field's text, so the typing replaces "1.0".
    QTest::keyClick(ui.window(), Qt::Key_A, Qt::ControlModifier);
    typeInto(ui, "2,5");
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("priceFieldError") != nullptr; }));
    EXPECT_TRUE(QQmlProperty::read(ui.find("priceFieldError"), "text").toString().contains("point"));
    // Only the "2" typed before the comma was saved.
    EXPECT_EQ(stored().getDouble(prefs::kDefaultCardPrice), 2.0);
    // Two backspaces remove ",5", leaving "2", and ".5" then makes 2.5.
    QTest::keyClick(ui.window(), Qt::Key_Backspace);
    QTest::keyClick(ui.window(), Qt::Key_Backspace);
    typeInto(ui, ".5");
    EXPECT_TRUE(ui.waitFor([&] { return ui.find("priceFieldError") == nullptr; }));
    EXPECT_EQ(stored().getDouble(prefs::kDefaultCardPrice), 2.5);
    ui.expectNoQmlWarnings();
}

TEST(SettingsScreen, BothResetsAskFirstThenDoWhatTheySay) {
    WindowHarness ui;
    // Startup runs and a card is put straight into the cards box before the window opens. closeAll
    // then leaves a box file on disk for the data reset to delete.
    runStartup();
    {
        LottoCard card(1, "LOT", "", "new", "Asso", false);
        AppContext::instance().store().openBox<LottoCard>(kCardsBox)->put(card.id, card);
        AppContext::instance().store().closeAll();
    }
    startFresh(ui);
    openSettings(ui);
    // Two settings are changed away from their defaults so the reset has something visible to
    // undo.
    clickInPage(ui, "switch:randomButton");
    clickInPage(ui, "switch:darkTheme");
    ASSERT_TRUE(ui.waitFor([&] { return appliedDark(ui); }));

    // "Annuler" leaves everything as it was.
    clickInPage(ui, "resetSettingsButton");
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("confirmNo") != nullptr; }));
    EXPECT_EQ(QQmlProperty::read(ui.find("confirmNo"), "text").toString(), "Annuler");
    ui.click(ui.find("confirmNo"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("confirmationPopup") == nullptr; }));
    EXPECT_EQ(stored().getBool(prefs::kRandomButton), true);
    EXPECT_TRUE(appliedDark(ui));

    clickInPage(ui, "resetSettingsButton");
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("confirmYes") != nullptr; }));
    EXPECT_EQ(QQmlProperty::read(ui.find("confirmYes"), "text").toString(), "Confirmer");
    ui.click(ui.find("confirmYes"));
    EXPECT_TRUE(ui.waitFor([&] { return !appliedDark(ui); }));
    // After confirming, the keys read as absent, first launch included. The switches fall back to
    // their defaults: random off, sound effects on.
    EXPECT_EQ(stored().getBool(prefs::kRandomButton), std::nullopt);
    EXPECT_EQ(stored().getBool(prefs::kFirstLaunch), std::nullopt);
    EXPECT_FALSE(QQmlProperty::read(ui.find("switch:randomButton"), "checked").toBool());
    EXPECT_TRUE(QQmlProperty::read(ui.find("switch:soundEffects"), "checked").toBool());
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("confirmationPopup") == nullptr; }));

    clickInPage(ui, "resetDataButton");
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("confirmYes") != nullptr; }));
    ui.click(ui.find("confirmYes"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("noticeText") != nullptr; }));
    EXPECT_EQ(QQmlProperty::read(ui.find("noticeText"), "text").toString(),
              "Les données ont été réinitialisées avec succès");
    // The data reset deletes the cards box file from the documents directory.
    EXPECT_FALSE(QFile::exists(AppContext::instance().documentsDir + "/numora_cards.box"));
    ui.expectNoQmlWarnings();
}

// The hall's moments: the automatic draw's seconds, the two switches, and the nicknames
// edited and saved to the association's file.
TEST(SettingsScreen, TheAutomaticDrawTheFirstNamesAndTheTraditionalCalls) {
    // The seconds box starts at 8, and one Up key on it stores 9.
    WindowHarness ui;
    startFresh(ui);
    openSettings(ui);
    QQuickItem* seconds = ui.find("autoDrawSecondsBox");
    ASSERT_NE(seconds, nullptr);
    EXPECT_EQ(QQmlProperty::read(seconds, "value").toInt(), 8);
    clickInPage(ui, "autoDrawSecondsBox");
    QTest::keyClick(ui.window(), Qt::Key_Up);
    ui.settle();
    EXPECT_EQ(stored().getDouble(prefs::kAutoDrawSeconds), 9.0);

    // Both switches start off, and each click turns one on and stores it.
    for (const char* key : {"switch:hallFirstNames", "switch:traditionalCalls"}) {
        EXPECT_FALSE(QQmlProperty::read(ui.find(key), "checked").toBool()) << key;
        clickInPage(ui, key);
    }
    EXPECT_EQ(stored().getBool(prefs::kHallFirstNames), true);
    EXPECT_EQ(stored().getBool(prefs::kTraditionalCalls), true);

    clickInPage(ui, "editNicknamesButton");
    // Waits for popups to be at rest, so the typing reaches the nickname field and not a dialog
    // still opening.
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("traditionalCallsDialog") != nullptr && ui.popupsAtRest(); }));
    QQuickItem* eleven = ui.find("nickname:11");
    ASSERT_NE(eleven, nullptr);
    // Number 11 starts with its built-in nickname and a recording icon.
    EXPECT_EQ(QQmlProperty::read(eleven, "text").toString(), "les jambes");
    EXPECT_EQ(QQmlProperty::read(ui.find("recorded:11"), "name").toString(), "record_voice_over");
    ui.typeInto("nickname:11", "les guibolles");
    QTest::keyClick(ui.window(), Qt::Key_Tab);
    ui.settle();
    // Once the text differs from the built-in one, the icon turns to voice_over_off.
    EXPECT_EQ(QQmlProperty::read(ui.find("recorded:11"), "name").toString(), "voice_over_off")
        << "a nickname of its own has no recording";
    ui.click(ui.find("saveNicknames"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("traditionalCallsDialog") == nullptr; }));
    // The saved file in the documents directory holds one "number : nickname" line per number.
    // Unedited entries such as 22 are written too.
    QFile file(QDir(AppContext::instance().documentsDir).filePath("annonces_traditionnelles.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains("\n11 : les guibolles\n"));
    EXPECT_TRUE(text.contains("\n22 : les deux cocottes\n"));
    ui.expectNoQmlWarnings();
}
