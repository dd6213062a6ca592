// The live board's server on loopback, with real sockets: what it serves, what it
// refuses, the bounds it keeps whatever a visitor does, and the board pushed to the phones.
#include "app/live_board/live_board_server.h"
#include "support/eventually.h"
#include "support/free_port.h"
#include "support/page_exchange.h"

#include <QCoreApplication>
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
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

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

// The Host a browser names the board with, reached on the loopback.
QByteArray ownHost(quint16 port) { return "127.0.0.1:" + QByteArray::number(port); }

QByteArray getRequest(quint16 port, const QByteArray& path, const QByteArray& moreHeaders = {}) {
    return "GET " + path + " HTTP/1.1\r\nHost: " + ownHost(port) + "\r\n" + moreHeaders + "\r\n";
}

QByteArray handshake(const QByteArray& host, const QByteArray& moreHeaders = {}) {
    return "GET /ws HTTP/1.1\r\nHost: " + host +
           "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
           "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n" +
           moreHeaders + "\r\n";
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

// The number the next file opened gets: every one below it is taken.
int lowestFreeFile() {
    const int probe = ::open("/dev/null", O_RDONLY);
    ::close(probe);
    return probe;
}

// The process's time on the processors so far, every thread's, in seconds.
double processorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

QByteArray headersOf(const QByteArray& reply) { return reply.left(reply.indexOf("\r\n\r\n") + 2); }

// A socket by hand, with small windows both ways, from the loopback address given: it
// sends what the test says and reads only when told, so that what the server holds for a
// peer that never reads shows.
class RawSocket {
public:
    explicit RawSocket(quint16 port, const char* from = "127.0.0.1", const char* to = "127.0.0.1", quint16 fromPort = 0)
        : m_fd(::socket(AF_INET, SOCK_STREAM, 0)) {
        const int small = 4096;
        const int on = 1;
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        ::setsockopt(m_fd, SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
        ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in source{};
        source.sin_family = AF_INET;
        source.sin_port = htons(fromPort);
        ::inet_pton(AF_INET, from, &source.sin_addr);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        ::inet_pton(AF_INET, to, &address.sin_addr);
        m_connected = ::bind(m_fd, reinterpret_cast<sockaddr*>(&source), sizeof source) == 0 &&
                      ::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawSocket() { ::close(m_fd); }
    RawSocket(const RawSocket&) = delete;
    RawSocket& operator=(const RawSocket&) = delete;
    bool connected() const { return m_connected; }
    // How much the system took at once, without waiting.
    qint64 send(const QByteArray& bytes) {
        const auto sent = ::send(m_fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
        return sent < 0 ? 0 : qint64(sent);
    }
    // What has come, without waiting; "" also once the server has closed.
    QByteArray receive() {
        QByteArray bytes(64 * 1024, Qt::Uninitialized);
        const auto got = ::recv(m_fd, bytes.data(), size_t(bytes.size()), MSG_DONTWAIT);
        return bytes.left(got < 0 ? 0 : qsizetype(got));
    }
    // The server closed its end: everything it sent read, then the end of the stream.
    bool closedByServer() {
        for (;;) {
            char buffer[4096];
            const auto got = ::recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) return true;
            if (got < 0) return false;
        }
    }

private:
    int m_fd;
    bool m_connected = false;
};

// A phone's WebSocket by hand: it asks for the board, then sends what the test says and
// never reads a byte unless told.
class RawPhone : public RawSocket {
public:
    explicit RawPhone(quint16 port, const char* from = "127.0.0.1", const char* to = "127.0.0.1", quint16 fromPort = 0)
        : RawSocket(port, from, to, fromPort) {
        send(handshake(QByteArray(to) + ':' + QByteArray::number(port)));
    }
};

// A frame as a phone sends it: masked (with a zero mask, so the payload reads as is).
QByteArray phoneFrame(quint8 first, const QByteArray& payload = {}) {
    return QByteArray(1, char(first)) + char(0x80 | payload.size()) + QByteArray(4, '\0') + payload;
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
        {"GET", "/live.css", 200},  {"HEAD", "/", 200},          {"POST", "/", 405},
        {"PUT", "/live.js", 405},   {"DELETE", "/", 405},        {"GET", "/../index.html", 404},
        {"GET", "/LIVE.JS", 404},   {"GET", "", 404},            {"GET", "/ws", 404},
        {"GET", "/etc/passwd", 404}, {"GET", "//live.js", 404},  {"GET", "/live.js/", 404},
        {"GET", "/:/live_board/live.js", 404},
        {"GET", "/qr-reader.min.js", 200}, {"GET", "/qr-reader-LICENSE.txt", 200}, {"GET", "/board.js", 404},
        {"GET", "/my-cards.js", 404},
    };
    for (const Case& c : cases) {
        const auto answer = LiveBoardServer::answer(c.method, c.path);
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
    const QByteArray page = exchange(port, getRequest(port, "/"));
    EXPECT_EQ(statusOf(page), 200) << page.left(200).constData();
    EXPECT_TRUE(page.contains("Loto en direct"));
    const QByteArray headers = headersOf(page).toLower();
    EXPECT_TRUE(headers.contains("content-type: text/html"));
    // The page talks to its own board only, and can be neither framed nor made to post.
    for (const QByteArray& expected :
         {QByteArray("connect-src 'self' ws://127.0.0.1:" + QByteArray::number(port) + "/ws ws://127.0.0.1:" +
                     QByteArray::number(port) + "/ws/cartons;"),
          QByteArray("frame-ancestors 'none'"), QByteArray("base-uri 'none'"), QByteArray("form-action 'none'"),
          QByteArray("\r\nreferrer-policy: no-referrer\r\n"), QByteArray("x-content-type-options: nosniff")})
        EXPECT_TRUE(headers.contains(expected)) << expected.constData() << " in " << headers.constData();
    EXPECT_FALSE(headers.contains(" ws: ")) << headers.constData();
    EXPECT_EQ(statusOf(exchange(port, getRequest(port, "/%2e%2e/%2e%2e/etc/passwd"))), 404);
    EXPECT_EQ(statusOf(exchange(port, getRequest(port, "/live.js?v=1"))), 200);
    const QByteArray post =
        exchange(port, "POST / HTTP/1.1\r\nHost: " + ownHost(port) + "\r\nContent-Length: 5\r\n\r\nhello");
    EXPECT_EQ(statusOf(post), 405);
    EXPECT_TRUE(headersOf(post).contains("\r\nAllow: GET, HEAD\r\n")) << post.constData();
    // HEAD: the page's headers, its length, and not a byte of it.
    QTcpSocket head;
    head.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(head.waitForConnected(2000));
    head.write("HEAD / HTTP/1.1\r\nHost: " + ownHost(port) + "\r\n\r\n");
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
        socket.write(getRequest(port, "/live.css"));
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
    const quint16 port = server->port();
    const QByteArray huge = getRequest(port, "/", "X-Filler: " + QByteArray(64 * 1024, 'a') + "\r\n");
    EXPECT_NE(statusOf(exchange(port, huge)), 200);
    // A body is never taken for the next request: the request is answered, and its
    // connection closed.
    const QByteArray body = "POST / HTTP/1.1\r\nHost: " + ownHost(port) + "\r\nContent-Length: 1000000\r\n\r\n" +
                            QByteArray(200000, 'b') + getRequest(port, "/");
    EXPECT_NE(statusOf(exchange(port, body)), 200);
    EXPECT_EQ(statusOf(exchange(port, getRequest(port, "/"))), 200);
    EXPECT_TRUE(eventually([&] { return server->connectionCount() == 0; }, 3000)) << "server->connectionCount()";
}

// Many requests sent at once, more than the socket takes in one go: each answered in
// turn, none lost between two reads.
TEST_F(LiveBoardServerTest, PipelinedRequestsAreAnsweredInTurnAndAllOfThem) {
    auto server = startServer();
    const quint16 port = server->port();
    const int count = 400;  // some 20 KB of requests: more than twice the socket's read buffer
    QByteArray requests;
    for (int i = 0; i < count; ++i) requests += getRequest(port, i % 2 ? "/live.css" : "/nowhere");
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(socket.waitForConnected(2000));
    socket.write(requests);
    QByteArray replies;
    EXPECT_TRUE(eventually([&] {
        replies += socket.readAll();
        return replies.count("HTTP/1.1 ") >= count;
    }, 10000)) << replies.count("HTTP/1.1 ");
    EXPECT_EQ(replies.count("HTTP/1.1 200 OK\r\n"), count / 2);
    EXPECT_EQ(replies.count("HTTP/1.1 404 Not Found\r\n"), count / 2);
    EXPECT_EQ(socket.state(), QAbstractSocket::ConnectedState);
}

// A browser that asks and never reads: the server stops reading it as soon as an answer
// waits, so that its requests pile up in the system's buffers and no answer piles up in
// the program. Its sending stalls, and the others are served meanwhile.
TEST_F(LiveBoardServerTest, ARequesterThatNeverReadsIsNotReadEither) {
    auto server = startServer();
    const quint16 port = server->port();
    RawSocket stalled(port);
    ASSERT_TRUE(stalled.connected());
    const QByteArray request = getRequest(port, "/live.js");
    qint64 sent = 0;
    QElapsedTimer sinceLastSent;
    sinceLastSent.start();
    // Sending until the system has taken nothing for a while.
    while (sinceLastSent.elapsed() < 500 && sent < 64 * 1024 * 1024) {
        if (const qint64 now = stalled.send(request)) {
            sent += now;
            sinceLastSent.restart();
        } else {
            QTest::qWait(20);
        }
    }
    // Answered in full, those 64 MB of requests would be 5 GB of answers.
    EXPECT_LT(sent, 16 * 1024 * 1024) << sent;
    EXPECT_EQ(statusOf(exchange(port, getRequest(port, "/"))), 200);
    EXPECT_TRUE(eventually([&] { return server->connectionCount() == 1; })) << server->connectionCount();
}

TEST_F(LiveBoardServerTest, AnAnswerPastTheUnsentCapDropsItsConnection) {
    LiveBoardLimits limits;
    limits.maxUnsentBytes = 4096;  // less than live.js, more than index.html
    auto server = startServer(limits);
    const quint16 port = server->port();
    ASSERT_GT(LiveBoardServer::answer("GET", "/live.js").body.size(), limits.maxUnsentBytes);
    EXPECT_EQ(statusOf(exchange(port, getRequest(port, "/live.js"))), 0);
    EXPECT_EQ(statusOf(exchange(port, getRequest(port, "/index.html"))), 200);
    EXPECT_TRUE(eventually([&] { return server->connectionCount() == 0; }, 3000)) << server->connectionCount();
}

TEST_F(LiveBoardServerTest, OnlyTheBoardsOwnNamesAreAnswered) {
    auto server = std::make_unique<LiveBoardServer>();
    ASSERT_EQ(server->start({QHostAddress(QHostAddress::LocalHost), QHostAddress(QStringLiteral("127.0.0.2"))}, 0),
              QString());
    const quint16 port = server->port();
    const QByteArray portText = QByteArray::number(port);
    struct Case {
        QByteArray host;
        QByteArray origin;  // "" when the request names none
        int status;
    };
    const Case cases[] = {
        {"127.0.0.1:" + portText, "", 200},
        {"127.0.0.2:" + portText, "", 200},  // the hall's address, as the QR code gives it
        {"LOCALHOST:" + portText, "", 200},
        {"127.0.0.2:" + portText, "http://127.0.0.2:" + portText, 200},
        {"evil.example", "", 403},
        {"evil.example:" + portText, "", 403},
        {"127.0.0.1", "", 403},  // another port: another program's name
        {"127.0.0.3:" + portText, "", 403},
        {"127.0.0.1:" + portText, "http://evil.example", 403},
        {"127.0.0.1:" + portText, "http://127.0.0.2:" + portText, 403},
        {"127.0.0.1:" + portText, "null", 403},
    };
    for (const Case& c : cases) {
        const QByteArray origin = c.origin.isEmpty() ? QByteArray() : "Origin: " + c.origin + "\r\n";
        const QByteArray page = exchange(port, "GET / HTTP/1.1\r\nHost: " + c.host + "\r\n" + origin + "\r\n");
        EXPECT_EQ(statusOf(page), c.status) << c.host.constData() << " " << c.origin.constData();
        const QByteArray board = exchange(port, handshake(c.host, origin));
        EXPECT_EQ(statusOf(board), c.status == 200 ? 101 : c.status) << c.host.constData() << " " << c.origin.constData();
    }
    EXPECT_EQ(server->clientCount(), 0);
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
    EXPECT_EQ(statusOf(exchange(server->port(), getRequest(server->port(), "/"))), 200);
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
    EXPECT_EQ(statusOf(exchange(server->port(), getRequest(server->port(), "/"), 3000, QHostAddress("127.0.0.3"))),
              200);
}

// A hall's worth of addresses each holding all it may: two WebSockets (a third is
// refused) and two more connections. This machine's own connections still come in.
TEST_F(LiveBoardServerTest, EachAddressHoldsTwoBoardsAndThisMachineKeepsItsReserve) {
    LiveBoardLimits limits;
    limits.maxConnections = 12;
    limits.reservedForThisMachine = 4;  // 8 for the others: two addresses' worth
    auto server = startServer(limits);
    const quint16 port = server->port();
    std::vector<std::unique_ptr<RawSocket>> held;
    int boards = 0;
    for (const char* address : {"127.0.0.2", "127.0.0.3"}) {
        for (int i = 0; i < 2; ++i) held.push_back(std::make_unique<RawPhone>(port, address));
        boards += 2;
        ASSERT_TRUE(eventually([&] { return server->clientCount() == boards; })) << address;
        auto third = std::make_unique<RawPhone>(port, address);
        EXPECT_TRUE(eventually([&] { return third->receive().startsWith("HTTP/1.1 429 "); })) << address;
        EXPECT_TRUE(eventually([&] { return third->closedByServer(); })) << address;
        for (int i = 0; i < 2; ++i) held.push_back(std::make_unique<RawSocket>(port, address));
    }
    ASSERT_TRUE(eventually([&] { return server->connectionCount() == 8; })) << server->connectionCount();
    EXPECT_EQ(server->clientCount(), 4);
    // The others' share is taken: a new address is turned away, this machine is not.
    RawSocket newcomer(port, "127.0.0.4");
    EXPECT_TRUE(eventually([&] { return newcomer.closedByServer(); }));
    EXPECT_EQ(statusOf(exchange(port, getRequest(port, "/"))), 200);
    QStringList received;
    server->publish(R"({"numbers":[5]})");
    auto organiser = joinBoard(port, &received);
    EXPECT_TRUE(eventually([&] { return received.size() == 1; }));
}

TEST(LiveBoardLimits, TheCapLeavesTheProgramItsOwnFiles) {
    struct Case {
        std::int64_t openFiles;
        int maxConnections;
    };
    for (const Case& c : {Case{1024, 1024 - 256}, Case{300, 44}, Case{100, 16 + 4}, Case{1'048'576, 2048}}) {
        const LiveBoardLimits limits = LiveBoardLimits::forOpenFiles(c.openFiles);
        EXPECT_EQ(limits.maxConnections, c.maxConnections) << c.openFiles;
    }
    // A hall network of /24 held to the last slot leaves room for the phones of another
    // and for this machine.
    const LiveBoardLimits hall;
    EXPECT_GT(hall.maxConnections - hall.reservedForThisMachine, 254 * hall.maxConnectionsPerAddress + 500);
}

TEST_F(LiveBoardServerTest, AWrongUpgradeIsAnswered400AtOnce) {
    auto server = startServer();  // a connection's lifetime: 15 s
    const quint16 port = server->port();
    for (const QByteArray& request :
         {"GET /ws HTTP/1.1\r\nHost: " + ownHost(port) + "\r\nUpgrade: websocket\r\n\r\n",
          "GET /ws HTTP/1.1\r\nHost: " + ownHost(port) + "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n\r\n"}) {
        QElapsedTimer clock;
        clock.start();
        const QByteArray reply = exchange(port, request, 3000);
        EXPECT_EQ(statusOf(reply), 400) << request.constData();
        EXPECT_TRUE(reply.contains("Sec-WebSocket-Version: 13")) << reply.constData();
        EXPECT_LT(clock.elapsed(), 3000);
    }
    EXPECT_EQ(statusOf(exchange(port, handshake(ownHost(port)).replace("/ws", "/other"))), 404);
    EXPECT_TRUE(eventually([&] { return server->connectionCount() == 0; }, 3000)) << server->connectionCount();
}

TEST_F(LiveBoardServerTest, APingFloodWithoutReadingIsDropped) {
    auto server = startServer();
    RawPhone flooder(server->port());
    ASSERT_TRUE(eventually([&] { return server->clientCount() == 1; }));
    // Pings with no payload, as a phone would send them; Qt's pongs never read.
    for (int i = 0; i < 40; ++i) flooder.send(phoneFrame(0x89));
    EXPECT_TRUE(eventually([&] { return server->clientCount() == 0; }, 3000)) << server->clientCount();
    EXPECT_EQ(server->droppedClients(), 1);
    EXPECT_GE(server->ignoredMessages(), 11);
}

// Whatever data a phone sends, a whole message or the first piece of one, or a piece
// of nothing: it is let go at once, and its slot with it.
TEST_F(LiveBoardServerTest, AnyDataFromAPhoneLetsItGoAtOnce) {
    auto server = startServer();
    const quint16 port = server->port();
    struct Case {
        const char* what;
        QByteArray frames;
    };
    QByteArray pieces = phoneFrame(0x01, "x");  // text, not the last piece
    for (int i = 0; i < 2000; ++i) pieces += phoneFrame(0x00);
    const Case cases[] = {
        {"a text message", phoneFrame(0x81, R"({"numbers":[1]})")},
        {"a binary message", phoneFrame(0x82, QByteArray(16, '\x01'))},
        {"a message in pieces that never ends", pieces},
        {"pieces of no message", phoneFrame(0x00) + phoneFrame(0x00) + phoneFrame(0x80)},
    };
    int next = 20;
    for (const Case& c : cases) {
        // Each from an address of its own: the one that sent data is not read for a while.
        RawPhone phone(port, QByteArray("127.0.0." + QByteArray::number(next++)).constData());
        ASSERT_TRUE(eventually([&] { return server->clientCount() == 1; })) << c.what;
        QElapsedTimer clock;
        clock.start();
        phone.send(c.frames);
        EXPECT_TRUE(eventually([&] { return server->connectionCount() == 0; }, 1000)) << c.what;
        EXPECT_LT(clock.elapsed(), numora::testing::scaledWait(1000)) << c.what;
        EXPECT_EQ(server->clientCount(), 0) << c.what;
    }
    // A phone that only follows stays.
    QStringList received;
    auto follower = joinBoard(port, &received);
    follower->ping();
    server->publish(R"({"numbers":[3]})");
    EXPECT_TRUE(eventually([&] { return received.size() == 1; }));
    EXPECT_EQ(server->clientCount(), 1);
}

// What no page does comes back at once, as often as it is let go: its address is not read
// for a while, so that coming back costs the board nothing.
TEST_F(LiveBoardServerTest, AnAddressThatSentDataIsNotReadForAWhile) {
    LiveBoardLimits limits;
    limits.keptOutMs = 600;
    auto server = startServer(limits);
    const quint16 port = server->port();
    {
        RawPhone flooder(port, "127.0.0.6");
        ASSERT_TRUE(eventually([&] { return server->clientCount() == 1; }));
        flooder.send(phoneFrame(0x01, "x"));
        ASSERT_TRUE(eventually([&] { return server->clientCount() == 0; }));
    }
    QElapsedTimer clock;
    clock.start();
    RawPhone back(port, "127.0.0.6");
    RawPhone other(port, "127.0.0.7");
    QByteArray answered;
    EXPECT_TRUE(eventually([&] { return (answered += other.receive()).startsWith("HTTP/1.1 101"); }));
    QTest::qWait(100);
    if (clock.elapsed() < 500) {
        EXPECT_EQ(back.receive(), QByteArray()) << "read while kept out";
    }
    EXPECT_EQ(server->connectionCount(), 2);
    // Its time over, the address is read again.
    QTest::qWait(600);
    RawPhone later(port, "127.0.0.6");
    answered.clear();
    EXPECT_TRUE(eventually([&] { return (answered += later.receive()).startsWith("HTTP/1.1 101"); }));
}

// A phone that stopped reading, then closes: the board's answer to its close would wait
// behind what it never read, and its slot with it. It is aborted after its time.
TEST_F(LiveBoardServerTest, AClosingPhoneThatNeverReadsIsAbortedAfterItsTime) {
    LiveBoardLimits limits;
    limits.closingMs = 300;
    limits.maxUnsentBoardBytes = 64 * 1024 * 1024;  // so that only the close lets it go
    auto server = startServer(limits);
    RawPhone stalled(server->port());
    ASSERT_TRUE(eventually([&] { return server->clientCount() == 1; }));
    // Enough boards to fill both systems' buffers and leave some with the server.
    for (int i = 0; i < 200; ++i) server->publish(R"({"pad":")" + QByteArray(32 * 1024, 'p') + "\"}");
    QTest::qWait(200);
    stalled.send(phoneFrame(0x88, QByteArray("\x03\xe8", 2)));  // close, 1000: normal
    EXPECT_TRUE(eventually([&] { return server->connectionCount() == 0; }, 3000)) << server->connectionCount();
    EXPECT_EQ(server->clientCount(), 0);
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
    QWebSocket stray;
    QSignalSpy closed(&stray, &QWebSocket::disconnected);
    stray.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/other").arg(server->port())));
    EXPECT_TRUE(closed.wait(numora::testing::scaledWait(3000)));
    EXPECT_EQ(server->clientCount(), 1);
}

// One phone's address and port, on two of the board's addresses at once: two
// connections, each with its own WebSocket, and the end of one leaves the other be.
TEST_F(LiveBoardServerTest, ConnectionsAreToldApartByBothTheirEnds) {
    LiveBoardServer server;
    ASSERT_EQ(server.start({QHostAddress(QHostAddress::LocalHost), QHostAddress(QStringLiteral("127.0.0.2"))}, 0),
              QString());
    const quint16 port = server.port();
    const quint16 phonePort = numora::testing::freePort();
    auto first = std::make_unique<RawPhone>(port, "127.0.0.5", "127.0.0.1", phonePort);
    RawPhone second(port, "127.0.0.5", "127.0.0.2", phonePort);
    if (!first->connected() || !second.connected()) GTEST_SKIP() << "one source port for two connections refused here";
    ASSERT_TRUE(eventually([&] { return server.clientCount() == 2; }));
    server.publish(R"({"numbers":[1]})");
    first.reset();
    EXPECT_TRUE(eventually([&] { return server.clientCount() == 1; }));
    QTest::qWait(100);
    server.publish(R"({"numbers":[1,2]})");
    QByteArray got;
    EXPECT_TRUE(eventually([&] { return (got += second.receive()).contains(R"({"numbers":[1,2]})"); })) << got.constData();
    EXPECT_EQ(server.clientCount(), 1);
    EXPECT_EQ(server.connectionCount(), 1);
}

TEST_F(LiveBoardServerTest, AnAddressInUseIsSaidAndNothingListens) {
    QTcpServer squatter;
    ASSERT_TRUE(squatter.listen(QHostAddress::LocalHost, 0));
    LiveBoardServer server;
    const QString problem = server.start({QHostAddress(QHostAddress::LocalHost)}, squatter.serverPort());
    EXPECT_TRUE(problem.contains(QStringLiteral("déjà utilisé"))) << problem.toStdString();
    EXPECT_FALSE(server.isListening());
}

// The system refuses to hand a connection over (no file left for it): Qt stops accepting
// for good, and the board would stay deaf to the hall. It accepts again once files are
// back, the connection that waited included.
TEST_F(LiveBoardServerTest, AfterAnAcceptErrorTheBoardAcceptsAgain) {
    LiveBoardLimits limits;
    limits.acceptPauseMs = 200;
    auto server = startServer(limits);
    const quint16 port = server->port();
    QSignalSpy logged(server.get(), &LiveBoardServer::logLine);
    // Served once before, as on an evening: Qt has met an empty queue, and from then on
    // takes a refusal for a passing one.
    ASSERT_EQ(statusOf(exchange(port, getRequest(port, "/"))), 200);
    rlimit files{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &files), 0);
    const rlimit before = files;
    struct {
        bool refused = false;
        double processorShare = 1;
        bool answeredAfter = false;
    } seen;
    {
        // The file the phone's socket takes is the last there is: none is left for the accept.
        files.rlim_cur = rlim_t(lowestFreeFile() + 1);
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &files), 0);
        RawSocket waiting(port);
        QElapsedTimer clock;
        clock.start();
        const double processorBefore = processorSeconds();
        seen.refused = waiting.connected() && eventually([&] { return server->acceptErrors() > 0; }, 2000);
        // Out of files for a second: the board waits, it does not spin.
        QTest::qWait(1000);
        seen.processorShare = (processorSeconds() - processorBefore) / (double(clock.elapsed()) / 1000);
        // Files back: the connection that waited is taken after the pause, and answered.
        setrlimit(RLIMIT_NOFILE, &before);
        waiting.send(getRequest(port, "/"));
        QByteArray got;
        seen.answeredAfter = eventually([&] { return (got += waiting.receive()).startsWith("HTTP/1.1 200 OK"); });
    }
    setrlimit(RLIMIT_NOFILE, &before);
    EXPECT_TRUE(seen.refused);
    EXPECT_LT(seen.processorShare, 0.3);
    EXPECT_TRUE(seen.answeredAfter);
    EXPECT_EQ(statusOf(exchange(port, getRequest(port, "/"))), 200);
    ASSERT_TRUE(eventually([&] { return !logged.isEmpty(); }));
    EXPECT_TRUE(logged.first().first().toString().startsWith("[LIVE-005]")) << logged.first().first().toString().toStdString();
}

// What Qt says on the server's thread goes to the program's log, one line a minute at
// most, and never to the terminal; what it says elsewhere is left as it was.
TEST_F(LiveBoardServerTest, QtWarningsOnTheServersThreadGoToTheLogOnceAMinute) {
    static QStringList terminal;
    terminal.clear();
    const QtMessageHandler before = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { terminal << message; });
    {
        auto server = startServer();
        QSignalSpy logged(server.get(), &LiveBoardServer::logLine);
        QObject onServerThread;
        onServerThread.moveToThread(server->serverThread());
        QMetaObject::invokeMethod(
            &onServerThread, [] { for (int i = 0; i < 1000; ++i) qWarning("QWebSocket: refused %d", i); },
            Qt::BlockingQueuedConnection);
        qWarning("said by the draw screen");
        EXPECT_TRUE(eventually([&] { return server->qtWarnings() == 1000; })) << server->qtWarnings();
        ASSERT_TRUE(eventually([&] { return logged.size() == 1; }));
        QTest::qWait(100);
        EXPECT_EQ(logged.size(), 1);
        const QString line = logged.first().first().toString();
        EXPECT_TRUE(line.startsWith("[LIVE-004] Tableau en direct : 1 avertissement(s) de Qt, le dernier : QWebSocket: refused 0"))
            << line.toStdString();
        QMetaObject::invokeMethod(&onServerThread,
                                  [&] { onServerThread.moveToThread(QCoreApplication::instance()->thread()); },
                                  Qt::BlockingQueuedConnection);
    }
    qInstallMessageHandler(before);
    EXPECT_EQ(terminal, QStringList{"said by the draw screen"});
}

// Seeded, bounded fuzz of what reaches the HTTP parser and the program's handler: random
// and mutated requests over real sockets. The server answers only its own paths, never
// crashes, lets every connection go, and still serves the page afterwards.
TEST_F(LiveBoardServerTest, FuzzedRequestsNeverReachAnythingButThePage) {
    LiveBoardLimits limits;
    limits.httpLifetimeMs = 1000;
    limits.maxRequestBytes = 4096;
    limits.maxConnectionsPerAddress = limits.maxConnections;  // one address sends them all
    limits.maxWebSocketsPerAddress = limits.maxConnections;
    auto server = startServer(limits);
    std::mt19937 random(20261217);
    const std::vector<QByteArray> methods = {"GET", "GET", "HEAD", "POST", "PUT", "DELETE", "OPTIONS", "CONNECT", "TRACE",
                                             "PATCH", "G\x00T", "", "get"};
    const std::vector<QByteArray> paths = {"/", "/live.js", "/../../etc/passwd", "/%2e%2e/", "/%00", "//",
                                           "/ws", "*", "http://evil/", "/index.html#x", "/live.css?../../x",
                                           QByteArray(3000, '/'), "/\xff\xfe", "/:/live_board/index.html"};
    const QByteArray host = "Host: " + ownHost(server->port()) + "\r\n";
    const std::vector<QByteArray> headers = {host, host, "Host: x\r\n", "Origin: http://x\r\n", "Content-Length: 10\r\n", "Content-Length: -1\r\n",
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
    EXPECT_EQ(statusOf(exchange(server->port(), getRequest(server->port(), "/"))), 200);
    EXPECT_TRUE(eventually([&] { return server->connectionCount() == 0; }, 5000)) << "server->connectionCount()";
    EXPECT_EQ(server->clientCount(), 0);
}

TEST(LiveBoardAnswer, FuzzedPathsGetAFileOnlyWhenTheyAreTheFixedOnes) {
    std::mt19937 random(17);
    const std::set<QByteArray> page = {"/", "/index.html", "/live.js", "/live.css", "/qr-reader.min.js",
                                       "/qr-reader-LICENSE.txt"};
    static const char kAlphabet[] = "/.%:_-abcdefghijklmnopqrstuvwxyzLIVE\\\xc3\xa9\0";
    const QByteArray alphabet(kAlphabet, sizeof kAlphabet - 1);
    for (int i = 0; i < 5000; ++i) {
        QByteArray path;
        const int n = int(random() % 16);
        for (int k = 0; k < n; ++k) path += alphabet[qsizetype(random() % alphabet.size())];
        const auto answer = LiveBoardServer::answer("GET", path);
        EXPECT_EQ(answer.status == 200, page.count(path) == 1) << path.toStdString();
    }
}
