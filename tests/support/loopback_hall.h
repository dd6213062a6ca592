#pragma once
// The hall's network in tests: a loopback alias, so that the live board serves an address
// of the hall's on any machine, with no network at all.
#include "app/live_board/live_board.h"

#include <QHostAddress>

namespace numora::testing {

inline const QHostAddress kLoopbackHall(QStringLiteral("127.0.0.2"));

inline LiveBoard::HallAddressSource loopbackHall() {
    return [] { return QList<QHostAddress>{kLoopbackHall}; };
}

} // namespace numora::testing
