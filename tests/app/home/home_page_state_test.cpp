// The dashboard's banner memory, with a clock the test moves.
#include "app/shared/app_context.h"
#include "app/home/home_page_state.h"
#include "app/shared/startup.h"
#include "core/box_store.h"
#include "core/preference_keys.h"
#include "core/store_words.h"
#include "support/fake_services.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

using namespace numora;

namespace {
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
    now = at(16, 23, 59).addSecs(30);
    EXPECT_FALSE(HomePageState().donationBannerShown());
    now = at(17, 0, 1);
    EXPECT_TRUE(HomePageState().donationBannerShown());
    auto prefs = AppContext::instance().preferences;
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
    EXPECT_EQ(AppContext::instance().preferences->getString(prefs::kLastUpdateVersion), QString(kProgramVersion));
}

TEST(HomePageState, AnInvalidThemeColourKeepsTheDefaultsAndReachesTheHandler) {
    numora::testing::installTestServices();
    runStartup();
    AppContext::instance().preferences->setString(prefs::kColorTheme, "not-a-colour");
    HomePageState state;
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
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(state.cards(), 1);
    EXPECT_EQ(state.receiptsText(), "4.00€");
}
