#pragma once
// One request to the live board and its answer, over a socket of the test's own: what a
// phone's browser sends, read back whole (up to its Content-Length, or its headers for a
// handshake's answer).
#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTest>

namespace numora::testing {

// From the address given (the loopback's own by default).
inline QByteArray exchange(quint16 port, const QByteArray& request, int timeoutMs = 3000, const QHostAddress& from = {}) {
    QTcpSocket socket;
    if (!from.isNull()) socket.bind(from);
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(timeoutMs)) return {};
    socket.write(request);
    QByteArray reply;
    QElapsedTimer clock;
    clock.start();
    while (socket.state() == QAbstractSocket::ConnectedState && clock.elapsed() < timeoutMs) {
        QTest::qWait(5);
        reply += socket.readAll();
        const qsizetype end = reply.indexOf("\r\n\r\n");
        if (end >= 0) {
            const qsizetype at = reply.toLower().indexOf("content-length:");
            if (at < 0 || at > end) break;  // a handshake's answer: headers only
            {
                const qsizetype lineEnd = reply.indexOf("\r\n", at);
                const qint64 length = reply.mid(at + 15, lineEnd - at - 15).trimmed().toLongLong();
                if (reply.size() >= end + 4 + length) break;
            }
        }
    }
    reply += socket.readAll();
    return reply;
}

inline int statusOf(const QByteArray& reply) {
    if (!reply.startsWith("HTTP/1.1 ")) return 0;
    return reply.mid(9, 3).toInt();
}

inline QByteArray bodyOf(const QByteArray& reply) { return reply.mid(reply.indexOf("\r\n\r\n") + 4); }

} // namespace numora::testing
