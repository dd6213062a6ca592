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

#include <functional>

#include <memory>
#include <random>
#include <set>
#include <vector>

using namespace numora;
using namespace numora::testing;

namespace {

QByteArray exchange(quint16 port, const QByteArray& request, int timeoutMs = 3000) {
    QTcpSocket socket;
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
        {"GET", "/live.css", 200},  {"HEAD", "/", 405},          {"POST", "/", 405},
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
    EXPECT_TRUE(page.toLower().contains("content-type: text/html"));
    EXPECT_EQ(statusOf(exchange(port, "GET /%2e%2e/%2e%2e/etc/passwd HTTP/1.1\r\nHost: x\r\n\r\n")), 404);
    EXPECT_EQ(statusOf(exchange(port, "GET /live.js?v=1 HTTP/1.1\r\nHost: x\r\n\r\n")), 200);
    EXPECT_EQ(statusOf(exchange(port, "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n\r\nhello")), 405);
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
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    for (int i = 0; i < 5; ++i) {
        sockets.push_back(std::make_unique<QTcpSocket>());
        sockets.back()->connectToHost(QHostAddress::LocalHost, server->port());
        ASSERT_TRUE(sockets.back()->waitForConnected(2000));
    }
    EXPECT_TRUE(eventually([&] { return server->refusedConnections() == qint64(2); }, 3000)) << "server->refusedConnections()";
    EXPECT_EQ(server->connectionCount(), 3);
    sockets.clear();
    EXPECT_TRUE(eventually([&] { return server->connectionCount() == 0; }, 3000)) << "server->connectionCount()";
    EXPECT_EQ(statusOf(exchange(server->port(), "GET / HTTP/1.1\r\nHost: x\r\n\r\n")), 200);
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
    EXPECT_EQ(server->published(), QByteArray(R"({"numbers":[1]})"));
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
