#pragma once
// Who may hold the live board's connections. Each address has a few, of which fewer may be
// WebSockets, so that a whole hall network of /24 held to the last slot still leaves room
// for the phones of another; and this machine itself (a connection whose two ends are the
// same address: the organiser's own browser) keeps a reserve that no phone can take.
#include <QHash>
#include <QHostAddress>

namespace numora {

struct SlotLimits {
    int total = 0;              // every connection, this machine's included
    int perAddress = 0;
    int webSocketsPerAddress = 0;
    int reservedForThisMachine = 0;
};

class ConnectionSlots {
public:
    explicit ConnectionSlots(SlotLimits limits) : m_limits(limits) {}

    // One more connection from this peer, if the caps allow it.
    bool admit(const QHostAddress& peer, bool thisMachine);
    // The connection admitted becomes a WebSocket, if its address has one left.
    bool openWebSocket(const QHostAddress& peer);
    // The end of a connection admitted, and of its WebSocket if it became one.
    void release(const QHostAddress& peer, bool thisMachine, bool webSocket);

    int connections() const { return m_total; }
    void clear();

private:
    struct Held {
        int connections = 0;
        int webSockets = 0;
    };
    SlotLimits m_limits;
    QHash<QHostAddress, Held> m_byAddress;
    int m_total = 0;
    int m_fromOthers = 0;
};

} // namespace numora
