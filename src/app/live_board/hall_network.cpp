/*
 * Picks this machine's private and link-local IPv4 addresses out of a list and orders them by the
 * range table below, the range listed first winning; machineAddresses reads the list from
 * interfaces that are up and running.
 */
#include "app/live_board/hall_network.h"

#include <QNetworkInterface>

#include <algorithm>
#include <array>
#include <utility>

namespace numora {

namespace {

// In the order they are preferred.
const std::array<std::pair<QHostAddress, int>, 4> kHallRanges = {{
    {QHostAddress(QStringLiteral("192.168.0.0")), 16},
    {QHostAddress(QStringLiteral("10.0.0.0")), 8},
    {QHostAddress(QStringLiteral("172.16.0.0")), 12},
    {QHostAddress(QStringLiteral("169.254.0.0")), 16},
}};

// The index of the first range holding an IPv4 address, or -1 for any other; it is also the sort
// key.
int rangeOf(const QHostAddress& address) {
    if (address.protocol() != QAbstractSocket::IPv4Protocol) return -1;
    for (size_t i = 0; i < kHallRanges.size(); ++i)
        if (address.isInSubnet(kHallRanges[i].first, kHallRanges[i].second)) return int(i);
    return -1;
}

} // namespace

bool isHallAddress(const QHostAddress& address) { return rangeOf(address) >= 0; }

QList<QHostAddress> hallAddresses(const QList<QHostAddress>& machineAddresses) {
    QList<QHostAddress> found;
    for (const QHostAddress& address : machineAddresses)
        if (isHallAddress(address) && !found.contains(address)) found << address;
    std::stable_sort(found.begin(), found.end(),
                     [](const QHostAddress& a, const QHostAddress& b) { return rangeOf(a) < rangeOf(b); });
    return found;
}

QList<QHostAddress> machineAddresses() {
    QList<QHostAddress> found;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        const auto flags = interface.flags();
        // An interface must be both up and running: one that is up with no link is skipped.
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning)) continue;
        for (const QNetworkAddressEntry& entry : interface.addressEntries())
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol) found << entry.ip();
    }
    return found;
}

} // namespace numora
