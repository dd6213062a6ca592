#pragma once
// One connection to the live board until it becomes a phone's WebSocket, if it ever does.
// Its requests are read one at a time and the next only once the last answer has left, so
// that a browser that asks and never reads holds one answer and no more; one that leaves
// more than the cap unsent is dropped. A handshake for the board is handed over unread, to
// be upgraded. The connection lives as long as its socket, whose child it is, and holds its
// slot until then.
#include "app/live_board/live_board_worker.h"

#include <QObject>
#include <QPointer>

class QTcpSocket;

namespace numora {

class PageConnection : public QObject {
public:
    // A connection kept out is never read: it waits for the end of its lifetime.
    PageConnection(QTcpSocket* socket, LiveBoardWorker& worker, bool thisMachine, bool keptOut);
    ~PageConnection() override;

    QTcpSocket* socket() const { return m_socket; }
    // The phone's WebSocket is open on it: it is the board's from now on.
    void upgraded();
    // The handshake handed over asked for the board of a page that follows cards.
    bool following() const { return m_following; }

private:
    void readRequest();
    void answerLeft();
    void send(const LiveBoardServer::Answer& answer, bool headOnly, bool closing);

    QTcpSocket* m_socket;
    QPointer<LiveBoardWorker> m_worker;
    const ConnectionEnds m_ends;
    const bool m_thisMachine;
    bool m_answering = false;
    bool m_closing = false;
    bool m_handedOver = false;
    bool m_upgraded = false;
    bool m_following = false;
};

} // namespace numora
