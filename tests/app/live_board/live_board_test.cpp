// The live board as the draw screen drives it: the switch and the port preferences,
// nothing listening while off, the board the phones receive, a card's grid for the player
// who types its number, the phones that follow cards counted, and what never leaves.
#include "app/live_board/hall_network.h"
#include "app/live_board/live_board.h"
#include "app/loto/loto_page_state.h"
#include "app/shared/app_context.h"
#include "app/shared/startup.h"
#include "core/app_log.h"
#include "core/preference_keys.h"
#include "core/qr_payload.h"
#include "support/draw_fixtures.h"
#include "support/eventually.h"
#include "support/fake_services.h"
#include "support/free_port.h"
#include "support/loopback_hall.h"
#include "support/page_exchange.h"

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

// Returns UnknownSocketError when the connection succeeds within two seconds and the socket's
// error otherwise, so a check against ConnectionRefusedError shows that nothing listens on that
// address and port. The socket goes out of scope on return, which closes any connection made.
QAbstractSocket::SocketError connectTo(quint16 port, const QHostAddress& address = QHostAddress::LocalHost) {
    QTcpSocket socket;
    socket.connectToHost(address, port);
    if (socket.waitForConnected(2000)) return QAbstractSocket::UnknownSocketError;
    return socket.error();
}

class LiveBoardTest : public ::testing::Test {
protected:
    // Services are installed before startup runs. A port free right now is then stored as the
    // board's port, so each board here binds a port no other process holds. The port is written
    // with setDouble, the same call the port field's checks read back with getDouble.
    void SetUp() override {
        services = installTestServices();
        runStartup();
        port = freePort();
        AppContext::instance().preferences->setDouble(prefs::kLiveBoardPort, port);
    }
    // Runs after each test whatever its outcome, closing what the store opened so nothing is left
    // open once the test ends.
    void TearDown() override { AppContext::instance().store().closeAll(); }

    TestServices services;
    // Stays zero until SetUp picks a free port.
    quint16 port = 0;
};

} // namespace

TEST_F(LiveBoardTest, OffByDefaultNothingListensAndTheSwitchStartsAndStopsIt) {
    LotoPageState state;
    LiveBoard live;
    live.setState(&state);
    // Off is the default. Only setState has been called, and nothing answers on the port.
    EXPECT_FALSE(live.enabled());
    EXPECT_FALSE(live.listening());
    EXPECT_EQ(connectTo(port), QAbstractSocket::ConnectionRefusedError);

    live.setHallAddressSource(loopbackHall());
    live.setEnabled(true);
    // The switch writes the same preference the settings screen writes, so both share one state.
    EXPECT_TRUE(AppContext::instance().preferences->getBool(prefs::kLiveBoard).value_or(false));
    ASSERT_TRUE(live.listening()) << live.problem().toStdString();
    EXPECT_TRUE(live.localNetworkFound());
    EXPECT_EQ(live.address(), QStringLiteral("http://127.0.0.2:%1/").arg(port));
    EXPECT_TRUE(live.qrSource().startsWith("data:image/png;base64,"));
    // Both this machine's loopback and the hall's address answer while the board is on.
    EXPECT_EQ(connectTo(port), QAbstractSocket::UnknownSocketError);
    EXPECT_EQ(connectTo(port, kLoopbackHall), QAbstractSocket::UnknownSocketError);

    // The settings screen switches it off through the preference alone.
    AppContext::instance().preferences->setBool(prefs::kLiveBoard, false);
    // Only the preference changed, yet the listener is closed and the address cleared, so the
    // board follows the preference without any call to setEnabled.
    EXPECT_FALSE(live.listening());
    EXPECT_EQ(live.address(), QString());
    EXPECT_EQ(connectTo(port), QAbstractSocket::ConnectionRefusedError);
    // The log keeps one line for the start, with the address, and one for the stop, which reports
    // how many messages were ignored (zero here).
    QFile log(QString::fromStdString(AppLog::path().string()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString lines = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(lines.contains("[INFO] Tableau en direct : http://")) << lines.toStdString();
    EXPECT_TRUE(lines.contains("[INFO] Tableau en direct arrêté (0 messages ignorés")) << lines.toStdString();
}

TEST_F(LiveBoardTest, ItListensOnTheHallsNetworkAndThisMachineOnly) {
    // The preference is on before the board exists, so setState alone starts it. No address source
    // is set here, so the board uses the real hall network of this machine.
    AppContext::instance().preferences->setBool(prefs::kLiveBoard, true);
    LotoPageState state;
    LiveBoard live;
    live.setState(&state);
    ASSERT_TRUE(live.listening()) << live.problem().toStdString();
    // This machine's own addresses: one that is not the hall's (a modem's, a public one)
    // never answers.
    for (const QHostAddress& address : machineAddresses()) {
        // Only addresses that are neither the hall's nor loopback are checked. Each must refuse,
        // because the board binds only the hall's addresses and this machine's.
        if (!isHallAddress(address) && !address.isLoopback()) {
            EXPECT_EQ(connectTo(port, address), QAbstractSocket::ConnectionRefusedError) << address.toString().toStdString();
        }
    }

    // No hall network at all: this machine alone reaches the board, and no address is
    // given to the players.
    live.setEnabled(false);
    // Switching off, then on again with an empty source, restarts the board with no hall network
    // at all.
    live.setHallAddressSource([] { return QList<QHostAddress>{}; });
    live.setEnabled(true);
    ASSERT_TRUE(live.listening()) << live.problem().toStdString();
    EXPECT_FALSE(live.localNetworkFound());
    EXPECT_EQ(live.address(), QString());
    EXPECT_EQ(live.qrSource(), QString());
    // Loopback still answers, but the hall address is refused: the board serves this machine
    // alone.
    EXPECT_EQ(connectTo(port), QAbstractSocket::UnknownSocketError);
    EXPECT_EQ(connectTo(port, kLoopbackHall), QAbstractSocket::ConnectionRefusedError);
    // The empty network is logged under the code LIVE-001 rather than as a plain information line.
    QFile log(QString::fromStdString(AppLog::path().string()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains("[LIVE-001] Tableau en direct : aucun réseau local trouvé"));

    // The wifi joined since: looking again serves the hall too.
    live.setHallAddressSource(loopbackHall());
    // Looking again reads the source without a restart, and the hall address then answers.
    live.lookForHallNetwork();
    EXPECT_TRUE(live.localNetworkFound());
    EXPECT_EQ(connectTo(port, kLoopbackHall), QAbstractSocket::UnknownSocketError);
}

TEST_F(LiveBoardTest, WithoutTheDrawScreenNothingIsServedEvenWhenOn) {
    AppContext::instance().preferences->setBool(prefs::kLiveBoard, true);
    LiveBoard settingsOnly;
    // The preference is on, but without the draw screen's state nothing is served.
    EXPECT_TRUE(settingsOnly.enabled());
    EXPECT_FALSE(settingsOnly.listening());
    EXPECT_EQ(connectTo(port), QAbstractSocket::ConnectionRefusedError);
}

TEST_F(LiveBoardTest, APortInUseIsSaidAndTheDrawGoesOn) {
    QTcpServer squatter;
    // Any other socket bound to the port on every address makes the board's own listen fail.
    ASSERT_TRUE(squatter.listen(QHostAddress::Any, port));
    AppContext::instance().preferences->setBool(prefs::kLiveBoard, true);
    LotoPageState state;
    LiveBoard live;
    live.setState(&state);
    EXPECT_FALSE(live.listening());
    // The failure is reported through problem() in French, as the screen shows it.
    EXPECT_TRUE(live.problem().contains(QStringLiteral("déjà utilisé"))) << live.problem().toStdString();
    // The draw keeps working whether or not the board is served.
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
    // Ports below 1024 are refused; 1023 and 80 show it. The case 70000 shows that 65535 is the
    // top, and spaces around the digits are trimmed, so " 9000 " is kept as 9000. Empty and
    // non-numeric text is refused.
    for (const Case& c : {Case{"8091", true}, Case{"80", false}, Case{"70000", false}, Case{"abc", false},
                          Case{"", false}, Case{" 9000 ", true}, Case{"1023", false}, Case{"65535", true}}) {
        live.editPort(QString::fromLatin1(c.text));
        EXPECT_EQ(live.portError().isEmpty(), c.kept) << c.text;
        // Only a kept port is checked against the stored preference, compared as the trimmed text
        // read as a number.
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
    // Card 12 is sold, and its first row is 1, 10, 20, 30, 40. Its holder's name, phone, email and
    // price must never reach a phone.
    LottoCard card = cardWithRows(12, "sold", {{1, 10, 20, 30, 40}, {2, 11, 21, 31, 41}, {3, 12, 22, 32, 42}},
                                  "Dupont Marcelle");
    card.phone = "0612345678";
    card.email = "marcelle@example.org";
    card.price = 7.25;
    putAll<LottoCard>(kCardsBox, {card});
    putAll<Game>(kGamesBox, {programmeDraw(1, "Quine")});
    // The notify-winners preference is on, so a winning card shows up in the board's winners.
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
    // The WebSocket URL comes from the page address by swapping the scheme and appending "ws".
    phone.open(QUrl(live.address().replace("http://", "ws://") + "ws"));
    ASSERT_TRUE(connected.wait(numora::testing::scaledWait(3000)));
    // A phone receives a board as soon as it connects, before any number is drawn.
    EXPECT_TRUE(eventually([&] { return !received.isEmpty(); }, 3000));

    // These five numbers complete card 12's first row, which makes it a Quine winner in programme
    // draw 1.
    for (int n : {1, 10, 20, 30, 40}) state.addNumber(n);
    EXPECT_TRUE(eventually([&] { return QJsonDocument::fromJson(received.last().toUtf8()).object().value("numbers").toArray().size() == 5; }, 3000));
    // One board per step, not one per signal.
    EXPECT_LE(received.size(), 1 + 5);
    const QJsonObject board = QJsonDocument::fromJson(received.last().toUtf8()).object();
    EXPECT_EQ(board.value("numbers").toArray(), (QJsonArray{1, 10, 20, 30, 40}));
    EXPECT_EQ(board.value("winners").toArray(), QJsonArray{12});
    EXPECT_EQ(board.value("type").toString(), "Quine");
    EXPECT_TRUE(board.value("title").toString().startsWith("Tirage 1"));
    // Every message sent, from the first to the last, is searched for the holder's data and the
    // price.
    for (const QString& message : received)
        for (const char* secret : {"Dupont", "Marcelle", "0612345678", "example.org", "7.25", "propriétaire"})
            EXPECT_FALSE(message.contains(QString::fromUtf8(secret))) << secret << " in " << message.toStdString();

    // Dismissing the winners sends a board whose winners list is empty.
    state.dismissWinners();
    EXPECT_TRUE(eventually([&] { return QJsonDocument::fromJson(received.last().toUtf8()).object().value("winners").toArray().isEmpty(); }, 3000));
}

TEST_F(LiveBoardTest, ATypedNumberGetsASoldCardsNumberAndGridAndNothingElse) {
    LottoCard sold = cardWithRows(12, "sold", kRows12, "Dupont Marcelle");
    sold.phone = "0612345678";
    sold.email = "marcelle@example.org";
    sold.price = 7.25;
    sold.notes = "table du fond";
    // Status "Vendu" counts as sold, like "sold", while "printed" does not.
    const LottoCard french = cardWithRows(13, "Vendu", kRows47, "Martin");
    const LottoCard printed = cardWithRows(7, "printed", kRows47);
    // One number, two sold cards (an import gone wrong): the player could follow the wrong one.
    const LottoCard twinA = cardWithRows(30, "sold", kRows12, "Durand"), twinB = cardWithRows(30, "sold", kRows47);
    // Card 30 is stored twice with status sold, so no single grid can be given for that number.
    putAll<LottoCard>(kCardsBox, {sold, french, printed, twinA, twinB});
    AppContext::instance().preferences->setBool(prefs::kLiveBoard, true);
    LotoPageState state;
    LiveBoard live;
    live.setHallAddressSource(loopbackHall());
    live.setState(&state);
    ASSERT_TRUE(live.listening()) << live.problem().toStdString();

    struct Case {
        const char* path;
        int status;
        QByteArray body;
    };
    // Each refusal gets the same body, so the reply does not say whether a card is missing, unsold
    // or duplicated.
    const QByteArray unknown = "Carton inconnu ou non vendu";
    const Case cases[] = {
        {"/cartons/12", 200, QByteArray::fromStdString(qrPayloadFull(12, sold.numbersList))},
        {"/cartons/13", 200, QByteArray::fromStdString(qrPayloadFull(13, french.numbersList))},
        {"/cartons/7", 404, unknown},
        {"/cartons/30", 404, unknown},
        {"/cartons/999", 404, unknown},
        {"/cartons/douze", 404, unknown},
    };
    int address = 10;
    for (const Case& c : cases) {
        // Each from an address of its own: the rate is per address.
        const QByteArray reply = exchange(port, "GET " + QByteArray(c.path) + " HTTP/1.1\r\nHost: 127.0.0.1:" +
                                                    QByteArray::number(port) + "\r\n\r\n",
                                          3000, QHostAddress(QStringLiteral("127.0.5.%1").arg(address++)));
        EXPECT_EQ(statusOf(reply), c.status) << c.path;
        // A reply body is only the QR payload of the card's number and grid, and no note, name,
        // phone or price.
        EXPECT_EQ(bodyOf(reply), c.body) << c.path;
        for (const char* secret : {"Dupont", "Marcelle", "0612345678", "example.org", "7.25", "fond", "Martin", "Durand"})
            EXPECT_FALSE(reply.contains(secret)) << secret << " in " << reply.constData();
    }

    // A few answers a second from one address: the fourth waits.
    const QHostAddress phone(QStringLiteral("127.0.6.1"));
    const QByteArray ask = "GET /cartons/12 HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) + "\r\n\r\n";
    // Three requests from one address are answered at once. The fourth gets 429 with a French
    // message, and within two seconds the same address is answered again.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(statusOf(exchange(port, ask, 3000, phone)), 200) << i;
    const QByteArray waiting = exchange(port, ask, 3000, phone);
    EXPECT_EQ(statusOf(waiting), 429);
    EXPECT_EQ(bodyOf(waiting), QByteArray("Trop de demandes : réessayez dans un instant"));
    EXPECT_TRUE(eventually([&] { return statusOf(exchange(port, ask, 3000, phone)) == 200; }, 2000));
}

TEST_F(LiveBoardTest, PhonesThatFollowCardsAreCountedAndTheBoardSaysTheRowsToWin) {
    putAll<Game>(kGamesBox, {programmeDraw(1, "Quine")});
    AppContext::instance().preferences->setBool(prefs::kLiveBoard, true);
    LotoPageState state;
    LiveBoard live;
    live.setHallAddressSource(loopbackHall());
    live.setState(&state);
    ASSERT_TRUE(live.listening()) << live.problem().toStdString();

    // Phones that only watch connect to /ws. Phones that follow cards connect to /ws/cartons and
    // are counted apart.
    const QString board = live.address().replace("http://", "ws://") + "ws";
    QWebSocket watching, following;
    watching.open(QUrl(board));
    // clientCount counts every WebSocket, while followerCount counts only those opened on
    // /ws/cartons.
    ASSERT_TRUE(eventually([&] { return live.clientCount() == 1; }));
    EXPECT_EQ(live.followerCount(), 0);
    QStringList received;
    QObject::connect(&following, &QWebSocket::textMessageReceived, [&](const QString& text) { received << text; });
    following.open(QUrl(board + "/cartons"));
    ASSERT_TRUE(eventually([&] { return live.followerCount() == 1; }));
    EXPECT_EQ(live.clientCount(), 2);
    EXPECT_TRUE(eventually([&] { return !received.isEmpty(); })) << "it gets the board as any phone does";
    following.close();
    // Closing the follower lowers both counts, back to one watcher and no follower.
    EXPECT_TRUE(eventually([&] { return live.followerCount() == 0 && live.clientCount() == 1; }));

    // The rows each type takes, as the winner search reads it; none for a type of the hall's own.
    struct Case {
        const char* type;
        int rows;
    };
    // Quine takes one row, Double Quine two and Carton plein three. A type the hall names itself,
    // or none at all, gives zero.
    for (const Case& c : {Case{"Quine", 1}, Case{"Double Quine", 2}, Case{"Carton plein", 3}, Case{"Autre", 0},
                          Case{"", 0}}) {
        state.setGameType(QString::fromUtf8(c.type));
        // snapshot is static and builds the board's JSON straight from the state, with no server
        // or socket involved.
        EXPECT_EQ(QJsonDocument::fromJson(LiveBoard::snapshot(state)).object().value("rows").toInt(-1), c.rows) << c.type;
    }
}
