#include "app/live_board/live_board_worker.h"

#include <QtHttpServer/QAbstractHttpServer>
#include <QtHttpServer/QHttpServerRequest>
#include <QtHttpServer/QHttpServerResponder>
#include <QtWebSockets/QWebSocket>

#include <QDateTime>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <vector>

namespace numora {

namespace {

constexpr auto kUnderWebSocket = "numoraWebSocket";

QByteArray methodName(QHttpServerRequest::Method method) {
    switch (method) {
    case QHttpServerRequest::Method::Get: return "GET";
    case QHttpServerRequest::Method::Head: return "HEAD";
    case QHttpServerRequest::Method::Post: return "POST";
    case QHttpServerRequest::Method::Put: return "PUT";
    case QHttpServerRequest::Method::Delete: return "DELETE";
    default: return "OTHER";
    }
}

// One open connection, for as long as its socket lives. A child of the socket rather
// than a slot on its destroyed signal: Qt's WebSocket cuts every connection of the
// socket it takes over.
class ConnectionCount : public QObject {
public:
    ConnectionCount(LiveBoardWorker* owner, QObject* socket, const QHostAddress& peer)
        : QObject(socket), m_owner(owner), m_peer(peer) {}
    ~ConnectionCount() override {
        if (m_owner) m_owner->connectionClosed(m_peer);
    }

private:
    QPointer<LiveBoardWorker> m_owner;
    QHostAddress m_peer;
};

// Lets a connection in only while the caps allow it, and closes the others at once;
// every connection may hold only so many unread bytes, and one that has not become a
// WebSocket within its lifetime is closed.
class Listener : public QTcpServer {
public:
    explicit Listener(LiveBoardWorker* owner) : m_owner(owner) {}

protected:
    void incomingConnection(qintptr descriptor) override {
        auto* socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        const QHostAddress peer = socket->peerAddress();
        if (!m_owner->admit(peer)) {
            socket->abort();
            delete socket;
            return;
        }
        new ConnectionCount(m_owner, socket, peer);
        const LiveBoardLimits& limits = m_owner->limits();
        socket->setReadBufferSize(limits.maxRequestBytes);
        // Connected before the HTTP server's own slot: a request that fills the buffer
        // cannot be whole. The server reads what is there (no more than the buffer), then
        // the connection goes. A request cut short later stalls instead, until its lifetime.
        connect(socket, &QTcpSocket::readyRead, socket, [socket, max = limits.maxRequestBytes] {
            if (socket->bytesAvailable() >= max) QMetaObject::invokeMethod(socket, &QTcpSocket::abort, Qt::QueuedConnection);
        });
        QPointer<QTcpSocket> guard(socket);
        QTimer::singleShot(limits.httpLifetimeMs, socket, [guard] {
            if (guard && !guard->property(kUnderWebSocket).toBool()) guard->abort();
        });
        addPendingConnection(socket);
    }

private:
    LiveBoardWorker* m_owner;
};

LiveBoardServer::Upgrade upgradeOf(const QHttpServerRequest& request) {
    return {methodName(request.method()), request.url().path(), request.value("host"), request.value("upgrade"),
            request.value("connection"), request.value("sec-websocket-key"), request.value("sec-websocket-version")};
}

// The policy every answer carries: the page may load only its own files and talk only
// to its own board, and may not be framed, rebased or made to post anywhere.
QByteArray securityPolicy(const QTcpSocket& socket) {
    const QByteArray board = "ws://" + socket.localAddress().toString().toLatin1() + ':' +
                             QByteArray::number(socket.localPort()) + "/ws";
    return "default-src 'self'; connect-src 'self' " + board +
           "; img-src 'self' data:; frame-ancestors 'none'; base-uri 'none'; form-action 'none'";
}

} // namespace

class LiveBoardWorker::Http : public QAbstractHttpServer {
public:
    using QAbstractHttpServer::QAbstractHttpServer;

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override {
        // Qt 6.4 hands an upgrade request here before it gives the connection to its
        // WebSocket server: an answer now would come before the handshake's. One that
        // Qt's server would refuse without a word is refused here, out loud, by
        // missingHandler below.
        if (!request.value("upgrade").isEmpty()) return LiveBoardServer::upgradeRefusal(upgradeOf(request)) == 0;
        const QByteArray method = methodName(request.method());
        respond(request, socket, LiveBoardServer::answer(method, request.url().path()), method == "HEAD", false);
        return true;
    }
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override {
        const int status = LiveBoardServer::upgradeRefusal(upgradeOf(request));
        respond(request, socket,
                status == 404 ? LiveBoardServer::answer("GET", QString())
                              : LiveBoardServer::Answer{400, "text/plain; charset=utf-8", "Demande invalide"},
                false, true);
        socket->disconnectFromHost();
    }

private:
    void respond(const QHttpServerRequest& request, QTcpSocket* socket, const LiveBoardServer::Answer& answer,
                 bool headersOnly, bool closing) {
        QHttpServerResponder responder = makeResponder(request, socket);
        responder.writeStatusLine(QHttpServerResponder::StatusCode(answer.status));
        responder.writeHeaders({{"Content-Type", answer.type},
                                {"Content-Length", QByteArray::number(answer.body.size())},
                                {"Cache-Control", "no-store"},
                                {"X-Content-Type-Options", "nosniff"},
                                {"Referrer-Policy", "no-referrer"},
                                {"Content-Security-Policy", securityPolicy(*socket)}});
        if (answer.status == 405) responder.writeHeader("Allow", "GET, HEAD");
        if (answer.status == 400) responder.writeHeader("Sec-WebSocket-Version", "13");
        if (closing) responder.writeHeader("Connection", "close");
        responder.writeBody(headersOnly ? QByteArray() : answer.body);
    }
};

struct LiveBoardWorker::Client {
    std::unique_ptr<QWebSocket, void (*)(QWebSocket*)> socket{nullptr, [](QWebSocket* s) { s->deleteLater(); }};
    QPointer<QTcpSocket> connection;
    ~Client() {
        if (connection) connection->deleteLater();
    }
    qint64 windowStart = 0;
    int heardInWindow = 0;
};

LiveBoardWorker::LiveBoardWorker(const LiveBoardLimits& limits, LiveBoardCounters& counters)
    : m_limits(limits), m_counters(counters) {}

LiveBoardWorker::~LiveBoardWorker() { close(); }

QString LiveBoardWorker::listen(const QList<QHostAddress>& addresses, quint16 port, quint16* chosenPort) {
    close();
    m_http = std::make_unique<Http>();
    connect(m_http.get(), &QAbstractHttpServer::newWebSocketConnection, this, &LiveBoardWorker::takeWebSockets);
    quint16 chosen = port;
    for (const QHostAddress& address : addresses) {
        auto* listener = new Listener(this);
        if (!listener->listen(address, chosen)) {
            const bool inUse = listener->serverError() == QAbstractSocket::AddressInUseError;
            const QString reason = inUse
                ? QStringLiteral("Le port %1 est déjà utilisé par un autre programme").arg(port)
                : QStringLiteral("Impossible d'écouter sur %1:%2 (%3)")
                      .arg(address.toString()).arg(port).arg(listener->errorString());
            delete listener;
            close();
            return reason;
        }
        chosen = listener->serverPort();
        m_http->bind(listener);
    }
    *chosenPort = chosen;
    return {};
}

void LiveBoardWorker::close() {
    for (auto& [socket, client] : m_clients) {
        socket->disconnect(this);
        socket->abort();
    }
    m_clients.clear();
    m_http.reset();
    m_perAddress.clear();
    m_counters.connections = 0;
    clientsCounted();
}

bool LiveBoardWorker::admit(const QHostAddress& peer) {
    int& fromPeer = m_perAddress[peer];
    if (m_counters.connections >= m_limits.maxConnections || fromPeer >= m_limits.maxConnectionsPerAddress) {
        if (fromPeer == 0) m_perAddress.remove(peer);
        ++m_counters.refusedConnections;
        return false;
    }
    ++fromPeer;
    ++m_counters.connections;
    return true;
}

void LiveBoardWorker::connectionClosed(const QHostAddress& peer) {
    const auto it = m_perAddress.find(peer);
    if (it == m_perAddress.end()) return;
    if (--it.value() <= 0) m_perAddress.erase(it);
    --m_counters.connections;
}

void LiveBoardWorker::takeWebSockets() {
    while (m_http && m_http->hasPendingWebSocketConnections()) {
        std::unique_ptr<QWebSocket> socket = m_http->nextPendingWebSocketConnection();
        if (!socket) continue;
        // The connection under a WebSocket outlives the lifetime of a page request.
        QPointer<QTcpSocket> connection = connectionUnder(*socket);
        if (connection) connection->setProperty(kUnderWebSocket, true);
        socket->setMaxAllowedIncomingFrameSize(quint64(m_limits.maxIncomingMessageBytes));
        socket->setMaxAllowedIncomingMessageSize(quint64(m_limits.maxIncomingMessageBytes));
        socket->setReadBufferSize(m_limits.maxIncomingMessageBytes * 4);
        QWebSocket* raw = socket.get();
        auto client = std::make_unique<Client>();
        client->socket.reset(socket.release());
        client->connection = connection;
        // Nothing a phone says is read; each message, ping or pong is counted, and too
        // many let go.
        connect(raw, &QWebSocket::textMessageReceived, this, [this, raw] { heard(raw); });
        connect(raw, &QWebSocket::binaryMessageReceived, this, [this, raw] { heard(raw); });
        connect(raw, &QWebSocket::pong, this, [this, raw] { heard(raw); });
        for (QObject* reader : raw->children())
            if (reader->metaObject()->indexOfSignal("pingReceived(QByteArray)") >= 0)
                connect(reader, SIGNAL(pingReceived(QByteArray)), this, SLOT(pingHeard()));
        // Qt's answers to pings wait unsent like boards do: a phone that pings without
        // reading is let go once they pass the cap, between two boards too.
        if (connection)
            connect(connection, &QTcpSocket::readyRead, this, [this, raw] {
                if (m_clients.count(raw) && overrun(raw)) dropClient(raw, true);
            });
        connect(raw, &QWebSocket::disconnected, this, [this, raw] { dropClient(raw, false); });
        m_clients.emplace(raw, std::move(client));
        if (!m_published.isEmpty()) raw->sendTextMessage(QString::fromUtf8(m_published));
        clientsCounted();
    }
}

// Qt's WebSocket neither owns the connection it was made from nor deletes it: the
// client's end takes it along.
QTcpSocket* LiveBoardWorker::connectionUnder(const QWebSocket& socket) const {
    for (QTcpServer* listener : m_http->servers())
        for (QTcpSocket* tcp : listener->findChildren<QTcpSocket*>(Qt::FindDirectChildrenOnly))
            if (tcp->peerPort() == socket.peerPort() && tcp->peerAddress() == socket.peerAddress()) return tcp;
    return nullptr;
}

void LiveBoardWorker::pingHeard() {
    if (QObject* reader = sender()) heard(qobject_cast<QWebSocket*>(reader->parent()));
}

void LiveBoardWorker::heard(QWebSocket* raw) {
    ++m_counters.ignoredMessages;
    const auto it = m_clients.find(raw);
    if (it == m_clients.end()) return;
    Client& client = *it->second;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now - client.windowStart >= 1000) {
        client.windowStart = now;
        client.heardInWindow = 0;
    }
    if (++client.heardInWindow > m_limits.maxMessagesPerSecond || overrun(raw)) dropClient(raw, true);
}

bool LiveBoardWorker::overrun(QWebSocket* client) const { return client->bytesToWrite() > m_limits.maxUnsentBytes; }

void LiveBoardWorker::dropClient(QWebSocket* client, bool overrun) {
    const auto it = m_clients.find(client);
    if (it == m_clients.end()) return;
    if (overrun) ++m_counters.droppedClients;
    client->disconnect(this);
    if (it->second->connection) it->second->connection->disconnect(this);
    client->abort();
    m_clients.erase(it);
    clientsCounted();
}

void LiveBoardWorker::clientsCounted() {
    const int count = int(m_clients.size());
    if (m_counters.clients.exchange(count) != count) emit clientsChanged();
}

void LiveBoardWorker::publish(const QByteArray& message) {
    m_published = message;
    const QString text = QString::fromUtf8(message);
    std::vector<QWebSocket*> behind;
    for (const auto& [socket, client] : m_clients) {
        if (overrun(socket)) behind.push_back(socket);
        else socket->sendTextMessage(text);
    }
    for (QWebSocket* socket : behind) dropClient(socket, true);
}

} // namespace numora
