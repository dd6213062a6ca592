// The live board in a real browser: Debian's chromium, headless, opens the page from the
// running program (the real draw screen in a real window), follows 20 typed numbers and a
// winner, says when the link is lost and comes back by itself, and is photographed at a
// phone's size (390 x 844) and a tablet's. Driven over the DevTools protocol from here,
// with a QWebSocket. Skipped only when chromium is not installed.
#include "support/draw_fixtures.h"
#include "support/draw_screen_actions.h"
#include "support/free_port.h"
#include "support/headless_chromium.h"

#include "app/live_board/live_board.h"
#include "app/shared/startup.h"
#include "core/preference_keys.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace numora;
using namespace numora::testing;

TEST(LiveBoardInBrowser, APhoneFollowsTwentyNumbersAndAWinnerAndComesBackAfterALoss) {
    if (HeadlessChromium::executable().isEmpty()) GTEST_SKIP() << "chromium is not installed";

    WindowHarness ui;
    runStartup();
    putAll<LottoCard>(kCardsBox, {cardWithRows(12, "sold", kRows12, "Dupont")});
    putAll<Game>(kGamesBox, {programmeDraw(1, "Quine")});
    AppContext::instance().store().closeAll();
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    // After the first start's defaults.
    auto& prefs = *AppContext::instance().preferences;
    prefs.setBool(prefs::kNotifyWinners, true);
    prefs.setBool(prefs::kLiveBoard, true);
    prefs.setDouble(prefs::kLiveBoardPort, freePort());
    ASSERT_NE(openDrawScreen(ui), nullptr);
    LiveBoard* live = ui.window()->findChild<LiveBoard*>();
    ASSERT_NE(live, nullptr);
    ASSERT_TRUE(live->listening()) << live->problem().toStdString();
    // The browser reaches it on the machine itself, at the port the address names.
    const QString page = QStringLiteral("http://127.0.0.1:%1/").arg(live->server().port());

    HeadlessChromium browser(ui);
    const QString started = browser.start();
    ASSERT_EQ(started, QString()) << started.toStdString();
    const QString target = browser.pageTarget();
    ASSERT_FALSE(target.isEmpty());
    DevTools tab(ui);
    ASSERT_TRUE(tab.open(target));
    tab.call("Emulation.setDeviceMetricsOverride", {{"width", 390}, {"height", 844}, {"deviceScaleFactor", 1}, {"mobile", true}});
    tab.call("Page.navigate", {{"url", page}});
    const QString count = "document.body.getAttribute('data-count') || ''";
    const QString status = "document.getElementById('status').textContent";
    ASSERT_TRUE(tab.waitUntil(count, "0", 15000)) << tab.evaluate("document.documentElement.outerHTML").toStdString();
    EXPECT_EQ(tab.evaluate(status), "En direct");
    EXPECT_EQ(tab.evaluate("document.documentElement.lang"), "fr");

    // Nineteen numbers that win nothing, then 40 that completes card 12's first row.
    const std::vector<int> numbers = {5, 7, 9, 15, 17, 19, 25, 27, 29, 35, 37, 39, 45, 47, 49, 1, 10, 20, 30, 40};
    for (size_t i = 0; i < numbers.size(); ++i) {
        enter(ui, QString::number(numbers[i]));
        ASSERT_TRUE(tab.waitUntil(count, QString::number(i + 1))) << "number " << numbers[i];
        EXPECT_EQ(tab.evaluate("document.getElementById('last0').textContent"), QString::number(numbers[i]));
        EXPECT_EQ(tab.evaluate(QStringLiteral("document.getElementById('n%1').classList.contains('drawn')").arg(numbers[i])),
                  "true");
    }
    EXPECT_EQ(tab.evaluate("document.getElementById('last1').textContent"), "30");
    EXPECT_EQ(tab.evaluate("document.getElementById('n2').classList.contains('drawn')"), "false");
    ASSERT_TRUE(tab.waitUntil("document.getElementById('winners').hidden", "false"));
    EXPECT_EQ(tab.evaluate("document.getElementById('winnerNumbers').textContent"), "N° 12");
    EXPECT_FALSE(tab.evaluate("document.body.innerText").contains("Dupont"));

    const QImage phone = tab.screenshot(390, 844, true);
    EXPECT_EQ(phone.size(), QSize(390, 844));
    EXPECT_TRUE(phone.save(browserShotsDir() + "/live_board_phone.png"));
    const QImage landscape = tab.screenshot(844, 390, true);
    EXPECT_TRUE(landscape.save(browserShotsDir() + "/live_board_phone_landscape.png"));
    const QImage tablet = tab.screenshot(820, 1180, true);
    EXPECT_EQ(tablet.size(), QSize(820, 1180));
    EXPECT_TRUE(tablet.save(browserShotsDir() + "/live_board_tablet.png"));

    // The link lost is said plainly; the page comes back by itself when the board does.
    live->setEnabled(false);
    ASSERT_TRUE(tab.waitUntil(status, "Connexion perdue : reconnexion en cours…"));
    const QImage lost = tab.screenshot(390, 844, true);
    EXPECT_TRUE(lost.save(browserShotsDir() + "/live_board_phone_lost.png"));
    live->setEnabled(true);
    ASSERT_TRUE(live->listening());
    ASSERT_TRUE(tab.waitUntil(status, "En direct", 15000));
    EXPECT_EQ(tab.evaluate(count), "20");
    ui.expectNoQmlWarnings();
}
