// The live board as the draw screen drives it: the switch and the port preferences,
// nothing listening while off, the board the phones receive, and what never leaves.
#include "app/live_board/hall_network.h"
#include "app/live_board/live_board.h"
#include "app/loto/loto_page_state.h"
#include "app/shared/app_context.h"
#include "app/shared/startup.h"
#include "core/app_log.h"
#include "core/preference_keys.h"
#include "support/draw_fixtures.h"
#include "support/eventually.h"
#include "support/fake_services.h"
#include "support/free_port.h"
#include "support/loopback_hall.h"

#include <QElapsedTimer>
#include <QFile>
#include <QEventLoop>
#include <QTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QtWebSockets/QWebSocket>

#include <gtest/gtest.h>

#include <functional>

using namespace numora;
using namespace numora::testing;

namespace {

QAbstractSocket::SocketError connectTo(quint16 port, const QHostAddress& address = QHostAddress::LocalHost) {
    QTcpSocket socket;
    socket.connectToHost(address, port);
    if (socket.waitForConnected(2000)) return QAbstractSocket::UnknownSocketError;
    return socket.error();
}

class LiveBoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        services = installTestServices();
        runStartup();
        port = freePort();
        AppContext::instance().preferences->setDouble(prefs::kLiveBoardPort, port);
    }
    void TearDown() override { AppContext::instance().store().closeAll(); }

    TestServices services;
    quint16 port = 0;
};

} // namespace

TEST_F(LiveBoardTest, OffByDefaultNothingListensAndTheSwitchStartsAndStopsIt) {
    LotoPageState state;
    LiveBoard live;
    live.setState(&state);
    EXPECT_FALSE(live.enabled());
    EXPECT_FALSE(live.listening());
    EXPECT_EQ(connectTo(port), QAbstractSocket::ConnectionRefusedError);

    live.setHallAddressSource(loopbackHall());
    live.setEnabled(true);
    EXPECT_TRUE(AppContext::instance().preferences->getBool(prefs::kLiveBoard).value_or(false));
    ASSERT_TRUE(live.listening()) << live.problem().toStdString();
    EXPECT_TRUE(live.localNetworkFound());
    EXPECT_EQ(live.address(), QStringLiteral("http://127.0.0.2:%1/").arg(port));
    EXPECT_TRUE(live.qrSource().startsWith("data:image/png;base64,"));
    EXPECT_EQ(connectTo(port), QAbstractSocket::UnknownSocketError);
    EXPECT_EQ(connectTo(port, kLoopbackHall), QAbstractSocket::UnknownSocketError);

    // The settings screen switches it off through the preference alone.
    AppContext::instance().preferences->setBool(prefs::kLiveBoard, false);
    EXPECT_FALSE(live.listening());
    EXPECT_EQ(live.address(), QString());
    EXPECT_EQ(connectTo(port), QAbstractSocket::ConnectionRefusedError);
    QFile log(QString::fromStdString(AppLog::path().string()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString lines = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(lines.contains("[INFO] Tableau en direct : http://")) << lines.toStdString();
    EXPECT_TRUE(lines.contains("[INFO] Tableau en direct arrêté (0 messages ignorés")) << lines.toStdString();
}

TEST_F(LiveBoardTest, ItListensOnTheHallsNetworkAndThisMachineOnly) {
    AppContext::instance().preferences->setBool(prefs::kLiveBoard, true);
    LotoPageState state;
    LiveBoard live;
    live.setState(&state);
    ASSERT_TRUE(live.listening()) << live.problem().toStdString();
    // This machine's own addresses: one that is not the hall's (a modem's, a public one)
    // never answers.
    for (const QHostAddress& address : machineAddresses()) {
        if (!isHallAddress(address) && !address.isLoopback()) {
            EXPECT_EQ(connectTo(port, address), QAbstractSocket::ConnectionRefusedError) << address.toString().toStdString();
        }
    }

    // No hall network at all: this machine alone reaches the board, and no address is
    // given to the players.
    live.setEnabled(false);
    live.setHallAddressSource([] { return QList<QHostAddress>{}; });
    live.setEnabled(true);
    ASSERT_TRUE(live.listening()) << live.problem().toStdString();
    EXPECT_FALSE(live.localNetworkFound());
    EXPECT_EQ(live.address(), QString());
    EXPECT_EQ(live.qrSource(), QString());
    EXPECT_EQ(connectTo(port), QAbstractSocket::UnknownSocketError);
    EXPECT_EQ(connectTo(port, kLoopbackHall), QAbstractSocket::ConnectionRefusedError);
    QFile log(QString::fromStdString(AppLog::path().string()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains("[LIVE-001] Tableau en direct : aucun réseau local trouvé"));

    // The wifi joined since: looking again serves the hall too.
    live.setHallAddressSource(loopbackHall());
    live.lookForHallNetwork();
    EXPECT_TRUE(live.localNetworkFound());
    EXPECT_EQ(connectTo(port, kLoopbackHall), QAbstractSocket::UnknownSocketError);
}

TEST_F(LiveBoardTest, WithoutTheDrawScreenNothingIsServedEvenWhenOn) {
    AppContext::instance().preferences->setBool(prefs::kLiveBoard, true);
    LiveBoard settingsOnly;
    EXPECT_TRUE(settingsOnly.enabled());
    EXPECT_FALSE(settingsOnly.listening());
    EXPECT_EQ(connectTo(port), QAbstractSocket::ConnectionRefusedError);
}

TEST_F(LiveBoardTest, APortInUseIsSaidAndTheDrawGoesOn) {
    QTcpServer squatter;
    ASSERT_TRUE(squatter.listen(QHostAddress::Any, port));
    AppContext::instance().preferences->setBool(prefs::kLiveBoard, true);
    LotoPageState state;
    LiveBoard live;
    live.setState(&state);
    EXPECT_FALSE(live.listening());
    EXPECT_TRUE(live.problem().contains(QStringLiteral("déjà utilisé"))) << live.problem().toStdString();
    state.addNumber(12);
    EXPECT_EQ(state.drawnCount(), 1);
    // Another port, and it serves.
    live.editPort(QString::number(freePort()));
    EXPECT_TRUE(live.listening()) << live.problem().toStdString();
    EXPECT_EQ(live.problem(), QString());
}

TEST_F(LiveBoardTest, ThePortFieldKeepsOnlyAUsablePort) {
    LiveBoard live;
    struct Case {
        const char* text;
        bool kept;
    };
    for (const Case& c : {Case{"8091", true}, Case{"80", false}, Case{"70000", false}, Case{"abc", false},
                          Case{"", false}, Case{" 9000 ", true}, Case{"1023", false}, Case{"65535", true}}) {
        live.editPort(QString::fromLatin1(c.text));
        EXPECT_EQ(live.portError().isEmpty(), c.kept) << c.text;
        if (c.kept) {
            EXPECT_EQ(AppContext::instance().preferences->getDouble(prefs::kLiveBoardPort).value_or(0),
                      QString::fromLatin1(c.text).trimmed().toDouble()) << c.text;
        }
    }
    // A stored port out of range falls back on the default.
    AppContext::instance().preferences->setDouble(prefs::kLiveBoardPort, 1e12);
    EXPECT_EQ(live.port(), prefs::kLiveBoardPortDefault);
}

TEST_F(LiveBoardTest, PhonesFollowTheNumbersAndTheWinnersButNoPersonalData) {
    LottoCard card = cardWithRows(12, "sold", {{1, 10, 20, 30, 40}, {2, 11, 21, 31, 41}, {3, 12, 22, 32, 42}},
                                  "Dupont Marcelle");
    card.phone = "0612345678";
    card.email = "marcelle@example.org";
    card.price = 7.25;
    putAll<LottoCard>(kCardsBox, {card});
    putAll<Game>(kGamesBox, {programmeDraw(1, "Quine")});
    AppContext::instance().preferences->setBool(prefs::kNotifyWinners, true);
    AppContext::instance().preferences->setBool(prefs::kLiveBoard, true);
    LotoPageState state;
    LiveBoard live;
    live.setHallAddressSource(loopbackHall());
    live.setState(&state);
    ASSERT_TRUE(live.listening());

    QWebSocket phone;
    QStringList received;
    QObject::connect(&phone, &QWebSocket::textMessageReceived, [&](const QString& text) { received << text; });
    QSignalSpy connected(&phone, &QWebSocket::connected);
    phone.open(QUrl(live.address().replace("http://", "ws://") + "ws"));
    ASSERT_TRUE(connected.wait(numora::testing::scaledWait(3000)));
    EXPECT_TRUE(eventually([&] { return !received.isEmpty(); }, 3000));

    for (int n : {1, 10, 20, 30, 40}) state.addNumber(n);
    EXPECT_TRUE(eventually([&] { return QJsonDocument::fromJson(received.last().toUtf8()).object().value("numbers").toArray().size() == 5; }, 3000));
    // One board per step, not one per signal.
    EXPECT_LE(received.size(), 1 + 5);
    const QJsonObject board = QJsonDocument::fromJson(received.last().toUtf8()).object();
    EXPECT_EQ(board.value("numbers").toArray(), (QJsonArray{1, 10, 20, 30, 40}));
    EXPECT_EQ(board.value("winners").toArray(), QJsonArray{12});
    EXPECT_EQ(board.value("type").toString(), "Quine");
    EXPECT_TRUE(board.value("title").toString().startsWith("Tirage 1"));
    for (const QString& message : received)
        for (const char* secret : {"Dupont", "Marcelle", "0612345678", "example.org", "7.25", "propriétaire"})
            EXPECT_FALSE(message.contains(QString::fromUtf8(secret))) << secret << " in " << message.toStdString();

    state.dismissWinners();
    EXPECT_TRUE(eventually([&] { return QJsonDocument::fromJson(received.last().toUtf8()).object().value("winners").toArray().isEmpty(); }, 3000));
}
