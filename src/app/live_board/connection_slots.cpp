/*
 * Counts connections overall, from other machines and per address; admit checks every cap before
 * counting anything, and release undoes it, dropping an address with its last connection.
 */
#include "app/live_board/connection_slots.h"

namespace numora {

bool ConnectionSlots::admit(const QHostAddress& peer, bool thisMachine) {
    if (m_total >= m_limits.total) return false;
    // With a total of 100 and a reserve of 4, phones stop at 96 connections, leaving the last four
    // for this machine.
    if (!thisMachine && m_fromOthers >= m_limits.total - m_limits.reservedForThisMachine) return false;
    if (m_byAddress.value(peer).connections >= m_limits.perAddress) return false;
    ++m_byAddress[peer].connections;
    ++m_total;
    if (!thisMachine) ++m_fromOthers;
    return true;
}

bool ConnectionSlots::openWebSocket(const QHostAddress& peer) {
    const auto it = m_byAddress.find(peer);
    // A peer with no admitted connection gets no WebSocket.
    if (it == m_byAddress.end() || it->webSockets >= m_limits.webSocketsPerAddress) return false;
    ++it->webSockets;
    return true;
}

void ConnectionSlots::release(const QHostAddress& peer, bool thisMachine, bool webSocket) {
    const auto it = m_byAddress.find(peer);
    if (it == m_byAddress.end()) return;
    if (webSocket) --it->webSockets;
    if (--it->connections <= 0) m_byAddress.erase(it);
    --m_total;
    if (!thisMachine) --m_fromOthers;
}

void ConnectionSlots::clear() {
    m_byAddress.clear();
    m_total = 0;
    m_fromOthers = 0;
}

} // namespace numora
