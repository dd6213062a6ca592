#pragma once
// One of the live board's listening sockets. It hands each connection the system gives it
// straight on (none waits in a queue of Qt's, whose length would stop the accepting), and
// it never stays deaf after the system refused to give one (no file left for it, a
// connection reset before it was taken). Qt 6.4 stops accepting for good after such a
// refusal when it takes it for a lasting one; and once its queue has been found empty, it
// takes every refusal for a passing one and asks again at once, a core busy for as long as
// the files lack. Either way, the listener pauses, says so, and asks again after a while.
#include <QTcpServer>

#include <functional>

class QTcpSocket;

namespace numora {

class BoardListener : public QTcpServer {
    Q_OBJECT
public:
    // Each connection given is the taker's.
    BoardListener(int pauseMs, std::function<void(QTcpSocket*)> taker, QObject* parent);

    bool listenOn(const QHostAddress& address, quint16 port);

signals:
    // The system refused to give a connection; accepting resumes after the pause.
    void refused();

protected:
    void incomingConnection(qintptr descriptor) override;
    // Watches the listening socket's own notifier: it says each time a connection waits,
    // whether or not one was given.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pauseThenResume();

    const int m_pauseMs;
    std::function<void(QTcpSocket*)> m_taker;
    bool m_given = false;
    int m_emptyHanded = 0;
};

} // namespace numora
