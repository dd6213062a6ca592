// What the live board makes of a request before any socket is involved: the head as read,
// the answer or the WebSocket each request gets, and who may hold a connection.
#include "app/live_board/connection_slots.h"
#include "app/live_board/live_board_server.h"
#include "app/live_board/page_request.h"

#include <gtest/gtest.h>

using namespace numora;

namespace {

// Host values judge accepts, each with its name and the port 8090. A Host must equal one of them,
// with the name's case ignored, and an Origin must name the request's own Host.
const QList<QByteArray> kBoardHosts = {"127.0.0.1:8090", "192.168.1.20:8090", "localhost:8090"};

// Builds a valid WebSocket upgrade for /ws by the hall's address. Extra headers go just before the
// closing blank line, and the cases below break one part at a time by replacing text in a copy.
QByteArray boardHandshake(const QByteArray& extra = {}) {
    return "GET /ws HTTP/1.1\r\nHost: 192.168.1.20:8090\r\nUpgrade: websocket\r\nConnection: keep-alive, Upgrade\r\n"
           "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n" +
           extra + "\r\n";
}

} // namespace

TEST(PageRequest, TheHeadIsReadOrRefusedWhole) {
    struct Case {
        const char* what;
        QByteArray head;
        bool read;
    };
    const Case cases[] = {
        {"a browser's", "GET /live.js?v=2#top HTTP/1.1\r\nHost: a:1\r\nAccept: */*\r\n\r\n", true},
        {"HTTP/1.0", "GET / HTTP/1.0\r\n\r\n", true},
        {"no header at all", "HEAD / HTTP/1.1\r\n\r\n", true},
        {"HTTP/2 in words", "GET / HTTP/2.0\r\n\r\n", false},
        {"two spaces", "GET  / HTTP/1.1\r\n\r\n", false},
        {"no version", "GET /\r\n\r\n", false},
        {"a target that is no path", "GET http://evil/ HTTP/1.1\r\n\r\n", false},
        {"a method with a space", "G T / HTTP/1.1\r\n\r\n", false},
        {"a folded header", "GET / HTTP/1.1\r\nHost: a\r\n folded\r\n\r\n", false},
        {"a space before the colon", "GET / HTTP/1.1\r\nHost : a\r\n\r\n", false},
        {"a nameless header", "GET / HTTP/1.1\r\n: a\r\n\r\n", false},
        {"a control character", QByteArray("GET / HTTP/1.1\r\nHost: a") + '\0' + "b\r\n\r\n", false},
        {"bare line feeds", "GET / HTTP/1.1\nHost: a\n\n", false},
        {"not ended", "GET / HTTP/1.1\r\nHost: a\r\n", false},
    };
    // A head is read only whole: CRLF line ends, a final blank line, one space between the three
    // parts, HTTP/1.0 or 1.1, an origin-form path and well-formed headers. Anything else yields no
    // request.
    for (const Case& c : cases) EXPECT_EQ(readPageRequest(c.head).has_value(), c.read) << c.what;

    // Header names are matched in any case and values are trimmed. The query and fragment are
    // dropped from the path, and single() returns nothing for a header sent twice, even under
    // names of different case.
    const auto request = readPageRequest("GET /live.js?v=2#top HTTP/1.1\r\nHOST:  a:1 \r\nX: 1\r\nx: 2\r\n\r\n");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "GET");
    EXPECT_EQ(request->path, "/live.js");
    EXPECT_EQ(request->single("host"), QByteArray("a:1"));
    EXPECT_FALSE(request->single("x")) << "sent twice";
    EXPECT_TRUE(request->keepsAlive());
    // The head end is the offset just past the blank line: "GET / HTTP/1.1" is 14 bytes, plus four
    // for the two CRLFs, gives 18, where the next request begins. A head with no blank line yet
    // gives -1.
    EXPECT_EQ(pageRequestHeadEnd("GET / HTTP/1.1\r\n\r\nGET /"), 18);
    EXPECT_EQ(pageRequestHeadEnd("GET / HTTP/1.1\r\n"), -1);
}

TEST(PageRequest, AConnectionCarriesAnotherRequestOnlyWhenNothingElseFollows) {
    struct Case {
        const char* head;
        bool keepsAlive;
    };
    // HTTP/1.1 stays open by default and 1.0 does not. A close token anywhere in Connection ends
    // it, and so does any body, announced by a non-zero length or by chunking. A Content-Length of
    // zero keeps the connection open.
    for (const Case& c : {Case{"GET / HTTP/1.1\r\n\r\n", true}, Case{"GET / HTTP/1.0\r\n\r\n", false},
                          Case{"GET / HTTP/1.1\r\nConnection: keep-alive, close\r\n\r\n", false},
                          Case{"GET / HTTP/1.1\r\nContent-Length: 0\r\n\r\n", true},
                          Case{"POST / HTTP/1.1\r\nContent-Length: 5\r\n\r\n", false},
                          Case{"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", false}}) {
        const auto request = readPageRequest(c.head);
        ASSERT_TRUE(request) << c.head;
        EXPECT_EQ(request->keepsAlive(), c.keepsAlive) << c.head;
    }
}

TEST(LiveBoardVerdict, EachRequestGetsItsAnswerOrTheBoard) {
    struct Case {
        const char* what;
        QByteArray head;
        int status;  // 101: handed over to become a WebSocket
        bool closing;
    };
    // A missing, doubled or unknown Host is refused, as is one that differs only by port or lacks
    // a port. An Origin other than the request's own Host is refused, and "null" counts as
    // another. Every refusal closes the connection, while a 404 for an unknown path on a
    // kept-alive GET leaves it open.
    const Case cases[] = {
        {"the page", "GET / HTTP/1.1\r\nHost: 127.0.0.1:8090\r\n\r\n", 200, false},
        {"the page by the hall's address", "GET /live.css HTTP/1.1\r\nHost: 192.168.1.20:8090\r\n\r\n", 200, false},
        {"the page by name, any case", "GET / HTTP/1.1\r\nHost: LocalHost:8090\r\n\r\n", 200, false},
        {"the page, then the end", "GET / HTTP/1.1\r\nHost: 127.0.0.1:8090\r\nConnection: close\r\n\r\n", 200, true},
        {"another path", "GET /secret HTTP/1.1\r\nHost: 127.0.0.1:8090\r\n\r\n", 404, false},
        {"a write", "POST / HTTP/1.1\r\nHost: 127.0.0.1:8090\r\nContent-Length: 3\r\n\r\n", 405, true},
        {"no Host", "GET / HTTP/1.1\r\n\r\n", 400, true},
        {"two Hosts", "GET / HTTP/1.1\r\nHost: 127.0.0.1:8090\r\nHost: evil.example\r\n\r\n", 400, true},
        {"a name elsewhere", "GET / HTTP/1.1\r\nHost: evil.example\r\n\r\n", 403, true},
        {"another port", "GET / HTTP/1.1\r\nHost: 127.0.0.1:8091\r\n\r\n", 403, true},
        {"no port", "GET / HTTP/1.1\r\nHost: 192.168.1.20\r\n\r\n", 403, true},
        {"a page elsewhere", "GET / HTTP/1.1\r\nHost: 127.0.0.1:8090\r\nOrigin: http://evil.example\r\n\r\n", 403, true},
        {"the board", boardHandshake(), 101, false},
        {"the board from its page", boardHandshake("Origin: http://192.168.1.20:8090\r\n"), 101, false},
        {"the board from a page elsewhere", boardHandshake("Origin: http://evil.example\r\n"), 403, true},
        {"the board from a page by another name", boardHandshake("Origin: http://127.0.0.1:8090\r\n"), 403, true},
        {"the board from a page of no origin", boardHandshake("Origin: null\r\n"), 403, true},
        {"the board by a name elsewhere", QByteArray(boardHandshake()).replace("192.168.1.20:8090", "evil.example"), 403, true},
        {"another path upgraded", QByteArray(boardHandshake()).replace("/ws", "/other"), 404, true},
        {"no Connection: Upgrade", QByteArray(boardHandshake()).replace("keep-alive, Upgrade", "keep-alive"), 400, true},
        {"another protocol", QByteArray(boardHandshake()).replace("websocket", "h2c"), 400, true},
        {"a key of 8 bytes", QByteArray(boardHandshake()).replace("dGhlIHNhbXBsZSBub25jZQ==", "AAAAAAAAAAA="), 400, true},
        {"a key not in base64", QByteArray(boardHandshake()).replace("Q==", "Q=!"), 400, true},
        {"version 8", QByteArray(boardHandshake()).replace("Version: 13", "Version: 8"), 400, true},
        {"POST", QByteArray(boardHandshake()).replace("GET", "POST"), 400, true},
    };
    // An upgrade is refused unless it uses GET and names /ws, with Connection carrying Upgrade,
    // Upgrade set to websocket and version 13. A key that decodes to 8 bytes, or one with a
    // character outside base64, is refused too.
    for (const Case& c : cases) {
        const auto request = readPageRequest(c.head);
        ASSERT_TRUE(request) << c.what;
        const LiveBoardServer::Verdict verdict = LiveBoardServer::judge(*request, kBoardHosts);
        // An upgrade carries no answer of its own, so it is shown as 101, the status of the
        // handover.
        EXPECT_EQ(verdict.upgrade ? 101 : verdict.answer.status, c.status) << c.what;
        EXPECT_EQ(verdict.closing, c.closing) << c.what;
    }
}

TEST(LiveBoardVerdict, ACardIsAskedForByItsNumberAndAFollowingPageSaysSo) {
    struct Case {
        const char* what;
        QByteArray head;
        int status;  // 101: handed over; 0: left to the server's thread, which knows the cards
        std::optional<qint64> card;
        bool following;
    };
    const auto get = [](const QByteArray& path) { return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1:8090\r\n\r\n"; };
    // A card number is only digits, at most 15 of them, with leading zeros dropped and any query
    // ignored. A sign, a letter, an extra segment or an empty number gives 404. Host and Origin
    // are checked before the number is read.
    const Case cases[] = {
        {"a number", get("/cartons/12"), 0, 12, false},
        {"zeros before it", get("/cartons/0012"), 0, 12, false},
        {"a query after it", get("/cartons/12?x=1"), 0, 12, false},
        {"the most digits", get("/cartons/999999999999999"), 0, 999999999999999, false},
        {"one digit too many", get("/cartons/1234567890123456"), 404, std::nullopt, false},
        {"no number", get("/cartons/"), 404, std::nullopt, false},
        {"letters", get("/cartons/12a"), 404, std::nullopt, false},
        {"a sign", get("/cartons/-3"), 404, std::nullopt, false},
        {"a path under it", get("/cartons/12/x"), 404, std::nullopt, false},
        {"the bare word", get("/cartons"), 404, std::nullopt, false},
        {"a write", "POST /cartons/12 HTTP/1.1\r\nHost: 127.0.0.1:8090\r\nContent-Length: 0\r\n\r\n", 405,
         std::nullopt, false},
        {"by a name elsewhere", "GET /cartons/12 HTTP/1.1\r\nHost: evil.example\r\n\r\n", 403, std::nullopt, false},
        {"from a page elsewhere", "GET /cartons/12 HTTP/1.1\r\nHost: 127.0.0.1:8090\r\nOrigin: http://evil.example\r\n\r\n",
         403, std::nullopt, false},
        {"the board", boardHandshake(), 101, std::nullopt, false},
        {"the board of a page following cards", QByteArray(boardHandshake()).replace("/ws", "/ws/cartons"), 101,
         std::nullopt, true},
        {"a path under it", QByteArray(boardHandshake()).replace("/ws", "/ws/cartons/12"), 404, std::nullopt, false},
    };
    for (const Case& c : cases) {
        const auto request = readPageRequest(c.head);
        ASSERT_TRUE(request) << c.what;
        const LiveBoardServer::Verdict verdict = LiveBoardServer::judge(*request, kBoardHosts);
        // An upgrade is tested first, then a card number, which leaves the answer to the server
        // thread. Only when neither applies does the status decide.
        EXPECT_EQ(verdict.upgrade ? 101 : verdict.cardNumber ? 0 : verdict.answer.status, c.status) << c.what;
        EXPECT_EQ(verdict.cardNumber, c.card) << c.what;
        // Only the upgrade on /ws/cartons is marked as following. A deeper path under it is a 404.
        EXPECT_EQ(verdict.following, c.following) << c.what;
    }
}

TEST(ConnectionSlots, NoNetworkTakesTheSlotsOfAnotherNorThoseOfThisMachine) {
    // Twelve connections in all, four per address and two WebSockets per address. Four of the
    // twelve are kept for this machine, so the other addresses share eight.
    ConnectionSlots hall({/*total*/ 12, /*perAddress*/ 4, /*webSocketsPerAddress*/ 2, /*reservedForThisMachine*/ 4});
    const QHostAddress a("192.168.1.2"), b("192.168.1.3"), c("192.168.1.4"), self("192.168.1.20");
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(hall.admit(a, false)) << i;
    // Up to four per address; the fifth from the same address is refused.
    EXPECT_FALSE(hall.admit(a, false)) << "a fifth from one address";
    EXPECT_TRUE(hall.openWebSocket(a));
    EXPECT_TRUE(hall.openWebSocket(a));
    // WebSockets are counted per address apart from connections; a third on the same address is
    // refused.
    EXPECT_FALSE(hall.openWebSocket(a)) << "a third WebSocket";
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(hall.admit(b, false)) << i;
    // Four from a and four from b fill the eight slots open to others, so c is refused even though
    // the total is not yet reached.
    EXPECT_FALSE(hall.admit(c, false)) << "the others' share is taken";
    // The second argument marks this machine, whose four reserved slots bring the total to twelve.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(hall.admit(self, true)) << i;
    EXPECT_FALSE(hall.admit(self, true)) << "this machine has its four too";
    EXPECT_EQ(hall.connections(), 12);

    // Releasing one of a's connections with its WebSocket frees both: a may open a WebSocket
    // again, and c takes the freed slot, bringing the total back to twelve.
    hall.release(a, false, true);
    EXPECT_TRUE(hall.openWebSocket(a)) << "its WebSocket given back";
    EXPECT_TRUE(hall.admit(c, false)) << "a slot given back";
    // The slot freed by this machine stays in its reserve, so c is still refused and the total
    // stays at eleven.
    hall.release(self, true, false);
    EXPECT_FALSE(hall.admit(c, false)) << "this machine's slot is not the others'";
    EXPECT_EQ(hall.connections(), 11);
}
