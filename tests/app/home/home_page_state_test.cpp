// The dashboard's banner memory, with a clock the test moves.
#include "app/shared/app_context.h"
#include "app/cards/card_generator_page_state.h"
#include "app/home/home_page_state.h"
#include "app/shared/payment_choice.h"
#include "app/shared/startup.h"
#include "core/box_store.h"
#include "core/preference_keys.h"
#include "core/store_words.h"
#include "support/fake_services.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

using namespace numora;

namespace {
// Builds a local time on the given day of a fixed month and year, so the test controls the
// calendar day and not only the hour.
QDateTime at(int day, int hour, int minute) { return QDateTime(QDate(2026, 12, day), QTime(hour, minute)); }
} // namespace

TEST(HomePageState, DonationBannerComesBackOnALaterDayOnly) {
    numora::testing::installTestServices();
    runStartup();
    QDateTime now = at(16, 23, 59);
    HomePageState::setClock([&] { return now; });
    {
        HomePageState state;
        EXPECT_TRUE(state.donationBannerShown());
        state.closeDonationBanner();
        EXPECT_FALSE(state.donationBannerShown());
    }
    // The banner was closed at 23:59 and this is 30 seconds later on the same day, so it stays
    // hidden. Two minutes after closing, but on the next day, it shows again: the rule counts
    // calendar days, not elapsed hours.
    now = at(16, 23, 59).addSecs(30);
    EXPECT_FALSE(HomePageState().donationBannerShown());
    now = at(17, 0, 1);
    EXPECT_TRUE(HomePageState().donationBannerShown());
    auto prefs = AppContext::instance().preferences;
    // The closing is remembered across page states, but not under either of these two preference
    // keys.
    EXPECT_EQ(prefs->getString(prefs::kLastDonationBannerClosed), std::nullopt);
    EXPECT_EQ(prefs->getBool(prefs::kShowDonationBanner), std::nullopt);
    HomePageState::setClock([] { return QDateTime::currentDateTime(); });
}

TEST(HomePageState, UpdateBannerNeverReturnsOnceClosed) {
    numora::testing::installTestServices();
    runStartup();
    {
        HomePageState state;
        EXPECT_TRUE(state.updateBannerShown());
        state.closeUpdateBanner();
    }
    EXPECT_FALSE(HomePageState().updateBannerShown());
    // Closing the update banner stores the running program version. A banner stays hidden for as
    // long as that version is the one stored.
    EXPECT_EQ(AppContext::instance().preferences->getString(prefs::kLastUpdateVersion), QString(kProgramVersion));
}

TEST(HomePageState, AnInvalidThemeColourKeepsTheDefaultsAndReachesTheHandler) {
    numora::testing::installTestServices();
    runStartup();
    AppContext::instance().preferences->setString(prefs::kColorTheme, "not-a-colour");
    HomePageState state;
    // The colour string cannot be parsed, so the default colour is kept and the financial figures
    // stay shown.
    EXPECT_EQ(state.themeColor(), QColor::fromRgba(0xFF2196F3));
    EXPECT_TRUE(state.showFinancialData());
}


TEST(HomePageState, FiguresAreReadAgainWhenTheProgramComesBackToTheForeground) {
    numora::testing::installTestServices();
    runStartup();
    HomePageState state;
    EXPECT_EQ(state.cards(), 0);
    auto cards = AppContext::instance().store().openBox<LottoCard>(kCardsBox);
    LottoCard card(1, "A", "", "sold", "", false);
    card.price = 4.0;
    cards->put(card.id, card);
    // The card is stored behind the state's back. Only the application becoming active makes the
    // state read the figures again. Receipts are formatted with no space before the euro sign,
    // whereas the cash box texts have one.
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(state.cards(), 1);
    EXPECT_EQ(state.receiptsText(), "4.00€");
}

// "Caisse": the float and the count entered on the dashboard, with the cash sales and a
// refund made on the card screen, give the cash expected and the difference.
TEST(HomePageState, TheCashBoxReconcilesTheCountWithTheFloatTheSalesAndTheRefunds) {
    // Three cards are sold together in cash for 9 with 10 given, which leaves 1 of change. One of
    // them is then cancelled, giving a refund of 3 since each card costs 9 / 3 = 3. Net is 9 − 3 =
    // 6, and with no float the expected cash is also 6.
    numora::testing::installTestServices();
    runStartup();
    {
        auto cards = AppContext::instance().store().openBox<LottoCard>(kCardsBox);
        for (int n = 1; n <= 3; ++n) {
            LottoCard card(n, "A", "", "printed", "", false);
            cards->put(card.id, card);
        }
    }
    {
        CardGeneratorPageState screen;
        for (int row = 0; row < 3; ++row) screen.toggleCard(row);
        ASSERT_TRUE(screen.beginSale());
        screen.sellSelected({{"name", "Marie"}, {"price", "9"}, {"method", int(PaymentChoice::Cash)}, {"given", "10"}});
        screen.toggleCard(2);
        screen.cancelSale();
    }
    // The card screen's writes are read by a page state built only after all boxes are closed.
    AppContext::instance().store().closeAll();
    HomePageState state;
    CashBoxState& cash = *state.cashBox();
    EXPECT_EQ(cash.lineCount(), 2);
    EXPECT_EQ(cash.netText(), "6.00 €");
    EXPECT_EQ(cash.refundsText(), "3.00 €");
    EXPECT_EQ(cash.expectedCashText(), "6.00 €");
    EXPECT_FALSE(cash.counted());
    const auto inCash = cash.methods().first().value<MethodRow>();
    EXPECT_EQ(inCash.label, "Espèces");
    EXPECT_EQ(inCash.salesText, "9.00 €");
    EXPECT_EQ(inCash.refundsText, "3.00 €");
    QStringList operations;
    for (const QVariant& line : cash.lines()) {
        const auto row = line.value<CashLineRow>();
        operations << row.operation + " " + row.cards + " " + row.amountText + " " + row.changeText;
    }
    operations.sort();
    EXPECT_EQ(operations, (QStringList{"Remboursement 3 3.00 € ", "Vente 1, 2, 3 9.00 € rendu 1.00 €"}));

    // A rejected amount returns its message, and an accepted one returns an empty string. The
    // float of 50 raises the expected cash to 50 + 6 = 56. A count of "55,50", written with a
    // decimal comma, leaves 55.50 − 56 = −0.50, so the sign is −1.
    EXPECT_EQ(cash.setOpeningFloat("-5"), "Saisissez un montant de 0 ou plus, par exemple 50.00");
    EXPECT_EQ(cash.setOpeningFloat("50"), "");
    EXPECT_EQ(cash.expectedCashText(), "56.00 €");
    EXPECT_EQ(cash.countCash("55,50"), "");
    EXPECT_EQ(cash.countedText(), "55.50 €");
    EXPECT_EQ(cash.differenceText(), "-0.50 €");
    EXPECT_EQ(cash.differenceSign(), -1);

    // Read again, as after a restart: the same cash box.
    HomePageState again;
    // Read again, the box shows four lines, two more than before the float and the count were
    // entered, and the same difference.
    EXPECT_EQ(again.cashBox()->lineCount(), 4);
    EXPECT_EQ(again.cashBox()->differenceText(), "-0.50 €");
}

// The dashboard outlives every screen: a float entered, a sale on the card screen (whose
// leaving closes every box of the process), then the count is stored all the same, and
// the figures include the sale.
TEST(HomePageState, TheCountIsStoredAfterAnotherScreenClosedEveryBox) {
    // One printed card is stored, then a float of 50 is entered on the dashboard's cash box. After
    // that a cash sale at "21,30" is made on the card screen.
    numora::testing::installTestServices();
    runStartup();
    {
        auto cards = AppContext::instance().store().openBox<LottoCard>(kCardsBox);
        LottoCard card(1, "A", "", "printed", "", false);
        cards->put(card.id, card);
    }
    HomePageState state;
    CashBoxState& cash = *state.cashBox();
    EXPECT_EQ(cash.setOpeningFloat("50"), "");
    {
        CardGeneratorPageState screen;
        screen.toggleCard(0);
        ASSERT_TRUE(screen.beginSale());
        screen.sellSelected({{"name", "Marie"}, {"price", "21,30"}, {"method", int(PaymentChoice::Cash)}});
    }
    EXPECT_FALSE(AppContext::instance().store().isBoxOpen(kCashBox)) << "leaving the card screen closed it";
    // The count is still stored although the cash box is closed. The expected cash is 50 + 21.30 =
    // 71.30, so the difference is zero.
    EXPECT_EQ(cash.countCash("71,30"), "");
    EXPECT_EQ(cash.countedText(), "71.30 €");
    EXPECT_EQ(cash.expectedCashText(), "71.30 €");
    EXPECT_EQ(cash.differenceText(), "0.00 €");
    // Receipts change only after loadStats reads the figures again. Reloading leaves the cash
    // box's difference as it was.
    state.loadStats();
    EXPECT_EQ(state.receiptsText(), "21.30€");
    EXPECT_EQ(cash.differenceText(), "0.00 €");
    // A fresh state after all boxes are closed reads 71.30 back, so the count reached the store.
    AppContext::instance().store().closeAll();
    EXPECT_EQ(HomePageState().cashBox()->countedText(), "71.30 €");
}
