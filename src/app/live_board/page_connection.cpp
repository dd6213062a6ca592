#include "app/live_board/page_connection.h"

#include "app/live_board/page_request.h"

#include <QTcpSocket>
#include <QTimer>

namespace numora {

namespace {

QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    default: return "Internal Server Error";
    }
}

// The policy every answer carries: the page may load only its own files and talk only
// to its own board (both of its WebSockets), and may not be framed, rebased or made to
// post anywhere.
QByteArray securityPolicy(const QTcpSocket& socket) {
    const QByteArray board = "ws://" + socket.localAddress().toString().toLatin1() + ':' +
                             QByteArray::number(socket.localPort());
    return "default-src 'self'; connect-src 'self' " + board + "/ws " + board +
           "/ws/cartons; img-src 'self' data:; frame-ancestors 'none'; base-uri 'none'; form-action 'none'";
}

QByteArray response(const LiveBoardServer::Answer& answer, bool headOnly, bool closing, const QTcpSocket& socket) {
    QByteArray bytes = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reasonPhrase(answer.status) + "\r\n";
    const auto header = [&](const QByteArray& name, const QByteArray& value) {
        bytes += name + ": " + value + "\r\n";
    };
    header("Content-Type", answer.type);
    header("Content-Length", QByteArray::number(answer.body.size()));
    header("Cache-Control", "no-store");
    header("X-Content-Type-Options", "nosniff");
    header("Referrer-Policy", "no-referrer");
    header("Content-Security-Policy", securityPolicy(socket));
    if (answer.status == 405) header("Allow", "GET, HEAD");
    if (answer.status == 400) header("Sec-WebSocket-Version", "13");
    if (closing) header("Connection", "close");
    bytes += "\r\n";
    if (!headOnly) bytes += answer.body;
    return bytes;
}

// Closes the socket once what it holds unsent has left, or aborts it when that takes
// longer than the time given: a peer that stops reading keeps no connection open.
void closeWithin(QTcpSocket* socket, int ms) {
    socket->disconnectFromHost();
    if (socket->state() == QAbstractSocket::UnconnectedState) return;
    QTimer::singleShot(ms, socket, &QTcpSocket::abort);
}

ConnectionEnds endsOf(const QTcpSocket& socket) {
    return {socket.localAddress(), socket.localPort(), socket.peerAddress(), socket.peerPort()};
}

} // namespace

PageConnection::PageConnection(QTcpSocket* socket, LiveBoardWorker& worker, bool thisMachine, bool keptOut)
    : QObject(socket), m_socket(socket), m_worker(&worker), m_ends(endsOf(*socket)), m_thisMachine(thisMachine) {
    const LiveBoardLimits& limits = worker.limits();
    // What the socket takes from the system while a request waits its turn: the rest
    // stays with the system, and the phone's sending stops.
    socket->setReadBufferSize(limits.maxRequestBytes);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    if (!keptOut) {
        connect(socket, &QTcpSocket::readyRead, this, &PageConnection::readRequest);
        connect(socket, &QTcpSocket::bytesWritten, this, &PageConnection::answerLeft);
    }
    QTimer::singleShot(limits.httpLifetimeMs, this, [this] {
        if (!m_upgraded) m_socket->abort();
    });
}

PageConnection::~PageConnection() {
    if (m_worker) m_worker->connectionEnded(m_ends, m_thisMachine, m_handedOver);
}

void PageConnection::upgraded() { m_upgraded = true; }

void PageConnection::readRequest() {
    if (m_answering || m_handedOver || !m_worker) return;
    const LiveBoardLimits& limits = m_worker->limits();
    const QByteArray buffered = m_socket->peek(limits.maxRequestBytes);
    const qsizetype end = pageRequestHeadEnd(buffered);
    if (end < 0) {
        if (buffered.size() >= limits.maxRequestBytes)
            send(LiveBoardServer::Answer::plainText(431, "Demande trop longue"), false, true);
        return;
    }
    const std::optional<PageRequest> request = readPageRequest(QByteArrayView(buffered).first(end));
    if (!request) {
        send(LiveBoardServer::Answer::plainText(400, "Demande invalide"), false, true);
        return;
    }
    LiveBoardServer::Verdict verdict = LiveBoardServer::judge(*request, m_worker->ownHosts());
    if (verdict.cardNumber) verdict.answer = m_worker->cardAnswer(m_ends.peer, *verdict.cardNumber);
    if (verdict.upgrade) {
        if (m_worker->openWebSocket(m_ends.peer)) {
            // Qt's WebSocket server reads the handshake itself, from where it is, and
            // may start as soon as it has the socket.
            m_handedOver = true;
            m_following = verdict.following;
            disconnect(m_socket, nullptr, this, nullptr);
            m_worker->handOver(this, m_ends);
            return;
        }
        verdict = LiveBoardServer::Verdict::reply(
            LiveBoardServer::Answer::plainText(429, "Trop de connexions depuis cette adresse"), true);
    }
    // Read rather than skipped: reading is what has the socket take more from the system.
    m_socket->read(end);
    send(verdict.answer, request->method == "HEAD", verdict.closing);
}

void PageConnection::send(const LiveBoardServer::Answer& answer, bool headOnly, bool closing) {
    m_answering = true;
    m_closing = closing;
    m_socket->write(response(answer, headOnly, closing, *m_socket));
    if (m_worker && m_socket->bytesToWrite() > m_worker->limits().maxUnsentBytes) m_socket->abort();
}

void PageConnection::answerLeft() {
    if (!m_answering || m_socket->bytesToWrite() > 0) return;
    m_answering = false;
    if (m_closing) {
        if (m_worker) closeWithin(m_socket, m_worker->limits().closingMs);
        return;
    }
    // The next request, if it came meanwhile: it is in the socket's buffer already.
    readRequest();
}

} // namespace numora
