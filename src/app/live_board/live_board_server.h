#pragma once
// The live board's server: the players' page over HTTP and the board pushed to every
// phone over a WebSocket, on the hall's own network.
//
// It only ever sends: the page's few files, from a fixed map of paths to the program's
// resources (nothing of a request reaches the file system), and the board as the draw
// screen publishes it. Whatever a visitor sends over the WebSocket is counted and
// dropped. Qt HTTP Server bounds neither the size of a request nor the number of
// connections, so the bounds stand in front of it, on the listening sockets: a cap on
// open connections (more are closed at once), a cap on the bytes a connection may hold
// unread, a lifetime for connections that never become a WebSocket, a cap on the size
// and rate of WebSocket messages, and a cap on what may wait unsent to a phone that has
// stopped reading (it is dropped, so it never holds the others back).
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QTcpSocket;
class QWebSocket;

namespace numora {

struct LiveBoardLimits {
    int maxConnections = 1000;
    qint64 maxRequestBytes = 8 * 1024;       // request line, headers and body together
    int httpLifetimeMs = 15000;              // until the connection has become a WebSocket
    qint64 maxIncomingMessageBytes = 1024;
    int maxMessagesPerSecond = 10;           // one more and the phone is let go
    qint64 maxUnsentBytes = 256 * 1024;      // a phone that stopped reading
};

class LiveBoardServer : public QObject {
    Q_OBJECT
public:
    explicit LiveBoardServer(LiveBoardLimits limits = {}, QObject* parent = nullptr);
    ~LiveBoardServer() override;

    // Listens on each address at the port (0: any free port, for tests). On failure
    // nothing listens and the French reason comes back; "" when it listens.
    QString start(const QList<QHostAddress>& addresses, quint16 port);
    void stop();
    bool isListening() const;
    quint16 port() const;

    // The board every phone shows from now on: sent to each phone connected, and to
    // each new one as it joins.
    void publish(const QByteArray& message);
    QByteArray published() const { return m_published; }

    int clientCount() const { return int(m_clients.size()); }
    int connectionCount() const { return m_connections; }
    qint64 ignoredMessages() const { return m_ignoredMessages; }
    qint64 refusedConnections() const { return m_refusedConnections; }
    qint64 droppedClients() const { return m_droppedClients; }

    // What a request gets: only GET of the page's own paths, else an error.
    struct Answer {
        int status = 404;
        QByteArray type;
        QByteArray body;
    };
    static Answer answer(const QByteArray& method, const QString& path);

    // Used by the listener (internal).
    void connectionOpened() { ++m_connections; }
    void connectionClosed() { --m_connections; }
    void connectionRefused() { ++m_refusedConnections; }
    const LiveBoardLimits& limits() const { return m_limits; }

signals:
    void clientsChanged();

private:
    void takeWebSockets();
    QTcpSocket* markWebSocket(const QWebSocket& socket);
    void dropClient(QWebSocket* client, bool overrun);
    void send(QWebSocket* client, const QByteArray& message);

    class Http;
    struct Client;
    LiveBoardLimits m_limits;
    std::unique_ptr<Http> m_http;
    std::vector<std::unique_ptr<Client>> m_clients;
    QByteArray m_published;
    int m_connections = 0;
    qint64 m_ignoredMessages = 0;
    qint64 m_refusedConnections = 0;
    qint64 m_droppedClients = 0;
};

} // namespace numora
