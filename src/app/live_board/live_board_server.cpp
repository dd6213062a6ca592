#include "app/live_board/live_board_server.h"

#include <QtHttpServer/QAbstractHttpServer>
#include <QtHttpServer/QHttpServerRequest>
#include <QtHttpServer/QHttpServerResponder>
#include <QtWebSockets/QWebSocket>

#include <QDateTime>
#include <QFile>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

namespace numora {

namespace {

struct PageFile {
    const char* path;
    const char* resource;
    const char* type;
};
// The whole of what the server hands out as files.
constexpr PageFile kPageFiles[] = {
    {"/", ":/live_board/index.html", "text/html; charset=utf-8"},
    {"/index.html", ":/live_board/index.html", "text/html; charset=utf-8"},
    {"/live.js", ":/live_board/live.js", "text/javascript; charset=utf-8"},
    {"/live.css", ":/live_board/live.css", "text/css; charset=utf-8"},
};

constexpr auto kWebSocketPath = "/ws";

QByteArray methodName(QHttpServerRequest::Method method) {
    switch (method) {
    case QHttpServerRequest::Method::Get: return "GET";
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
    ConnectionCount(LiveBoardServer* owner, QObject* socket) : QObject(socket), m_owner(owner) {
        owner->connectionOpened();
    }
    ~ConnectionCount() override {
        if (m_owner) m_owner->connectionClosed();
    }

private:
    QPointer<LiveBoardServer> m_owner;
};

// Counts each connection it lets in and closes at once those beyond the cap; every
// connection may hold only so many unread bytes, and one that has not become a
// WebSocket within its lifetime is closed.
class Listener : public QTcpServer {
public:
    Listener(LiveBoardServer* owner, QObject* parent) : QTcpServer(parent), m_owner(owner) {}

protected:
    void incomingConnection(qintptr descriptor) override {
        auto* socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        const LiveBoardLimits& limits = m_owner->limits();
        if (m_owner->connectionCount() >= limits.maxConnections) {
            m_owner->connectionRefused();
            socket->abort();
            socket->deleteLater();
            return;
        }
        new ConnectionCount(m_owner, socket);
        socket->setReadBufferSize(limits.maxRequestBytes);
        // Connected before the HTTP server's own slot: a request that fills the buffer
        // cannot be whole. The server reads what is there (no more than the buffer), then
        // the connection goes. A request cut short later stalls instead, until its lifetime.
        connect(socket, &QTcpSocket::readyRead, socket, [socket, max = limits.maxRequestBytes] {
            if (socket->bytesAvailable() >= max) QMetaObject::invokeMethod(socket, &QTcpSocket::abort, Qt::QueuedConnection);
        });
        QPointer<QTcpSocket> guard(socket);
        QTimer::singleShot(limits.httpLifetimeMs, socket, [guard] {
            if (guard && !guard->property("numoraWebSocket").toBool()) guard->abort();
        });
        addPendingConnection(socket);
    }

private:
    LiveBoardServer* m_owner;
};

} // namespace

class LiveBoardServer::Http : public QAbstractHttpServer {
public:
    using QAbstractHttpServer::QAbstractHttpServer;

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override {
        // Qt 6.4 hands an upgrade request here before it gives the connection to its
        // WebSocket server: an answer now would come before the handshake's.
        if (request.value("upgrade").compare("websocket", Qt::CaseInsensitive) == 0) return true;
        const Answer reply = answer(methodName(request.method()), request.url().path());
        QHttpServerResponder responder = makeResponder(request, socket);
        const auto status = QHttpServerResponder::StatusCode(reply.status);
        responder.write(reply.body,
                        {{"Content-Type", reply.type},
                         {"Cache-Control", "no-store"},
                         {"X-Content-Type-Options", "nosniff"},
                         {"Content-Security-Policy",
                          "default-src 'self'; connect-src 'self' ws: wss:; img-src 'self' data:"}},
                        status);
        return true;
    }
    void missingHandler(const QHttpServerRequest&, QTcpSocket* socket) override { socket->abort(); }
};

struct LiveBoardServer::Client {
    std::unique_ptr<QWebSocket, void (*)(QWebSocket*)> socket{nullptr, [](QWebSocket* s) { s->deleteLater(); }};
    QPointer<QTcpSocket> connection;
    ~Client() {
        if (connection) connection->deleteLater();
    }
    qint64 windowStart = 0;
    int messagesInWindow = 0;
};

LiveBoardServer::LiveBoardServer(LiveBoardLimits limits, QObject* parent)
    : QObject(parent), m_limits(limits) {}

LiveBoardServer::~LiveBoardServer() { stop(); }

LiveBoardServer::Answer LiveBoardServer::answer(const QByteArray& method, const QString& path) {
    const auto file = std::find_if(std::begin(kPageFiles), std::end(kPageFiles),
                                   [&](const PageFile& f) { return path == QLatin1String(f.path); });
    if (file == std::end(kPageFiles))
        return {404, "text/plain; charset=utf-8", "Page introuvable"};
    if (method != "GET")
        return {405, "text/plain; charset=utf-8", "Lecture seule"};
    QFile resource(QString::fromLatin1(file->resource));
    if (!resource.open(QIODevice::ReadOnly)) return {500, "text/plain; charset=utf-8", "Indisponible"};
    return {200, file->type, resource.readAll()};
}

QString LiveBoardServer::start(const QList<QHostAddress>& addresses, quint16 port) {
    stop();
    m_http = std::make_unique<Http>();
    connect(m_http.get(), &QAbstractHttpServer::newWebSocketConnection, this, &LiveBoardServer::takeWebSockets);
    quint16 chosen = port;
    for (const QHostAddress& address : addresses) {
        auto* listener = new Listener(this, nullptr);
        if (!listener->listen(address, chosen)) {
            const bool inUse = listener->serverError() == QAbstractSocket::AddressInUseError;
            const QString reason = inUse
                ? QStringLiteral("Le port %1 est déjà utilisé par un autre programme").arg(port)
                : QStringLiteral("Impossible d'écouter sur %1:%2 (%3)")
                      .arg(address.toString()).arg(port).arg(listener->errorString());
            delete listener;
            stop();
            return reason;
        }
        chosen = listener->serverPort();
        m_http->bind(listener);
    }
    return {};
}

void LiveBoardServer::stop() {
    const bool hadClients = !m_clients.empty();
    for (auto& client : m_clients) {
        client->socket->disconnect(this);
        client->socket->abort();
    }
    m_clients.clear();
    m_http.reset();
    if (hadClients) emit clientsChanged();
}

bool LiveBoardServer::isListening() const { return m_http && !m_http->servers().isEmpty(); }

quint16 LiveBoardServer::port() const {
    if (!m_http || m_http->servers().isEmpty()) return 0;
    return m_http->servers().first()->serverPort();
}

void LiveBoardServer::takeWebSockets() {
    while (m_http && m_http->hasPendingWebSocketConnections()) {
        std::unique_ptr<QWebSocket> socket = m_http->nextPendingWebSocketConnection();
        if (!socket) continue;
        QPointer<QTcpSocket> connection = markWebSocket(*socket);
        if (socket->requestUrl().path() != QLatin1String(kWebSocketPath)) {
            socket->abort();
            continue;
        }
        socket->setMaxAllowedIncomingFrameSize(quint64(m_limits.maxIncomingMessageBytes));
        socket->setMaxAllowedIncomingMessageSize(quint64(m_limits.maxIncomingMessageBytes));
        socket->setReadBufferSize(m_limits.maxIncomingMessageBytes * 4);
        QWebSocket* raw = socket.get();
        auto client = std::make_unique<Client>();
        client->socket.reset(socket.release());
        client->connection = connection;
        // Nothing a phone says is read; each message is counted, and too many let go.
        auto heard = [this, raw] {
            ++m_ignoredMessages;
            const auto it = std::find_if(m_clients.begin(), m_clients.end(),
                                         [raw](const auto& c) { return c->socket.get() == raw; });
            if (it == m_clients.end()) return;
            const qint64 now = QDateTime::currentMSecsSinceEpoch();
            if (now - (*it)->windowStart >= 1000) {
                (*it)->windowStart = now;
                (*it)->messagesInWindow = 0;
            }
            if (++(*it)->messagesInWindow > m_limits.maxMessagesPerSecond) dropClient(raw, true);
        };
        connect(raw, &QWebSocket::textMessageReceived, this, heard);
        connect(raw, &QWebSocket::binaryMessageReceived, this, heard);
        connect(raw, &QWebSocket::disconnected, this, [this, raw] { dropClient(raw, false); });
        m_clients.push_back(std::move(client));
        if (!m_published.isEmpty()) send(raw, m_published);
        emit clientsChanged();
    }
}

// The connection under a WebSocket outlives the lifetime of a page request. Qt's
// WebSocket neither owns it nor deletes it: the client's end takes it along.
QTcpSocket* LiveBoardServer::markWebSocket(const QWebSocket& socket) {
    for (QTcpServer* listener : m_http->servers())
        for (QTcpSocket* tcp : listener->findChildren<QTcpSocket*>(Qt::FindDirectChildrenOnly))
            if (tcp->peerPort() == socket.peerPort() && tcp->peerAddress() == socket.peerAddress()) {
                tcp->setProperty("numoraWebSocket", true);
                return tcp;
            }
    return nullptr;
}

void LiveBoardServer::dropClient(QWebSocket* client, bool overrun) {
    const auto it = std::find_if(m_clients.begin(), m_clients.end(),
                                 [client](const auto& c) { return c->socket.get() == client; });
    if (it == m_clients.end()) return;
    if (overrun) ++m_droppedClients;
    client->disconnect(this);
    client->abort();
    m_clients.erase(it);
    emit clientsChanged();
}

void LiveBoardServer::send(QWebSocket* client, const QByteArray& message) {
    if (client->bytesToWrite() > m_limits.maxUnsentBytes) {
        dropClient(client, true);
        return;
    }
    client->sendTextMessage(QString::fromUtf8(message));
}

void LiveBoardServer::publish(const QByteArray& message) {
    m_published = message;
    const QString text = QString::fromUtf8(message);
    std::vector<QWebSocket*> overrun;
    for (const auto& client : m_clients) {
        if (client->socket->bytesToWrite() > m_limits.maxUnsentBytes) overrun.push_back(client->socket.get());
        else client->socket->sendTextMessage(text);
    }
    for (QWebSocket* client : overrun) dropClient(client, true);
}

} // namespace numora
