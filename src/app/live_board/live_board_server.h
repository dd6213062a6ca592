#pragma once
// The live board's server: the players' page over HTTP and the board pushed to every
// phone over a WebSocket, on the hall's own network.
//
// It only ever sends: the page's few files, from a fixed map of paths to the program's
// resources (nothing of a request reaches the file system), and the board as the draw
// screen publishes it. Whatever a visitor sends over the WebSocket is counted and
// dropped. Qt HTTP Server bounds neither the size of a request nor the number of
// connections, so the bounds stand in front of it, on the listening sockets: a cap on
// open connections, in all and from one address (more are closed at once), a cap on the
// bytes a connection may hold unread, a lifetime for connections that never become a
// WebSocket, a cap on the size and rate of what a phone sends (messages and pings alike),
// and a cap on what may wait unsent to a phone that has stopped reading (it is dropped,
// so it never holds the others back).
//
// It runs on a thread of its own: the draw screen hands it each board and goes on, and
// no phone, however it behaves, takes a moment of the organiser's screen.
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>

class QThread;

namespace numora {

struct LiveBoardLimits {
    // The whole hall. Each connection is an open file: forOpenFiles lowers the cap to
    // what the process's limit leaves once the program's own files are kept.
    int maxConnections = 1000;
    // One address: a phone needs one connection for the board and a few for the page.
    int maxConnectionsPerAddress = 8;
    qint64 maxRequestBytes = 8 * 1024;       // request line, headers and body together
    int httpLifetimeMs = 15000;              // until the connection has become a WebSocket
    qint64 maxIncomingMessageBytes = 1024;
    int maxMessagesPerSecond = 10;           // messages and pings; one more and the phone is let go
    qint64 maxUnsentBytes = 16 * 1024;       // a phone that stopped reading: a dozen boards

    // The files the program keeps for itself whatever the phones do: the log, the boxes
    // and their compaction, the report, the PDF, the sounds, the window system's own.
    static constexpr std::int64_t kReservedFiles = 256;
    static LiveBoardLimits forOpenFiles(std::int64_t openFileLimit);
    // The most the connections may hold in memory together, unread and unsent.
    constexpr qint64 heldBytes() const {
        return qint64(maxConnections) * (maxRequestBytes + maxUnsentBytes + 4 * maxIncomingMessageBytes);
    }
};
static_assert(LiveBoardLimits{}.heldBytes() < 64 * 1024 * 1024, "a full hall must fit in 64 MB");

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

    // Counted on the server's thread, read from anywhere.
    int clientCount() const;
    int connectionCount() const;
    qint64 ignoredMessages() const;
    qint64 refusedConnections() const;
    qint64 droppedClients() const;
    const LiveBoardLimits& limits() const { return m_limits; }

    // What a request gets: GET or HEAD of the page's own paths, else an error.
    struct Answer {
        int status = 404;
        QByteArray type;
        QByteArray body;
    };
    static Answer answer(const QByteArray& method, const QString& path);

    // What an upgrade request gets before Qt's WebSocket server sees it: 0 to let the
    // handshake go on, 404 for another path than the board's, else 400.
    struct Upgrade {
        QByteArray method;
        QString path;
        QByteArray host, upgrade, connection, key, version;
    };
    static int upgradeRefusal(const Upgrade& request);

signals:
    // Emitted on the thread that owns the server.
    void clientsChanged();

private:
    LiveBoardLimits m_limits;
    std::unique_ptr<LiveBoardCounters> m_counters;
    std::unique_ptr<QThread> m_thread;
    std::unique_ptr<LiveBoardWorker> m_worker;
    quint16 m_port = 0;
};

} // namespace numora
