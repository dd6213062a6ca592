#include "app/live_board/board_listener.h"

#include <QEvent>
#include <QSocketNotifier>
#include <QTcpSocket>
#include <QTimer>

namespace numora {

namespace {

// Times in a row a waiting connection was not given: one now and then is a connection
// reset before it was taken; more is a refusal the system repeats.
constexpr int kEmptyHandedInARow = 3;

} // namespace

BoardListener::BoardListener(int pauseMs, std::function<void(QTcpSocket*)> taker, QObject* parent)
    : QTcpServer(parent), m_pauseMs(pauseMs), m_taker(std::move(taker)) {
    connect(this, &QTcpServer::acceptError, this, &BoardListener::pauseThenResume);
}

bool BoardListener::listenOn(const QHostAddress& address, quint16 port) {
    if (!listen(address, port)) return false;
    for (QSocketNotifier* notifier : findChildren<QSocketNotifier*>())
        if (notifier->type() == QSocketNotifier::Read) notifier->installEventFilter(this);
    return true;
}

void BoardListener::incomingConnection(qintptr descriptor) {
    m_given = true;
    auto* socket = new QTcpSocket(this);
    if (socket->setSocketDescriptor(descriptor)) m_taker(socket);
    else delete socket;
}

bool BoardListener::eventFilter(QObject* watched, QEvent* event) {
    // Seen before Qt asks the system: whether the last time gave anything.
    if (event->type() == QEvent::SockAct) {
        m_emptyHanded = m_given ? 0 : m_emptyHanded + 1;
        m_given = false;
        if (m_emptyHanded >= kEmptyHandedInARow) pauseThenResume();
    }
    return QTcpServer::eventFilter(watched, event);
}

void BoardListener::pauseThenResume() {
    m_emptyHanded = 0;
    pauseAccepting();
    emit refused();
    QTimer::singleShot(m_pauseMs, this, &QTcpServer::resumeAccepting);
}

} // namespace numora
