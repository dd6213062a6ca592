// The live board's server on loopback, with real sockets: what it serves, what it
// refuses, the bounds in front of Qt HTTP Server, and the board pushed to the phones.
#include "app/live_board/live_board_server.h"
#include "support/eventually.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QtWebSockets/QWebSocket>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <thread>
#include <vector>

using namespace numora;
using namespace numora::testing;

namespace {

// One request and its answer, from the address given (the loopback's own by default).
QByteArray exchange(quint16 port, const QByteArray& request, int timeoutMs = 3000, const QHostAddress& from = {}) {
    QTcpSocket socket;
    if (!from.isNull()) socket.bind(from);
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(timeoutMs)) return {};
    socket.write(request);
    QByteArray reply;
    QElapsedTimer clock;
    clock.start();
    while (socket.state() == QAbstractSocket::ConnectedState && clock.elapsed() < timeoutMs) {
        QTest::qWait(5);
        reply += socket.readAll();
        const qsizetype end = reply.indexOf("\r\n\r\n");
        if (end >= 0) {
            const qsizetype at = reply.toLower().indexOf("content-length:");
            if (at >= 0 && at < end) {
                const qsizetype lineEnd = reply.indexOf("\r\n", at);
                const qint64 length = reply.mid(at + 15, lineEnd - at - 15).trimmed().toLongLong();
                if (reply.size() >= end + 4 + length) break;
            }
        }
    }
    reply += socket.readAll();
    return reply;
}

int statusOf(const QByteArray& reply) {
    if (!reply.startsWith("HTTP/1.1 ")) return 0;
    return reply.mid(9, 3).toInt();
}

// Connections opened and held, as many as connect.
std::vector<std::unique_ptr<QTcpSocket>> connections(quint16 port, int count) {
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    for (int i = 0; i < count; ++i) {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QHostAddress::LocalHost, port);
        if (socket->waitForConnected(2000)) sockets.push_back(std::move(socket));
    }
    return sockets;
}

QByteArray headersOf(const QByteArray& reply) { return reply.left(reply.indexOf("\r\n\r\n") + 2); }

const QByteArray kHandshake = "GET /ws HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                              "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";

// A phone's WebSocket by hand, with a small window: it asks for the board, then sends
// what the test says and never reads a byte.
class RawPhone {
public:
    explicit RawPhone(quint16 port) : m_fd(::socket(AF_INET, SOCK_STREAM, 0)) {
        const int small = 4096;
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) send(kHandshake);
    }
    ~RawPhone() { ::close(m_fd); }
    RawPhone(const RawPhone&) = delete;
    RawPhone& operator=(const RawPhone&) = delete;
    void send(const QByteArray& bytes) { (void)::send(m_fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL); }

private:
    int m_fd;
};

class LiveBoardServerTest : public ::testing::Test {
protected:
    std::unique_ptr<LiveBoardServer> startServer(LiveBoardLimits limits = {}) {
        auto server = std::make_unique<LiveBoardServer>(limits);
        const QString problem = server->start({QHostAddress(QHostAddress::LocalHost)}, 0);
        EXPECT_EQ(problem, QString());
        return server;
    }
    static std::unique_ptr<QWebSocket> joinBoard(quint16 port, QStringList* received) {
        auto socket = std::make_unique<QWebSocket>();
        QObject::connect(socket.get(), &QWebSocket::textMessageReceived,
                         [received](const QString& text) { received->append(text); });
        QSignalSpy connected(socket.get(), &QWebSocket::connected);
        socket->open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(port)));
        EXPECT_TRUE(connected.wait(numora::testing::scaledWait(3000)));
        return socket;
    }
};

} // namespace

TEST(LiveBoardAnswer, OnlyThePageFilesAreServedAndNothingWrites) {
    struct Case {
        const char* method;
        const char* path;
        int status;
    };
    const Case cases[] = {
        {"GET", "/", 200},          {"GET", "/index.html", 200}, {"GET", "/live.js", 200},
        {"GET", "/live.css", 200},  {"HEAD", "/", 200},          {"POST", "/", 405},
        {"PUT", "/live.js", 405},   {"DELETE", "/", 405},        {"GET", "/../index.html", 404},
        {"GET", "/LIVE.JS", 404},   {"GET", "", 404},            {"GET", "/ws", 404},
        {"GET", "/etc/passwd", 404}, {"GET", "//live.js", 404},  {"GET", "/live.js/", 404},
        {"GET", "/:/live_board/live.js", 404},
    };
    for (const Case& c : cases) {
        const auto answer = LiveBoardServer::answer(c.method, QString::fromLatin1(c.path));
        EXPECT_EQ(answer.status, c.status) << c.method << " " << c.path;
        if (c.status == 200) {
            EXPECT_FALSE(answer.body.isEmpty()) << c.path;
        }
    }
    EXPECT_TRUE(LiveBoardServer::answer("GET", "/").body.contains("lang=\"fr\""));
}

TEST_F(LiveBoardServerTest, ThePageComesOverHttpAndWritesAreRefused) {
    auto server = startServer();
    const quint16 port = server->port();
    ASSERT_NE(port, 0);
    const QByteArray page = exchange(port, "GET / HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(statusOf(page), 200) << page.left(200).constData();
    EXPECT_TRUE(page.contains("Loto en direct"));
    const QByteArray headers = headersOf(page).toLower();
    EXPECT_TRUE(headers.contains("content-type: text/html"));
    // The page talks to its own board only, and can be neither framed nor made to post.
    for (const QByteArray& expected :
         {QByteArray("connect-src 'self' ws://127.0.0.1:" + QByteArray::number(port) + "/ws;"),
          QByteArray("frame-ancestors 'none'"), QByteArray("base-uri 'none'"), QByteArray("form-action 'none'"),
          QByteArray("\r\nreferrer-policy: no-referrer\r\n"), QByteArray("x-content-type-options: nosniff")})
        EXPECT_TRUE(headers.contains(expected)) << expected.constData() << " in " << headers.constData();
    EXPECT_FALSE(headers.contains(" ws: ")) << headers.constData();
    EXPECT_EQ(statusOf(exchange(port, "GET /%2e%2e/%2e%2e/etc/passwd HTTP/1.1\r\nHost: x\r\n\r\n")), 404);
    EXPECT_EQ(statusOf(exchange(port, "GET /live.js?v=1 HTTP/1.1\r\nHost: x\r\n\r\n")), 200);
    const QByteArray post = exchange(port, "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n\r\nhello");
    EXPECT_EQ(statusOf(post), 405);
    EXPECT_TRUE(headersOf(post).contains("\r\nAllow: GET, HEAD\r\n")) << post.constData();
    // HEAD: the page's headers, its length, and not a byte of it.
    QTcpSocket head;
    head.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(head.waitForConnected(2000));
    head.write("HEAD / HTTP/1.1\r\nHost: x\r\n\r\n");
    QByteArray answer;
    ASSERT_TRUE(eventually([&] { return (answer += head.readAll()).contains("\r\n\r\n"); }));
    QTest::qWait(100);
    answer += head.readAll();
    EXPECT_EQ(statusOf(answer), 200);
    EXPECT_TRUE(answer.endsWith("\r\n\r\n")) << answer.constData();
    EXPECT_TRUE(answer.contains("Content-Length: " + QByteArray::number(page.size() - headersOf(page).size() - 2)))
        << answer.constData();
}

TEST_F(LiveBoardServerTest, ThePageIsServedWhileTheOwnersThreadIsBusy) {
    auto server = startServer();
    const quint16 port = server->port();
    QByteArray reply;
    // The phone on a thread of its own; this one, the draw screen's, runs no event loop
    // until the phone has its answer, as when the organiser's screen is busy.
    std::thread phone([&] {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        if (!socket.waitForConnected(3000)) return;
        socket.write("GET /live.css HTTP/1.1\r\nHost: x\r\n\r\n");
        while (!reply.contains("box-sizing") && socket.waitForReadyRead(3000)) reply += socket.readAll();
    });
    phone.join();
    EXPECT_EQ(statusOf(reply), 200) << reply.constData();
}
TEST_F(LiveBoardServerTest, ARequestTooLargeIsCutOffAndTheServerGoesOn) {
    LiveBoardLimits limits;
    limits.maxRequestBytes = 4096;
    limits.httpLifetimeMs = 1000;
    auto server = startServer(limits);
    const QByteArray huge = "GET / HTTP/1.1\r\nHost: x\r\nX-Filler: " + QByteArray(64 * 1024, 'a') + "\r\n\r\n";
    EXPECT_NE(statusOf(exchange(server->port(), huge)), 200);
    const QByteArray body = "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 1000000\r\n\r\n" + QByteArray(200000, 'b');
    EXPECT_NE(statusOf(exchange(server->port(), body)), 405);
    EXPECT_EQ(statusOf(exchange(server->port(), "GET / HTTP/1.1\r\nHost: x\r\n\r\n")), 200);
    EXPECT_TRUE(eventually([&] { return server->connectionCount() == 0; }, 3000)) << "server->connectionCount()";
}

TEST_F(LiveBoardServerTest, ConnectionsBeyondTheCapAreClosedAtOnce) {
    LiveBoardLimits limits;
    limits.maxConnections = 3;
    auto server = startServer(limits);
    auto sockets = connections(server->port(), 5);
    ASSERT_EQ(sockets.size(), 5u);
    EXPECT_TRUE(eventually([&] { return server->refusedConnections() == qint64(2); }, 3000)) << "server->refusedConnections()";
    EXPECT_EQ(server->connectionCount(), 3);
    sockets.clear();
    EXPECT_TRUE(eventually([&] { return server->connectionCount() == 0; }, 3000)) << "server->connectionCount()";
    EXPECT_EQ(statusOf(exchange(server->port(), "GET / HTTP/1.1\r\nHost: x\r\n\r\n")), 200);
}

TEST_F(LiveBoardServerTest, OneAddressTakesOnlyItsShareAndAnotherStillGetsThePage) {
    LiveBoardLimits limits;
    limits.maxConnectionsPerAddress = 3;
    auto server = startServer(limits);
    const auto held = connections(server->port(), 4);
    ASSERT_EQ(held.size(), 4u);
    // The extra one is closed at once, long before a connection's lifetime.
    EXPECT_TRUE(eventually([&] {
        return std::count_if(held.begin(), held.end(), [](const auto& s) {
                   return s->state() == QAbstractSocket::UnconnectedState;
               }) == 1;
    }, 2000));
    EXPECT_EQ(server->refusedConnections(), 1);
    EXPECT_EQ(server->connectionCount(), 3);
    EXPECT_EQ(statusOf(exchange(server->port(), "GET / HTTP/1.1\r\nHost: x\r\n\r\n", 3000, QHostAddress("127.0.0.3"))),
              200);
}

TEST(LiveBoardLimits, TheCapLeavesTheProgramItsOwnFiles) {
    struct Case {
        std::int64_t openFiles;
        int maxConnections;
    };
    for (const Case& c : {Case{1024, 1024 - 256}, Case{300, 44}, Case{100, 8}, Case{1'048'576, 1000}}) {
        const LiveBoardLimits limits = LiveBoardLimits::forOpenFiles(c.openFiles);
        EXPECT_EQ(limits.maxConnections, c.maxConnections) << c.openFiles;
        EXPECT_LT(limits.heldBytes(), 64 * 1024 * 1024) << c.openFiles;
    }
}

TEST(LiveBoardUpgrade, OnlyAWellFormedHandshakeToTheBoardGoesOn) {
    const LiveBoardServer::Upgrade good{"GET", "/ws", "127.0.0.1:8090", "websocket", "Upgrade",
                                        "dGhlIHNhbXBsZSBub25jZQ==", "13"};
    struct Case {
        const char* what;
        std::function<void(LiveBoardServer::Upgrade&)> change;
        int status;
    };
    const Case cases[] = {
        {"as browsers send it", [](auto&) {}, 0},
        {"Connection among others", [](auto& u) { u.connection = "keep-alive, Upgrade"; }, 0},
        {"any case", [](auto& u) { u.upgrade = "WebSocket"; u.connection = "upgrade"; }, 0},
        {"another path", [](auto& u) { u.path = "/other"; }, 404},
        {"no Connection: Upgrade", [](auto& u) { u.connection = ""; }, 400},
        {"Connection: keep-alive", [](auto& u) { u.connection = "keep-alive"; }, 400},
        {"another protocol", [](auto& u) { u.upgrade = "h2c"; }, 400},
        {"no key", [](auto& u) { u.key = ""; }, 400},
        {"a key of 8 bytes", [](auto& u) { u.key = "AAAAAAAAAAA="; }, 400},
        {"a key not in base64", [](auto& u) { u.key = "dGhlIHNhbXBsZSBub25jZQ=!"; }, 400},
        {"version 8", [](auto& u) { u.version = "8"; }, 400},
        {"no version", [](auto& u) { u.version = ""; }, 400},
        {"POST", [](auto& u) { u.method = "POST"; }, 400},
        {"no Host", [](auto& u) { u.host = ""; }, 400},
    };
    for (const Case& c : cases) {
        LiveBoardServer::Upgrade request = good;
        c.change(request);
        EXPECT_EQ(LiveBoardServer::upgradeRefusal(request), c.status) << c.what;
    }
}

TEST_F(LiveBoardServerTest, AWrongUpgradeIsAnswered400AtOnce) {
    auto server = startServer();  // a connection's lifetime: 15 s
    for (const QByteArray& request :
         {QByteArray("GET /ws HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\n\r\n"),
          QByteArray("GET /ws HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n\r\n")}) {
        QElapsedTimer clock;
        clock.start();
        const QByteArray reply = exchange(server->port(), request, 3000);
        EXPECT_EQ(statusOf(reply), 400) << request.constData();
        EXPECT_TRUE(reply.contains("Sec-WebSocket-Version: 13")) << reply.constData();
        EXPECT_LT(clock.elapsed(), 3000);
    }
    EXPECT_EQ(statusOf(exchange(server->port(), QByteArray(kHandshake).replace("/ws", "/other"))), 404);
    EXPECT_TRUE(eventually([&] { return server->connectionCount() == 0; }, 3000)) << server->connectionCount();
}

TEST_F(LiveBoardServerTest, APingFloodWithoutReadingIsDropped) {
    auto server = startServer();
    RawPhone flooder(server->port());
    ASSERT_TRUE(eventually([&] { return server->clientCount() == 1; }));
    // Masked pings with no payload, as a phone would send them; Qt's pongs never read.
    for (int i = 0; i < 40; ++i) flooder.send(QByteArray("\x89\x80\x00\x00\x00\x00", 6));
    EXPECT_TRUE(eventually([&] { return server->clientCount() == 0; }, 3000)) << server->clientCount();
    EXPECT_EQ(server->droppedClients(), 1);
    EXPECT_GE(server->ignoredMessages(), 11);
}

TEST_F(LiveBoardServerTest, APhoneThatStopsReadingIsLetGoAndTheOthersGoOn) {
    auto server = startServer();
    QStringList received;
    auto reader = joinBoard(server->port(), &received);
    RawPhone stalled(server->port());
    ASSERT_TRUE(eventually([&] { return server->clientCount() == 2; }));
    // The reading phone takes each board before the next is sent, so that only the
    // stalled one falls behind, however busy the machine running the test.
    QSignalSpy arrived(reader.get(), &QWebSocket::textMessageReceived);
    for (int i = 0; i < 4000 && server->droppedClients() == 0; ++i) {
        const QByteArray board = R"({"numbers":[],"pad":")" + QByteArray::number(i) + QByteArray(4000, 'p') + "\"}";
        server->publish(board);
        while (received.isEmpty() || received.last().toUtf8() != board)
            ASSERT_TRUE(arrived.wait(numora::testing::scaledWait(5000))) << i;
    }
    EXPECT_TRUE(eventually([&] { return server->droppedClients() == 1; }, 5000));
    server->publish(R"({"numbers":[9]})");
    EXPECT_TRUE(eventually([&] { return !received.isEmpty() && received.last() == R"({"numbers":[9]})"; }, 5000));
    EXPECT_EQ(server->clientCount(), 1);
}

TEST_F(LiveBoardServerTest, AnIdleConnectionEndsButAWebSocketStays) {
    LiveBoardLimits limits;
    limits.httpLifetimeMs = 300;
    auto server = startServer(limits);
    QTcpSocket idle;
    idle.connectToHost(QHostAddress::LocalHost, server->port());
    ASSERT_TRUE(idle.waitForConnected(2000));
    QStringList received;
    auto phone = joinBoard(server->port(), &received);
    EXPECT_TRUE(eventually([&] { return idle.state() == QAbstractSocket::UnconnectedState; }, 3000)) << "idle.state()";
    QTest::qWait(400);
    server->publish(R"({"numbers":[7]})");
    EXPECT_TRUE(eventually([&] { return received.size() == 1; }, 3000)) << "received.size()";
    EXPECT_EQ(phone->state(), QAbstractSocket::ConnectedState);
}

TEST_F(LiveBoardServerTest, EveryPhoneGetsTheBoardAndANewcomerGetsTheLatest) {
    auto server = startServer();
    server->publish(R"({"numbers":[42]})");
    QStringList first, second;
    auto a = joinBoard(server->port(), &first);
    EXPECT_TRUE(eventually([&] { return first.size() == 1; }, 3000)) << "first.size()";
    EXPECT_EQ(first.last(), R"({"numbers":[42]})");
    auto b = joinBoard(server->port(), &second);
    EXPECT_TRUE(eventually([&] { return server->clientCount() == 2; }, 3000)) << "server->clientCount()";
    server->publish(R"({"numbers":[42,7]})");
    EXPECT_TRUE(eventually([&] { return first.size() == 2; }, 3000)) << "first.size()";
    EXPECT_TRUE(eventually([&] { return second.size() == 2; }, 3000)) << "second.size()";
    EXPECT_EQ(second.last(), R"({"numbers":[42,7]})");
    a.reset();
    EXPECT_TRUE(eventually([&] { return server->clientCount() == 1; }, 3000)) << "server->clientCount()";
    // Any other path is not the board.
    QStringList none;
    QWebSocket stray;
    QSignalSpy closed(&stray, &QWebSocket::disconnected);
    stray.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/other").arg(server->port())));
    EXPECT_TRUE(closed.wait(numora::testing::scaledWait(3000)));
    EXPECT_EQ(server->clientCount(), 1);
}

TEST_F(LiveBoardServerTest, WhatAPhoneSendsIsCountedAndIgnoredAndAFloodIsCut) {
    LiveBoardLimits limits;
    limits.maxMessagesPerSecond = 10;
    auto server = startServer(limits);
    server->publish(R"({"numbers":[1]})");
    QStringList received;
    auto phone = joinBoard(server->port(), &received);
    EXPECT_TRUE(eventually([&] { return received.size() == 1; }, 3000)) << "received.size()";
    for (int i = 0; i < 3; ++i) phone->sendTextMessage(QStringLiteral(R"({"numbers":[1,2,3]})"));
    phone->sendBinaryMessage(QByteArray(16, '\x01'));
    EXPECT_TRUE(eventually([&] { return server->ignoredMessages() == qint64(4); }, 3000)) << "server->ignoredMessages()";
    QTest::qWait(100);
    EXPECT_EQ(received.size(), 1);
    // Too large a message ends the link; so does a flood.
    QSignalSpy closed(phone.get(), &QWebSocket::disconnected);
    for (int i = 0; i < 40; ++i) phone->sendTextMessage(QStringLiteral("x"));
    EXPECT_TRUE(closed.wait(numora::testing::scaledWait(3000)));
    EXPECT_TRUE(eventually([&] { return server->clientCount() == 0; }, 3000)) << "server->clientCount()";
    EXPECT_GE(server->droppedClients(), 1);
    EXPECT_TRUE(eventually([&] { return server->connectionCount() == 0; }, 3000)) << "server->connectionCount()";
}

TEST_F(LiveBoardServerTest, AnAddressInUseIsSaidAndNothingListens) {
    QTcpServer squatter;
    ASSERT_TRUE(squatter.listen(QHostAddress::LocalHost, 0));
    LiveBoardServer server;
    const QString problem = server.start({QHostAddress(QHostAddress::LocalHost)}, squatter.serverPort());
    EXPECT_TRUE(problem.contains(QStringLiteral("déjà utilisé"))) << problem.toStdString();
    EXPECT_FALSE(server.isListening());
}

// Seeded, bounded fuzz of what reaches the HTTP parser and the program's handler: random
// and mutated requests over real sockets. The server answers only its own paths, never
// crashes, lets every connection go, and still serves the page afterwards.
TEST_F(LiveBoardServerTest, FuzzedRequestsNeverReachAnythingButThePage) {
    LiveBoardLimits limits;
    limits.httpLifetimeMs = 1000;
    limits.maxRequestBytes = 4096;
    limits.maxConnectionsPerAddress = limits.maxConnections;  // one address sends them all
    auto server = startServer(limits);
    std::mt19937 random(20261217);
    const std::vector<QByteArray> methods = {"GET", "GET", "HEAD", "POST", "PUT", "DELETE", "OPTIONS", "CONNECT", "TRACE",
                                             "PATCH", "G\x00T", "", "get"};
    const std::vector<QByteArray> paths = {"/", "/live.js", "/../../etc/passwd", "/%2e%2e/", "/%00", "//",
                                           "/ws", "*", "http://evil/", "/index.html#x", "/live.css?../../x",
                                           QByteArray(3000, '/'), "/\xff\xfe", "/:/live_board/index.html"};
    const std::vector<QByteArray> headers = {"Host: x\r\n", "Content-Length: 10\r\n", "Content-Length: -1\r\n",
                                             "Transfer-Encoding: chunked\r\n", "Upgrade: websocket\r\nConnection: Upgrade\r\n",
                                             "Expect: 100-continue\r\n", ": nothing\r\n", "X: \r\n",
                                             "Content-Length: 99999999999999999999\r\n"};
    auto pick = [&](const auto& list) { return list[random() % list.size()]; };
    auto request = [&] {
        QByteArray r;
        switch (random() % 3) {
        case 0: {  // raw bytes
            const int n = int(random() % 600);
            for (int i = 0; i < n; ++i) r += char(random() % 256);
            break;
        }
        default: {  // a request put together from odd pieces, then mutated
            r = pick(methods) + " " + pick(paths) + " HTTP/1." + QByteArray::number(int(random() % 3)) + "\r\n";
            const int count = int(random() % 5);
            for (int i = 0; i < count; ++i) r += pick(headers);
            r += "\r\n";
            if (random() % 2) r += QByteArray(int(random() % 64), 'z');
            const int flips = int(random() % 4);
            for (int i = 0; i < flips && !r.isEmpty(); ++i) r[qsizetype(random() % r.size())] = char(random() % 256);
        }
        }
        return r;
    };
    QElapsedTimer clock;
    clock.start();
    int sent = 0;
    while (sent < 240 && clock.elapsed() < 8000) {
        std::vector<std::unique_ptr<QTcpSocket>> batch;
        std::vector<QByteArray> replies;
        for (int i = 0; i < 24; ++i, ++sent) {
            batch.push_back(std::make_unique<QTcpSocket>());
            batch.back()->connectToHost(QHostAddress::LocalHost, server->port());
        }
        for (auto& socket : batch)
            if (socket->waitForConnected(1000)) socket->write(request());
        QTest::qWait(60);
        for (auto& socket : batch) {
            const QByteArray reply = socket->readAll();
            const int status = statusOf(reply);
            // A page file may be answered; nothing else than the page ever comes back.
            if (status == 200) {
                EXPECT_TRUE(reply.contains("<!DOCTYPE html>") || reply.contains("use strict") ||
                            reply.contains("box-sizing") || reply.endsWith("\r\n\r\n"))
                    << reply.left(300).constData();
            }
            EXPECT_FALSE(reply.contains("root:")) << reply.left(300).constData();
        }
    }
    EXPECT_GE(sent, 240);
    EXPECT_EQ(statusOf(exchange(server->port(), "GET / HTTP/1.1\r\nHost: x\r\n\r\n")), 200);
    EXPECT_TRUE(eventually([&] { return server->connectionCount() == 0; }, 5000)) << "server->connectionCount()";
    EXPECT_EQ(server->clientCount(), 0);
}

TEST(LiveBoardAnswer, FuzzedPathsGetAFileOnlyWhenTheyAreTheFixedOnes) {
    std::mt19937 random(17);
    const std::set<QString> page = {"/", "/index.html", "/live.js", "/live.css"};
    const QString alphabet = QStringLiteral("/.%:_-abcdefghijklmnopqrstuvwxyzLIVE\\\u00e9\u0000");
    for (int i = 0; i < 5000; ++i) {
        QString path;
        const int n = int(random() % 16);
        for (int k = 0; k < n; ++k) path += alphabet[qsizetype(random() % alphabet.size())];
        const auto answer = LiveBoardServer::answer("GET", path);
        EXPECT_EQ(answer.status == 200, page.count(path) == 1) << path.toStdString();
    }
}
