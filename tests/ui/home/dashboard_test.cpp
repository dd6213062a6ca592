// The dashboard against boxes filled by hand, as an organiser would see it.
#include "support/window_actions.h"

#include "app/shared/app_context.h"
#include "app/home/home_page_state.h"
#include "core/box_store.h"
#include "core/preference_keys.h"
#include "core/store_words.h"
#include "app/shared/startup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQmlProperty>

#include <stdexcept>

#include <gtest/gtest.h>

using namespace numora;
using numora::testing::WindowHarness;

namespace {

// Writes three cards and two prizes straight into the store, then closes every box so the program
// reads them afresh when it starts. With these records the first test expects 3 cards, 2 prizes,
// expenses of 15.50€ (10.0 + 5.5), a sold chip of 67% and a validated chip of 50%.
void fillBoxes() {
    BoxStore& store = AppContext::instance().store();
    auto cards = store.openBox<LottoCard>(kCardsBox);
    LottoCard soldNoPrice(1, "A", "", "sold", "", false);
    LottoCard soldFrench(2, "A", "", "Vendu", "", false);
    LottoCard fresh(3, "A", "", "new", "", false);
    // Two cards are sold under different status spellings ("sold" and "Vendu"). The sold chip
    // expects 2 of 3, so both spellings count as sold.
    for (const auto& card : {soldNoPrice, soldFrench, fresh}) cards->put(card.id, card);
    auto prizes = store.openBox<Prize>(kPrizesBox);
    Prize bike(std::nullopt, "Vélo", "Mairie", 10.0, "", PrizeStatus::validated);
    Prize basket(std::nullopt, "Panier", "Épicerie", 5.5);
    prizes->put(bike.id, bike);
    prizes->put(basket.id, basket);
    // Closing the boxes leaves them to be reopened by whatever reads next, whether that is the
    // starting window or a page being returned to.
    store.closeAll();
}

// The banners closed (as many as show): the cash box is in view.
void showCashBox(WindowHarness& ui) {
    // At most three clicks, one per banner shown, and the loop stops as soon as no close button is
    // left.
    for (int banner = 0; banner < 3 && ui.find("bannerClose"); ++banner) {
        ui.click(ui.find("bannerClose"));
        ui.settle(300);
    }
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("cashFloatButton") != nullptr; }));
}

// The figure is found through an object name made of "cashFigure:" and the figure's French title.
QString cashFigure(WindowHarness& ui, const char* title) {
    return numora::testing::textOf(ui, QStringLiteral("cashFigure:") + title);
}

// A missing tile or label yields a marker string instead of a null dereference, so a failing
// EXPECT_EQ shows which of the two was absent.
QString tileValue(WindowHarness& ui, const char* tile) {
    QQuickItem* item = ui.find(tile);
    if (!item) return "<absent>";
    auto* label = item->findChild<QQuickItem*>("tileValue");
    return label ? QQmlProperty::read(label, "text").toString() : "<no value>";
}

HomePageState* dashboardState(WindowHarness& ui) { return ui.window()->findChild<HomePageState*>(); }

} // namespace

TEST(Dashboard, ShowsTheFiguresOfTheBoxes) {
    WindowHarness ui;
    runStartup();  // the store must exist before the boxes are filled
    fillBoxes();
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    EXPECT_EQ(tileValue(ui, "tileGames"), "0");
    EXPECT_EQ(tileValue(ui, "tileCards"), "3");
    EXPECT_EQ(tileValue(ui, "tilePrizes"), "2");
    EXPECT_EQ(tileValue(ui, "tileExpenses"), "15.50€");
    EXPECT_EQ(tileValue(ui, "tileReceipts"), "0.00€");
    // Profit is receipts minus expenses: 0.00 − 15.50 gives −15.50€, which also makes
    // profitNegative true.
    EXPECT_EQ(tileValue(ui, "tileProfit"), "-15.50€");
    HomePageState* state = dashboardState(ui);
    ASSERT_NE(state, nullptr);
    // Two sold cards out of three is 66.7%, shown rounded as 67%. One validated prize out of two
    // is 50%.
    EXPECT_EQ(state->soldChip(), "67% vendus");
    EXPECT_EQ(state->validatedChip(), "50% validés");
    EXPECT_TRUE(state->profitNegative());
    ui.expectNoQmlWarnings();
}

TEST(Dashboard, MoneyTilesHideWithTheSettingAndReturnAfterTheSettingsScreen) {
    WindowHarness ui;
    runStartup();
    // The preference is set before the window starts, so the money tiles are already hidden on the
    // first dashboard while the card tile still shows.
    AppContext::instance().preferences->setBool(prefs::kShowFinancialData, false);
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    EXPECT_NE(ui.find("tileCards"), nullptr);
    EXPECT_EQ(ui.find("tileExpenses"), nullptr);
    EXPECT_EQ(ui.find("tileProfit"), nullptr);

    ui.click(ui.find("railSettings"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("SettingsPage") != nullptr; }));
    // The preference changes while the settings page is open; coming back through the back button
    // must bring the expenses tile back.
    AppContext::instance().preferences->setBool(prefs::kShowFinancialData, true);
    ui.click(ui.find("backButton"));
    EXPECT_TRUE(ui.waitFor([&] { return ui.find("tileExpenses") != nullptr; }));
    ui.expectNoQmlWarnings();
}

TEST(Dashboard, RailReturnsRefreshTheFiguresButTileReturnsDoNot) {
    WindowHarness ui;
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    EXPECT_EQ(tileValue(ui, "tileCards"), "0");

    ui.click(ui.find("tileCards"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("CardGeneratorPage") != nullptr; }));
    // The boxes are filled while the card page is open. Returning from a page opened by its tile
    // keeps the old figure of 0.
    fillBoxes();
    ui.click(ui.find("backButton"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("statsCard") != nullptr; }));
    EXPECT_EQ(tileValue(ui, "tileCards"), "0");

    // Reaching the same page through the rail and coming back does refresh the tiles, so the card
    // count becomes 3.
    ui.click(ui.find("railCards"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("CardGeneratorPage") != nullptr; }));
    ui.click(ui.find("backButton"));
    EXPECT_TRUE(ui.waitFor([&] { return tileValue(ui, "tileCards") == "3"; }));
    ui.expectNoQmlWarnings();
}

TEST(Dashboard, MoneyValuesStayBlurredUntilThePointerIsOverOne) {
    WindowHarness ui;
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    const char* money[] = {"tileExpenses", "tileReceipts", "tileProfit"};
    // All three money tiles start blurred. Hovering any one of them unblurs all three, and moving
    // the pointer to the stats card and then another tile blurs them again.
    for (const char* tile : money) EXPECT_TRUE(QQmlProperty::read(ui.find(tile), "blurred").toBool()) << tile;
    ui.hover(ui.find("tileReceipts"));
    for (const char* tile : money) EXPECT_FALSE(QQmlProperty::read(ui.find(tile), "blurred").toBool()) << tile;
    ui.hover(ui.find("statsCard"));
    ui.hover(ui.find("tileGames"));
    for (const char* tile : money) EXPECT_TRUE(QQmlProperty::read(ui.find(tile), "blurred").toBool()) << tile;
    ui.expectNoQmlWarnings();
}

namespace {
// Addresses of a build that has them, for as long as a test needs them.
struct OfferedLinks {
    // Sets the shared outside links before the window reads them. The destructor resets them to
    // empty, so later tests see a build without addresses.
    OfferedLinks() {
        links::OutsideLinks addresses;
        addresses.donationHost = "https://dons.test";
        addresses.donationAccount = "tresorier@association.test";
        addresses.kofiPage = "https://kofi.test/numora";
        addresses.linkedIn = "https://profils.test/numora";
        HomePageState::setOutsideLinks(addresses);
    }
    ~OfferedLinks() { HomePageState::setOutsideLinks({}); }
};
} // namespace

TEST(Dashboard, BannersCloseAndTheirDialogsOpen) {
    // Declared before the harness, so the links exist when the window starts and are reset only
    // after the window is destroyed, locals being destroyed in reverse order.
    OfferedLinks offered;
    WindowHarness ui;
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    ASSERT_NE(ui.find("updateBanner"), nullptr);
    ASSERT_NE(ui.find("donationBanner"), nullptr);
    EXPECT_EQ(ui.find("cornerDonateButton"), nullptr);

    // The banner's donate button both removes the banner and opens the dialog. After a donation
    // the corner button takes the banner's place.
    ui.click(ui.find("bannerDonateButton"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("donationDialog") != nullptr; }));
    EXPECT_EQ(ui.find("donationBanner"), nullptr);
    ui.click(ui.find("paypalButton"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("donationDialog") == nullptr; }));
    // The fake URL opener only records what it was asked to open, so exactly one URL with the
    // expected path and query is checked here.
    ASSERT_EQ(ui.services.urlOpener->opened.size(), 1);
    const QUrl donation(ui.services.urlOpener->opened.first());
    EXPECT_EQ(donation.path(), "/donate/");
    EXPECT_TRUE(donation.query().contains("no_recurring=1"));
    EXPECT_TRUE(donation.query().contains("currency_code=EUR"));
    EXPECT_NE(ui.find("cornerDonateButton"), nullptr);

    ui.click(ui.find("aboutButton"));
    EXPECT_TRUE(ui.waitFor([&] { return ui.find("aboutDialog") != nullptr; }));
    ASSERT_NE(ui.find("aboutVersion"), nullptr);
    // With a LinkedIn address offered, its button shows. There is no GitHub button and no plain
    // contact line.
    EXPECT_EQ(ui.find("aboutVersion")->property("text").toString(), QString("Numora, version ") + kProgramVersion);
    EXPECT_NE(ui.find("linkedInButton"), nullptr);
    EXPECT_EQ(ui.find("gitHubButton"), nullptr);
    EXPECT_EQ(ui.find("aboutContact"), nullptr);
    ui.expectNoQmlWarnings();
}

// A build without donation or developer addresses offers no button that leads nowhere, and
// the licence and the privacy page open inside the program, with nothing to fetch.
TEST(Dashboard, WithoutAddressesNothingLeadsNowhereAndTheLegalPagesAreInside) {
    WindowHarness ui;
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    EXPECT_EQ(ui.find("donationBanner"), nullptr);
    EXPECT_EQ(ui.find("cornerDonateButton"), nullptr);

    ui.click(ui.find("aboutButton"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("aboutContact") != nullptr; }));
    // Without addresses, the about dialog shows a contact text containing an "@" in place of the
    // LinkedIn button.
    EXPECT_TRUE(ui.find("aboutContact")->property("text").toString().contains("@"));
    EXPECT_EQ(ui.find("linkedInButton"), nullptr);
    EXPECT_EQ(ui.find("gitHubButton"), nullptr);

    ui.click(ui.find("licenceButton"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("licenceText") != nullptr; }));
    const QString licence = ui.find("licenceText")->property("text").toString();
    EXPECT_TRUE(licence.contains("GNU GENERAL PUBLIC LICENSE")) << qPrintable(licence.left(200));
    EXPECT_TRUE(licence.contains("Version 3, 29 June 2007"));
    EXPECT_TRUE(licence.contains("END OF TERMS AND CONDITIONS")) << "the whole text";
    ui.click(ui.find("readingClose"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("licenceDialog") == nullptr; }));

    ui.click(ui.find("privacyButton"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("privacyDocuments") != nullptr; }));
    EXPECT_TRUE(ui.find("privacyDocuments")->property("text").toString().contains(AppContext::instance().documentsDir));
    EXPECT_TRUE(ui.find("privacyLiveBoard")->property("text").toString().contains("Jamais un nom"));
    ui.click(ui.find("readingClose"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("privacyDialog") == nullptr; }));

    // Neither fake opener recorded anything, so the licence and privacy texts were shown inside
    // the program.
    EXPECT_TRUE(ui.services.urlOpener->opened.isEmpty());
    EXPECT_TRUE(ui.services.fileOpener->opened.isEmpty());
    ui.expectNoQmlWarnings();
}

TEST(Dashboard, EveningReportButtonWritesTheReportAndOpensIt) {
    WindowHarness ui;
    runStartup();
    fillBoxes();
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    ui.click(ui.find("eveningReportButton"));
    // Writing the report is given up to 20000 ms before the file opener must have been called.
    ASSERT_TRUE(ui.waitFor([&] { return !ui.services.fileOpener->opened.isEmpty(); }, 20000));
    const QString pdf = ui.services.fileOpener->opened.first();
    EXPECT_TRUE(pdf.startsWith(AppContext::instance().documentsDir + "/rapport_soiree_")) << qPrintable(pdf);
    EXPECT_TRUE(QFileInfo::exists(pdf));
    // chopped(4) drops the four-character extension, and the CSV is expected beside the PDF under
    // the same name.
    EXPECT_TRUE(QFileInfo::exists(pdf.chopped(4) + ".csv"));
    ui.expectNoQmlWarnings();
}

// A file in the cards' place that is no box at all (a PDF saved over it, say): the
// dashboard opens with what still reads, and the volunteer is told where the whole file
// was kept rather than finding the cards gone without a word.
TEST(Dashboard, ADamagedBoxIsSaidAndItsWholeFileKeptAside) {
    WindowHarness ui;
    runStartup();
    fillBoxes();
    const QString home = QString::fromStdString(AppContext::instance().store().home().string());
    static constexpr char kPdfStart[] = "%PDF-1.7\n\xe2\xe3\xcf\xd3 not cards";
    // sizeof minus 1 leaves out the literal's terminating NUL, so the file receives exactly the
    // literal's characters and can be compared byte for byte below.
    const QByteArray notABox(kPdfStart, sizeof kPdfStart - 1);
    {
        // The cards box is the file named by kCardsBox plus ".box" in the store's home directory,
        // and it is overwritten before the program starts.
        QFile cards(home + "/" + QString::fromUtf8(kCardsBox.data(), kCardsBox.size()) + ".box");
        ASSERT_TRUE(cards.open(QIODevice::WriteOnly | QIODevice::Truncate));
        cards.write(notABox);
    }
    ASSERT_NE(ui.start(), nullptr);
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("errorDialog") != nullptr; }));
    const QString said = QQmlProperty::read(ui.find("errorDialogMessage"), "text").toString();
    EXPECT_TRUE(said.startsWith("Le fichier des cartons était endommagé : Numora a ouvert ce qui se lisait encore"))
        << qPrintable(said);
    // Exactly one copy named numora_cards.box.damaged-* must exist, the message must name its
    // native path, and its bytes must equal what was written.
    const QStringList copies = QDir(home).entryList({"numora_cards.box.damaged-*"}, QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(said.contains(QDir::toNativeSeparators(home + "/" + copies.first()))) << qPrintable(said);
    QFile copy(home + "/" + copies.first());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), notABox);
    ui.click(ui.find("errorDialogOk"));
    EXPECT_TRUE(ui.waitFor([&] { return ui.find("errorDialog") == nullptr; }));
    // Nothing was read from the damaged cards box, so the tile shows 0. The prizes box was
    // untouched and still shows 2.
    EXPECT_EQ(tileValue(ui, "tileCards"), "0");
    EXPECT_EQ(tileValue(ui, "tilePrizes"), "2");
    ui.expectNoQmlWarnings();
}

// "Caisse": the float and the count are typed in their dialog, and the dashboard shows
// the cash expected, what was counted and the difference.
TEST(Dashboard, TheCashBoxTakesTheFloatAndTheCountAndShowsTheDifference) {
    WindowHarness ui;
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    showCashBox(ui);
    // Before any count is typed, the counted figure reads "non comptées" instead of an amount.
    EXPECT_EQ(cashFigure(ui, "Espèces comptées"), "non comptées");

    ui.click(ui.find("cashFloatButton"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("cashAmountDialog") != nullptr; }));
    // A negative float is refused: the dialog stays open and its error line states the accepted
    // range with an example.
    ui.typeInto("cashAmountInput", "-3");
    ui.click(ui.find("cashAmountSave"));
    EXPECT_EQ(numora::testing::textOf(ui, "cashAmountError"), "Saisissez un montant de 0 ou plus, par exemple 50.00");
    // The trailing newline submits the dialog. With no receipts, the expected cash equals the
    // float of 50.00 €.
    ui.typeInto("cashAmountInput", "50\n");
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("cashAmountDialog") == nullptr; }));
    EXPECT_EQ(cashFigure(ui, "Fond de caisse"), "50.00 €");
    EXPECT_EQ(cashFigure(ui, "Espèces attendues"), "50.00 €");

    ui.click(ui.find("cashCountButton"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("cashAmountDialog") != nullptr; }));
    // A comma is accepted as the decimal separator: 52,5 is stored as 52.50, and the difference
    // 52.50 − 50.00 shows as +2.50 €.
    ui.typeInto("cashAmountInput", "52,5\n");
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("cashAmountDialog") == nullptr; }));
    EXPECT_EQ(cashFigure(ui, "Espèces comptées"), "52.50 €");
    EXPECT_EQ(cashFigure(ui, "Écart au comptage"), "+2.50 €");

    ui.click(ui.find("cashLinesButton"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("cashLinesDialog") != nullptr; }));
    // The float and the count each add one line, so the list holds 2.
    EXPECT_EQ(QQmlProperty::read(ui.find("cashLines"), "count").toInt(), 2);
    ui.expectNoQmlWarnings();
}

// The card screen, opened from its tile and left, closes every box of the process: the
// count is stored all the same. A count that cannot be stored says why inside the dialog.
TEST(Dashboard, TheCountIsStoredAfterAnotherScreenAndItsErrorStaysInsideTheDialog) {
    WindowHarness ui;
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    showCashBox(ui);
    ui.click(ui.find("cashFloatButton"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("cashAmountDialog") != nullptr; }));
    ui.typeInto("cashAmountInput", "50\n");
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("cashAmountDialog") == nullptr; }));
    ui.click(ui.find("tileCards"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("CardGeneratorPage") != nullptr; }));
    ui.settle(300);
    ui.click(ui.find("backButton"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("CardGeneratorPage") == nullptr; }));
    ui.settle(500);

    ui.click(ui.find("cashCountButton"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("cashAmountDialog") != nullptr; }));
    ui.typeInto("cashAmountInput", "71,30\n");
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("cashAmountDialog") == nullptr; }))
        << numora::testing::textOf(ui, "cashAmountError").toStdString();
    EXPECT_EQ(cashFigure(ui, "Espèces comptées"), "71.30 €");

    // Every store write now throws, so saving the count fails and the dialog must stay open with
    // an error that begins "Non enregistré".
    AppContext::instance().store().setWriteGate([](const std::string&) {
        throw std::runtime_error("refused by the test");
    });
    ui.click(ui.find("cashCountButton"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("cashAmountDialog") != nullptr; }));
    ui.typeInto("cashAmountInput", "72\n");
    ASSERT_TRUE(ui.waitFor([&] { return numora::testing::textOf(ui, "cashAmountError").startsWith("Non enregistré"); }));
    QQuickItem* error = ui.find("cashAmountError");
    QQuickItem* dialog = ui.find("cashAmountDialog");
    ASSERT_TRUE(error && dialog);
    // Both right edges are in scene coordinates. The error may reach at most half a pixel past the
    // dialog's edge, and at least two lines show that it wrapped.
    const qreal right = error->mapToScene(QPointF(error->width(), 0)).x();
    const qreal edge = dialog->mapToScene(QPointF(dialog->width(), 0)).x();
    EXPECT_LE(right, edge + 0.5) << "the message wraps inside the dialog";
    EXPECT_GE(QQmlProperty::read(error, "lineCount").toInt(), 2);
    // Removing the gate lets the following tests write to the store again.
    AppContext::instance().store().setWriteGate({});
    ui.expectNoQmlWarnings();
}
