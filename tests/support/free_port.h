#pragma once
// A loopback port nobody listens on, for a server under test to take.
#include <QHostAddress>
#include <QTcpServer>

namespace numora::testing {

inline quint16 freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

} // namespace numora::testing
