#pragma once
// Where the phones find the live board: this machine's addresses on the hall's own
// network. Only private and link-local IPv4 addresses count (10/8, 172.16/12,
// 192.168/16, 169.254/16): a public address, a modem's or one on the internet, is never
// listened on, and the loopback is the organiser's own machine, not the hall.
#include <QHostAddress>
#include <QList>

namespace numora {

bool isHallAddress(const QHostAddress& address);

// The hall's addresses among these, the likeliest first (a hall's wifi router hands out
// 192.168 addresses, then 10 and 172.16; 169.254 is a network with no router at all),
// each once. The first is the one shown to the players.
QList<QHostAddress> hallAddresses(const QList<QHostAddress>& machineAddresses);

// The IPv4 addresses of this machine's interfaces that are up.
QList<QHostAddress> machineAddresses();

} // namespace numora
