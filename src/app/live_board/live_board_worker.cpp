/*
 * Runs the board's server on its own thread. Listeners hand each accepted TCP connection to
 * accept, which fits it into the connection slots and gives it a PageConnection reader. A
 * WebSocket handshake comes back through handOver to Qt's WebSocket server, and takeWebSockets
 * matches the socket Qt returns to its connection by both ends. The result is kept as a Phone,
 * which receives every published board and is dropped when it falls behind or sends what no page
 * sends. Counts go to the shared atomic counters. listen must come first, and close undoes
 * everything it set up.
 */
#include "app/live_board/live_board_worker.h"

#include "app/live_board/board_listener.h"
#include "app/live_board/page_connection.h"
#include "app/live_board/qt_warning_capture.h"

#include <QtWebSockets/QWebSocket>
#include <QtWebSockets/QWebSocketServer>

#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <vector>

namespace numora {

namespace {

constexpr qint64 kMinute = 60 * 1000;

// A steady clock, so kept-out deadlines and rate windows do not move when the wall clock is
// changed.
qint64 monotonicMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

// Hashes all four ends, the same fields the defaulted operator== compares, so equal keys hash
// alike.
size_t qHash(const ConnectionEnds& ends, size_t seed) {
    return qHashMulti(seed, ends.local, ends.localPort, ends.peer, ends.peerPort);
}

struct LiveBoardWorker::Phone {
    QWebSocket* socket = nullptr;
    QPointer<QTcpSocket> connection;
    bool following = false;
    // Control frames are counted in one-second windows, each starting at the first frame heard
    // after the previous window ran out.
    qint64 windowStart = 0;
    int heardInWindow = 0;
    // The WebSocket first, then the connection it was made from, which it neither owns
    // nor deletes.
    ~Phone() {
        // deleteLater rather than delete, because a Phone can be destroyed from inside a handler
        // of this very socket's signals.
        socket->deleteLater();
        if (connection) connection->deleteLater();
    }
};

// Example: the first call starts the timer and returns 1. Four more calls within the minute return
// 0 and leave 4 unsaid. The next call after the minute returns 5.
qint64 LiveBoardWorker::Rarely::heard() {
    ++m_unsaid;
    if (m_lastSaid.isValid() && m_lastSaid.elapsed() < kMinute) return 0;
    m_lastSaid.start();
    return std::exchange(m_unsaid, 0);
}

LiveBoardWorker::LiveBoardWorker(const LiveBoardLimits& limits, LiveBoardCounters& counters)
    : m_limits(limits),
      m_counters(counters),
      m_slots({limits.maxConnections, limits.maxConnectionsPerAddress, limits.maxWebSocketsPerAddress,
               limits.reservedForThisMachine}),
      m_cardRate(limits.cardAnswersPerSecond) {}

LiveBoardWorker::~LiveBoardWorker() { close(); }

QString LiveBoardWorker::listen(const QList<QHostAddress>& addresses, quint16 port, quint16* chosenPort) {
    // Starts from nothing, so listening again leaves no listener or phone behind.
    close();
    // Routes this thread's Qt warnings to qtWarned until close releases them.
    captureQtWarningsOnThisThread([this](const QString& message) { qtWarned(message); });
    m_webSockets = std::make_unique<QWebSocketServer>(QString(), QWebSocketServer::NonSecureMode);
    connect(m_webSockets.get(), &QWebSocketServer::newConnection, this, &LiveBoardWorker::takeWebSockets);
    quint16 chosen = port;
    for (const QHostAddress& address : addresses) {
        auto* listener = new BoardListener(m_limits.acceptPauseMs, [this](QTcpSocket* socket) { accept(socket); }, this);
        m_listeners << listener;
        if (!listener->listenOn(address, chosen)) {
            const bool inUse = listener->serverError() == QAbstractSocket::AddressInUseError;
            const QString reason = inUse
                ? QStringLiteral("Le port %1 est déjà utilisé par un autre programme").arg(port)
                : QStringLiteral("Impossible d'écouter sur %1:%2 (%3)")
                      .arg(address.toString()).arg(port).arg(listener->errorString());
            // Undoes the listeners already bound, so a failure leaves nothing listening; the
            // reason names the port as it was asked.
            close();
            return reason;
        }
        // With port 0 the first listener picks a free port, and every later address is bound to
        // that same port.
        chosen = listener->serverPort();
        connect(listener, &BoardListener::refused, this, &LiveBoardWorker::acceptRefused);
    }
    // These Host values, plus the localhost one below, are what judge accepts; chosenPort must not
    // be null and is written only on success.
    for (const QHostAddress& address : addresses)
        m_ownHosts << address.toString().toLatin1() + ':' + QByteArray::number(chosen);
    m_ownHosts << "localhost:" + QByteArray::number(chosen);
    *chosenPort = chosen;
    return {};
}

void LiveBoardWorker::close() {
    for (auto& [socket, phone] : m_phones) {
        // Disconnected before the abort, so the abort's own disconnected signal cannot call
        // dropPhone while the map is being cleared.
        socket->disconnect(this);
        socket->abort();
    }
    m_phones.clear();
    m_webSockets.reset();
    // Each connection's socket goes with its listener, and gives its slot back.
    qDeleteAll(m_listeners);
    m_listeners.clear();
    m_upgrading.clear();
    m_keptOutUntil.clear();
    m_cardRate.clear();
    m_ownHosts.clear();
    m_slots.clear();
    // Set to zero outright, so readers on other threads see an empty server once close returns.
    m_counters.connections = 0;
    releaseQtWarningsOnThisThread();
    clientsCounted();
}

void LiveBoardWorker::accept(QTcpSocket* socket) {
    const QHostAddress peer = socket->peerAddress();
    // Both ends one address: a connection from this machine to itself.
    const bool thisMachine = peer == socket->localAddress();
    if (!m_slots.admit(peer, thisMachine)) {
        ++m_counters.refusedConnections;
        socket->abort();
        // A refused socket never got a PageConnection, so it holds no slot to give back and is
        // deleted at once.
        delete socket;
        return;
    }
    m_counters.connections = m_slots.connections();
    // The PageConnection is a child of the socket, and its destructor gives the slot back through
    // connectionEnded. A kept-out address gets a reader that never reads.
    new PageConnection(socket, *this, thisMachine, keptOut(peer));
}

bool LiveBoardWorker::keptOut(const QHostAddress& peer) {
    const auto it = m_keptOutUntil.find(peer);
    if (it == m_keptOutUntil.end()) return false;
    // Expired entries are removed only when their address is looked up again.
    if (*it > monotonicMs()) return true;
    m_keptOutUntil.erase(it);
    return false;
}

bool LiveBoardWorker::openWebSocket(const QHostAddress& peer) { return m_slots.openWebSocket(peer); }

void LiveBoardWorker::handOver(PageConnection* connection, const ConnectionEnds& ends) {
    // Recorded before the socket is handed over, because Qt's server may finish the handshake and
    // announce it as soon as it has the socket.
    m_upgrading.insert(ends, connection);
    m_webSockets->handleConnection(connection->socket());
}

void LiveBoardWorker::connectionEnded(const ConnectionEnds& ends, bool thisMachine, bool webSocket) {
    m_slots.release(ends.peer, thisMachine, webSocket);
    m_counters.connections = m_slots.connections();
    // A handshake Qt's server gave up on: no two connections have the same ends at once.
    if (webSocket) m_upgrading.remove(ends);
}

void LiveBoardWorker::takeWebSockets() {
    while (m_webSockets && m_webSockets->hasPendingConnections()) {
        QWebSocket* raw = m_webSockets->nextPendingConnection();
        if (!raw) continue;
        // Qt's server creates each socket as its child. Taking it out of that parent lets the
        // Phone own it and survive the reset of m_webSockets.
        raw->setParent(nullptr);
        const QPointer<PageConnection> page =
            m_upgrading.take({raw->localAddress(), raw->localPort(), raw->peerAddress(), raw->peerPort()});
        // The connection may be gone, or this socket may match no recorded handshake; either way
        // it is aborted.
        if (!page) {
            raw->abort();
            raw->deleteLater();
            continue;
        }
        page->upgraded();
        QTcpSocket* connection = page->socket();
        raw->setMaxAllowedIncomingFrameSize(quint64(m_limits.maxIncomingFrameBytes));
        raw->setMaxAllowedIncomingMessageSize(quint64(m_limits.maxIncomingFrameBytes));
        // With a 125-byte limit this buffers at most eight control frames, 1,000 bytes.
        raw->setReadBufferSize(m_limits.maxIncomingFrameBytes * 8);
        auto phone = std::make_unique<Phone>();
        phone->socket = raw;
        phone->connection = connection;
        phone->following = page->following();
        // A phone sends nothing: the first frame of data, a whole message or a piece of
        // one, lets it go at once. Its control frames are counted, and too many let it go.
        connect(raw, &QWebSocket::textFrameReceived, this, [this, raw] { dropPhone(raw, Leaving::Abusing); });
        connect(raw, &QWebSocket::binaryFrameReceived, this, [this, raw] { dropPhone(raw, Leaving::Abusing); });
        connect(raw, &QWebSocket::pong, this, [this, raw] { heard(raw); });
        for (QObject* reader : raw->children())
            if (reader->metaObject()->indexOfSignal("pingReceived(QByteArray)") >= 0)
                connect(reader, SIGNAL(pingReceived(QByteArray)), this, SLOT(pingHeard()));
        // Qt's answers to pings wait unsent like boards do: a phone that pings without
        // reading is let go once they pass the cap, between two boards too.
        connect(connection, &QTcpSocket::readyRead, this, [this, raw] {
            if (m_phones.count(raw) && overrun(raw)) dropPhone(raw, Leaving::Behind);
        });
        // A close, the phone's or Qt's after a frame it refused, has a few seconds to be
        // done with: a phone that never reads its end keeps no slot.
        connect(raw, &QWebSocket::aboutToClose, this, [this, raw] {
            // The timer is parented to raw, so it dies with the socket; if the phone was already
            // dropped, dropPhone finds nothing and returns.
            QTimer::singleShot(m_limits.closingMs, raw, [this, raw] { dropPhone(raw, Leaving::Gone); });
        });
        connect(raw, &QWebSocket::disconnected, this, [this, raw] { dropPhone(raw, Leaving::Gone); });
        m_phones.emplace(raw, std::move(phone));
        // A phone that joins gets the latest board at once, not only at the next publish.
        if (!m_published.isEmpty()) raw->sendTextMessage(QString::fromUtf8(m_published));
        clientsCounted();
    }
}

void LiveBoardWorker::pingHeard() {
    if (QObject* reader = sender()) heard(qobject_cast<QWebSocket*>(reader->parent()));
}

void LiveBoardWorker::heard(QWebSocket* raw) {
    // Counted even for a socket that is no longer a phone.
    ++m_counters.ignoredMessages;
    const auto it = m_phones.find(raw);
    if (it == m_phones.end()) return;
    Phone& phone = *it->second;
    const qint64 now = monotonicMs();
    if (now - phone.windowStart >= 1000) {
        phone.windowStart = now;
        phone.heardInWindow = 0;
    }
    // Example with 10 allowed: the eleventh frame within 1000 ms of windowStart drops the phone.
    if (++phone.heardInWindow > m_limits.maxControlFramesPerSecond) dropPhone(raw, Leaving::Abusing);
    else if (overrun(raw)) dropPhone(raw, Leaving::Behind);
}

// Unsent bytes only, checked against the board cap of 16 KiB.
bool LiveBoardWorker::overrun(QWebSocket* phone) const { return phone->bytesToWrite() > m_limits.maxUnsentBoardBytes; }

void LiveBoardWorker::dropPhone(QWebSocket* raw, Leaving why) {
    const auto it = m_phones.find(raw);
    // Dropping the same phone twice does nothing the second time.
    if (it == m_phones.end()) return;
    // Leaving by itself is not a drop.
    if (why != Leaving::Gone) ++m_counters.droppedClients;
    // What no page ever does: its address waits a while before it is read again, so that
    // coming back at once costs the board nothing.
    if (why == Leaving::Abusing) m_keptOutUntil.insert(raw->peerAddress(), monotonicMs() + m_limits.keptOutMs);
    // Disconnected first, so the abort cannot re-enter here. Erasing then destroys the Phone,
    // which deletes the socket and its connection later.
    raw->disconnect(this);
    if (it->second->connection) it->second->connection->disconnect(this);
    raw->abort();
    m_phones.erase(it);
    clientsCounted();
}

void LiveBoardWorker::qtWarned(const QString& message) {
    ++m_counters.qtWarnings;
    if (const qint64 count = m_qtWarningLine.heard())
        emit logLine(QStringLiteral("[LIVE-004] Tableau en direct : %1 avertissement(s) de Qt, le dernier : %2")
                         .arg(count).arg(message));
}

void LiveBoardWorker::acceptRefused() {
    ++m_counters.acceptErrors;
    if (const qint64 count = m_acceptErrorLine.heard())
        emit logLine(QStringLiteral("[LIVE-005] Tableau en direct : le système n'a pas remis une connexion "
                                    "(%1 fois), nouvel essai après une pause")
                         .arg(count));
}

void LiveBoardWorker::clientsCounted() {
    const int count = int(m_phones.size());
    const int following = int(std::count_if(m_phones.begin(), m_phones.end(),
                                            [](const auto& entry) { return entry.second->following; }));
    // clientsChanged is emitted only when the client count or the follower count actually changed.
    const bool changed = m_counters.clients.exchange(count) != count;
    if (m_counters.followers.exchange(following) != following || changed) emit clientsChanged();
}

// Replaces the whole map: a card missing from the new answers is unknown from then on.
void LiveBoardWorker::setCards(const LiveBoardServer::CardAnswers& answers) { m_cards = answers; }

LiveBoardServer::Answer LiveBoardWorker::cardAnswer(const QHostAddress& peer, qint64 number) {
    // The rate is checked before the lookup, so numbers no card has count against the address too.
    if (!m_cardRate.allow(peer, monotonicMs()))
        return LiveBoardServer::Answer::plainText(429, "Trop de demandes : réessayez dans un instant");
    const auto found = m_cards.constFind(number);
    if (found == m_cards.cend()) return LiveBoardServer::Answer::plainText(404, LiveBoardServer::kUnknownCard);
    return {200, "application/json; charset=utf-8", *found};
}

void LiveBoardWorker::publish(const QByteArray& message) {
    // Kept even with no phones connected, for the ones that join later.
    m_published = message;
    const QString text = QString::fromUtf8(message);
    std::vector<QWebSocket*> behind;
    for (const auto& [socket, phone] : m_phones) {
        // A phone already past the cap gets no board. It is collected here and dropped after the
        // loop, because dropPhone erases from m_phones while it is being iterated.
        if (overrun(socket)) behind.push_back(socket);
        else socket->sendTextMessage(text);
    }
    for (QWebSocket* socket : behind) dropPhone(socket, Leaving::Behind);
}

} // namespace numora
