#pragma once
// The live board's server: the players' page over HTTP and the board pushed to every
// phone over a WebSocket, on the hall's own network.
//
// It only ever sends: the page's few files, from a fixed map of paths to the program's
// resources (nothing of a request reaches the file system), the board as the draw screen
// publishes it, and a sold card's number and grid to the player who types that number
// (a few answers a second per address at most). A phone sends nothing but control frames: one that sends data is let
// go at once, and its address is not read for a while. The connections are taken from the listening sockets by the server itself,
// which reads one request at a time and the next only once the last answer is sent, so
// that what it holds for a connection stays bounded: a cap on connections in all, from one
// address and as WebSockets, with a reserve for this machine itself; a cap on the bytes a
// connection may hold unread and unsent; a lifetime for connections that never become a
// WebSocket; a cap on the rate of a phone's control frames; and a few seconds for a
// connection that is closing to be done with it. Only the board's own addresses are
// answered (the Host a request names, and the Origin a page sends): another name for this
// machine gets 403, so that no web page elsewhere can read the board through its own name.
//
// It runs on a thread of its own: the draw screen hands it each board and goes on, and
// no phone, however it behaves, takes a moment of the organiser's screen.
#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class QThread;

namespace numora {

struct PageRequest;

struct LiveBoardLimits {
    // The whole hall. Each connection is an open file: forOpenFiles lowers the cap to
    // what the process's limit leaves once the program's own files are kept.
    int maxConnections = 2048;
    // One address: a phone needs one WebSocket for the board and a connection or two
    // for the page. A hall network of /24 held to the last slot takes 254 x 4 = 1,016.
    int maxConnectionsPerAddress = 4;
    int maxWebSocketsPerAddress = 2;
    // This machine itself, the organiser's own browser: never taken by the phones.
    int reservedForThisMachine = 16;
    qint64 maxRequestBytes = 8 * 1024;       // one request's line and headers
    int httpLifetimeMs = 15000;              // until the connection has become a WebSocket
    qint64 maxIncomingFrameBytes = 125;      // a control frame's most; a phone sends no other
    int maxControlFramesPerSecond = 10;      // pings, pongs and closes; one more and the phone is let go
    qint64 maxUnsentBytes = 64 * 1024;       // any connection that stopped reading
    qint64 maxUnsentBoardBytes = 16 * 1024;  // a phone that stopped reading: a dozen boards
    int closingMs = 5000;                    // for a connection to finish closing
    int keptOutMs = 10000;                   // an address whose phone sent data: its connections left unread
    int acceptPauseMs = 500;                 // after the system refused to hand a connection over
    int cardAnswersPerSecond = 3;            // a card's numbers asked for by its number, per address

    // The files the program keeps for itself whatever the phones do: the log, the boxes
    // and their compaction, the report, the PDF, the sounds, the window system's own.
    static constexpr std::int64_t kReservedFiles = 256;
    static LiveBoardLimits forOpenFiles(std::int64_t openFileLimit);
};

class LiveBoardWorker;
struct LiveBoardCounters;

class LiveBoardServer : public QObject {
    Q_OBJECT
public:
    explicit LiveBoardServer(LiveBoardLimits limits = {}, QObject* parent = nullptr);
    ~LiveBoardServer() override;

    // Listens on each address at the port (0: any free port, for tests). On failure
    // nothing listens and the French reason comes back; "" when it listens. Waits only
    // for the server's thread to bind.
    QString start(const QList<QHostAddress>& addresses, quint16 port);
    // Every connection closed and the port free again when it returns.
    void stop();
    bool isListening() const { return m_port != 0; }
    quint16 port() const { return m_port; }

    // The board every phone shows from now on: sent to each phone connected, and to
    // each new one as it joins. Handed to the server's thread; never waits.
    void publish(const QByteArray& message);
    // What a player typing a card's number gets, by number: the sold cards' answers, as
    // the draw screen knows them now. Handed over like the board; kept across a restart.
    using CardAnswers = QHash<qint64, QByteArray>;
    void publishCards(const CardAnswers& answers);

    // Counted on the server's thread, read from anywhere.
    int clientCount() const;
    // The phones among them whose page follows the player's own cards.
    int followerCount() const;
    int connectionCount() const;
    qint64 ignoredMessages() const;
    qint64 refusedConnections() const;
    qint64 droppedClients() const;
    qint64 qtWarnings() const;
    qint64 acceptErrors() const;
    const LiveBoardLimits& limits() const { return m_limits; }
    // The thread the phones are served on, while it listens.
    QThread* serverThread() const { return m_thread.get(); }

    // What a request for a file gets: GET or HEAD of the page's own paths, else an error.
    struct Answer {
        int status = 404;
        QByteArray type;
        QByteArray body;
        // A refusal or an error, in words.
        static Answer plainText(int status, const QByteArray& words) {
            return {status, "text/plain; charset=utf-8", words};
        }
    };
    static Answer answer(const QByteArray& method, const QByteArray& path);
    // What a typed number gets when no sold card has it, whatever the reason.
    static constexpr const char* kUnknownCard = "Carton inconnu ou non vendu";

    // What a request gets, from a board answering to these Host values ("127.0.0.1:8090",
    // "localhost:8090", the hall's address and port): a WebSocket handshake to let through
    // to the board, or an answer, after which the connection may have to close. A card's
    // numbers asked for by number are answered by the server's thread, which knows them.
    struct Verdict {
        bool upgrade = false;
        Answer answer;
        bool closing = false;
        // The phone's page follows the player's cards (its WebSocket says so by its path).
        bool following = false;
        std::optional<qint64> cardNumber;

        // An answer, and whether the connection closes once it is sent.
        static Verdict reply(Answer answer, bool closing) {
            Verdict verdict;
            verdict.answer = std::move(answer);
            verdict.closing = closing;
            return verdict;
        }
    };
    static Verdict judge(const PageRequest& request, const QList<QByteArray>& ownHosts);

signals:
    // Emitted on the thread that owns the server.
    void clientsChanged();
    // A line for the program's log: what the server's thread lived through (Qt's own
    // warnings, an accept that failed), at most once a minute of each.
    void logLine(const QString& line);

private:
    LiveBoardLimits m_limits;
    std::unique_ptr<LiveBoardCounters> m_counters;
    std::unique_ptr<QThread> m_thread;
    std::unique_ptr<LiveBoardWorker> m_worker;
    CardAnswers m_cards;
    quint16 m_port = 0;
};

} // namespace numora
