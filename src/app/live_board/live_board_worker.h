#pragma once
// The live board's server as it runs on its own thread: the listening sockets, the
// connections and their slots, the phones' WebSockets. Only LiveBoardServer makes one,
// moves it to its thread and calls it there.
#include "app/live_board/address_rate.h"
#include "app/live_board/connection_slots.h"
#include "app/live_board/live_board_server.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPointer>

#include <atomic>
#include <memory>
#include <unordered_map>

class QTcpServer;
class QTcpSocket;
class QWebSocket;
class QWebSocketServer;

namespace numora {

class PageConnection;

// Written on the server's thread, read from the draw screen's.
struct LiveBoardCounters {
    std::atomic<int> connections{0};
    std::atomic<int> clients{0};
    std::atomic<int> followers{0};
    std::atomic<qint64> ignoredMessages{0};
    std::atomic<qint64> refusedConnections{0};
    std::atomic<qint64> droppedClients{0};
    std::atomic<qint64> qtWarnings{0};
    std::atomic<qint64> acceptErrors{0};
};

// A connection by both its ends: the same phone's address and port may reach two of the
// board's addresses at once.
struct ConnectionEnds {
    QHostAddress local;
    quint16 localPort = 0;
    QHostAddress peer;
    quint16 peerPort = 0;
    friend bool operator==(const ConnectionEnds&, const ConnectionEnds&) = default;
};
size_t qHash(const ConnectionEnds& ends, size_t seed = 0);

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
    void setCards(const LiveBoardServer::CardAnswers& answers);
    // A sold card's numbers for a player who typed its number; this address's answers
    // are counted, and past the rate allowed it is told to wait.
    LiveBoardServer::Answer cardAnswer(const QHostAddress& peer, qint64 number);

    // For the connections, from their listener and their reader.
    const LiveBoardLimits& limits() const { return m_limits; }
    const QList<QByteArray>& ownHosts() const { return m_ownHosts; }
    // A connection just accepted: kept with a reader of its own while the caps allow it,
    // else closed at once and counted.
    void accept(QTcpSocket* socket);
    // Whether the address has a WebSocket left; if so, it is the connection's.
    bool openWebSocket(const QHostAddress& peer);
    // A handshake for the board, still unread on the connection, for Qt's WebSocket server.
    void handOver(PageConnection* connection, const ConnectionEnds& ends);
    void connectionEnded(const ConnectionEnds& ends, bool thisMachine, bool webSocket);

signals:
    void clientsChanged();
    void logLine(const QString& line);

private slots:
    // Qt's WebSocket answers pings by itself; its frame reader says each one here.
    void pingHeard();

private:
    struct Phone;
    // A line at most once a minute, on a monotonic clock: the first of a burst at once,
    // the count of the others with the next.
    class Rarely {
    public:
        // How many to say in a line now, counting this one; 0: not yet.
        qint64 heard();

    private:
        QElapsedTimer m_lastSaid;
        qint64 m_unsaid = 0;
    };

    void takeWebSockets();
    // Why a phone leaves: gone by itself, behind with what it was sent, or sending what no
    // page sends.
    enum class Leaving { Gone, Behind, Abusing };
    void heard(QWebSocket* phone);
    void dropPhone(QWebSocket* phone, Leaving why);
    bool keptOut(const QHostAddress& peer);
    bool overrun(QWebSocket* phone) const;
    void qtWarned(const QString& message);
    void acceptRefused();
    void clientsCounted();

    const LiveBoardLimits m_limits;
    LiveBoardCounters& m_counters;
    ConnectionSlots m_slots;
    QList<QTcpServer*> m_listeners;
    QList<QByteArray> m_ownHosts;
    std::unique_ptr<QWebSocketServer> m_webSockets;
    // Handed to Qt's WebSocket server, until it gives the phone's WebSocket back.
    QHash<ConnectionEnds, QPointer<PageConnection>> m_upgrading;
    // Addresses whose phone sent what no page sends, until when their connections stay unread.
    QHash<QHostAddress, qint64> m_keptOutUntil;
    std::unordered_map<QWebSocket*, std::unique_ptr<Phone>> m_phones;
    QByteArray m_published;
    LiveBoardServer::CardAnswers m_cards;
    AddressRate m_cardRate;
    Rarely m_qtWarningLine;
    Rarely m_acceptErrorLine;
};

} // namespace numora
