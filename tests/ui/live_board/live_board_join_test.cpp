// Joining the live board from the hall: the switch in "Paramètres du tirage" and in the
// settings, the address and its QR code in the options dialog and on the audience window,
// how many phones follow cards, what the dialog says when no hall network is found, and
// nothing listening once it is off.
#include "support/draw_screen_actions.h"
#include "support/free_port.h"
#include "support/loopback_hall.h"

#include "app/live_board/live_board.h"
#include "app/shared/startup.h"
#include "core/preference_keys.h"

#include <QDir>
#include <QQmlProperty>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QtWebSockets/QWebSocket>

#include <gtest/gtest.h>

using namespace numora;
using namespace numora::testing;

namespace {

bool refused(quint16 port) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    return !socket.waitForConnected(2000) && socket.error() == QAbstractSocket::ConnectionRefusedError;
}

} // namespace

TEST(LiveBoardJoin, TheOptionsSwitchServesAndShowsTheAddressAndItsCode) {
    WindowHarness ui;
    runStartup();
    const quint16 port = freePort();
    AppContext::instance().preferences->setDouble(prefs::kLiveBoardPort, port);
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    ASSERT_NE(openDrawScreen(ui), nullptr);
    LiveBoard* live = ui.window()->findChild<LiveBoard*>();
    ASSERT_NE(live, nullptr);
    EXPECT_FALSE(live->listening());
    EXPECT_TRUE(refused(port));

    ui.chooseMenuEntry("mainMenu", "Options");
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("drawOptionsDialog") != nullptr; }));
    EXPECT_EQ(ui.find("optionsLiveBoard"), nullptr);
    // No hall network: it serves this machine alone, says so, and shows no code.
    live->setHallAddressSource([] { return QList<QHostAddress>{}; });
    ui.click(ui.find("liveBoardOptionSwitch"));
    ASSERT_TRUE(ui.waitFor([&] { return live->listening(); }));
    EXPECT_TRUE(textOf(ui, "liveBoardOptionSubtitle").startsWith("Aucun réseau local trouvé"))
        << textOf(ui, "liveBoardOptionSubtitle").toStdString();
    EXPECT_EQ(ui.find("optionsLiveBoard"), nullptr);
    ui.settle(300);
    if (qEnvironmentVariableIsSet("NUMORA_SHOTS_DIR"))
        ui.grab().save(qEnvironmentVariable("NUMORA_SHOTS_DIR") + "/live_board_options_no_network.png");

    // The wifi joined, the options opened again: the hall's address and the code of it.
    live->setHallAddressSource(loopbackHall());
    ui.click(ui.find("optionsClose"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("drawOptionsDialog") == nullptr; }));
    ui.chooseMenuEntry("mainMenu", "Options");
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("optionsLiveBoard") != nullptr; }));
    EXPECT_TRUE(live->listening());
    EXPECT_EQ(AppContext::instance().preferences->getBool(prefs::kLiveBoard), std::optional<bool>(true));
    EXPECT_EQ(live->address(), QStringLiteral("http://127.0.0.2:%1/").arg(port));
    EXPECT_EQ(textOf(ui, "liveBoardAddress"), live->address());
    EXPECT_EQ(textOf(ui, "liveBoardOptionSubtitle"), "Les joueurs suivent le tableau sur leur téléphone");
    QQuickItem* code = ui.find("liveBoardQr");
    ASSERT_NE(code, nullptr);
    EXPECT_TRUE(ui.waitFor([&] { return QQmlProperty::read(code, "status").toInt() == 1; }));  // Image.Ready
    EXPECT_GE(code->width(), 100);
    // A phone whose page follows cards: counted, and nothing else said of it.
    EXPECT_EQ(textOf(ui, "liveBoardFollowers"), "Aucun téléphone ne suit de carton");
    QWebSocket following;
    following.open(QUrl(live->address().replace("http://", "ws://") + "ws/cartons"));
    EXPECT_TRUE(ui.waitFor([&] { return textOf(ui, "liveBoardFollowers") == "1 téléphone suit des cartons"; }))
        << textOf(ui, "liveBoardFollowers").toStdString();
    ui.settle(300);
    if (qEnvironmentVariableIsSet("NUMORA_SHOTS_DIR"))
        ui.grab().save(qEnvironmentVariable("NUMORA_SHOTS_DIR") + "/live_board_options.png");
    ui.click(ui.find("optionsClose"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("drawOptionsDialog") == nullptr; }));

    // The audience window shows how to join, in its corner.
    ui.click(ui.find("audienceButton"));
    ASSERT_TRUE(ui.waitFor([&] { return audienceWindow(ui) && audienceWindow(ui)->isVisible(); }));
    ASSERT_TRUE(ui.waitFor([&] { return audienceItem(ui, "audienceLiveBoard") != nullptr; }));
    EXPECT_EQ(QQmlProperty::read(WindowHarness::findInWindow(audienceWindow(ui), "liveBoardAddress"), "text").toString(),
              live->address());
    ui.settle(300);
    if (qEnvironmentVariableIsSet("NUMORA_SHOTS_DIR"))
        audienceWindow(ui)->grabWindow().save(qEnvironmentVariable("NUMORA_SHOTS_DIR") + "/live_board_audience.png");

    // Off again: the corner empties and nothing listens.
    live->setEnabled(false);
    ASSERT_TRUE(ui.waitFor([&] { return audienceItem(ui, "audienceLiveBoard") == nullptr; }));
    EXPECT_TRUE(refused(port));
    ui.expectNoQmlWarnings();
}

TEST(LiveBoardJoin, TheSettingsScreenKeepsTheSwitchAndThePort) {
    WindowHarness ui;
    runStartup();
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    ui.click(ui.find("railSettings"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("SettingsPage") != nullptr; }));
    ASSERT_TRUE(ui.waitFor([&] { return !ui.find("routeStack")->property("busy").toBool(); }));
    QQuickItem* field = ui.find("liveBoardPortFieldInput");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(QQmlProperty::read(field, "text").toString(), "8090");
    field->forceActiveFocus();
    QTest::keyClick(ui.window(), Qt::Key_A, Qt::ControlModifier);
    for (const char c : QByteArray("80")) QTest::keyClick(ui.window(), c);
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("liveBoardPortFieldError") != nullptr; }));
    EXPECT_EQ(AppContext::instance().preferences->getDouble(prefs::kLiveBoardPort), std::nullopt);
    for (const char c : QByteArray("81")) QTest::keyClick(ui.window(), c);
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("liveBoardPortFieldError") == nullptr; }));
    EXPECT_EQ(AppContext::instance().preferences->getDouble(prefs::kLiveBoardPort), std::optional<double>(8081));

    QQuickItem* toggle = ui.find("switch:liveBoard");
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(QQmlProperty::read(toggle, "checked").toBool());
    QMetaObject::invokeMethod(toggle, "clicked");
    ASSERT_TRUE(ui.waitFor([&] { return QQmlProperty::read(toggle, "checked").toBool(); }));
    EXPECT_EQ(AppContext::instance().preferences->getBool(prefs::kLiveBoard), std::optional<bool>(true));
    // The settings screen only keeps the choice; it serves nothing itself.
    LiveBoard* preferences = ui.window()->findChild<LiveBoard*>();
    ASSERT_NE(preferences, nullptr);
    EXPECT_TRUE(preferences->enabled());
    EXPECT_FALSE(preferences->listening());
    ui.expectNoQmlWarnings();
}
