#pragma once
// The live board's server as it runs on its own thread: the listening sockets, the
// connections and their bounds, the phones' WebSockets. Only LiveBoardServer makes one,
// moves it to its thread and calls it there.
#include "app/live_board/live_board_server.h"

#include <QHash>
#include <QPointer>

#include <atomic>
#include <memory>
#include <unordered_map>

class QTcpSocket;
class QWebSocket;

namespace numora {

// Written on the server's thread, read from the draw screen's.
struct LiveBoardCounters {
    std::atomic<int> connections{0};
    std::atomic<int> clients{0};
    std::atomic<qint64> ignoredMessages{0};
    std::atomic<qint64> refusedConnections{0};
    std::atomic<qint64> droppedClients{0};
};

class LiveBoardWorker : public QObject {
    Q_OBJECT
public:
    LiveBoardWorker(const LiveBoardLimits& limits, LiveBoardCounters& counters);
    ~LiveBoardWorker() override;

    // "" when it listens on every address, else the French reason and nothing listens.
    QString listen(const QList<QHostAddress>& addresses, quint16 port, quint16* chosenPort);
    // Every connection closed, nothing listening: what the thread runs before it ends.
    void close();
    void publish(const QByteArray& message);

    // The listener's: whether one more connection from this address may come in, and
    // its end. Refused ones are counted.
    bool admit(const QHostAddress& peer);
    void connectionClosed(const QHostAddress& peer);
    const LiveBoardLimits& limits() const { return m_limits; }

signals:
    void clientsChanged();

private slots:
    // Qt's WebSocket answers pings by itself; its frame reader says each one here.
    void pingHeard();

private:
    struct Client;
    class Http;
    void takeWebSockets();
    QTcpSocket* connectionUnder(const QWebSocket& socket) const;
    void heard(QWebSocket* client);
    void dropClient(QWebSocket* client, bool overrun);
    bool overrun(QWebSocket* client) const;
    void clientsCounted();

    const LiveBoardLimits m_limits;
    LiveBoardCounters& m_counters;
    QHash<QHostAddress, int> m_perAddress;
    std::unordered_map<QWebSocket*, std::unique_ptr<Client>> m_clients;
    std::unique_ptr<Http> m_http;
    QByteArray m_published;
};

} // namespace numora
