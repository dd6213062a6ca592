// Which of this machine's addresses are the hall's: the private and link-local IPv4 ones,
// the likeliest first; never a public one, the loopback or IPv6.
#include "app/live_board/hall_network.h"

#include <gtest/gtest.h>

using namespace numora;

namespace {

// Keeps the texts' order and any repeats, so that a test can state both the input and the exact
// order it expects.
QList<QHostAddress> addresses(std::initializer_list<const char*> texts) {
    QList<QHostAddress> list;
    for (const char* text : texts) list << QHostAddress(QString::fromLatin1(text));
    return list;
}

} // namespace

TEST(HallNetwork, OnlyPrivateAndLinkLocalIPv4AddressesAreTheHalls) {
    struct Case {
        const char* address;
        bool hall;
    };
    for (const Case& c : {Case{"192.168.1.20", true}, Case{"10.8.0.3", true}, Case{"172.16.0.1", true},
                          Case{"172.31.255.254", true}, Case{"169.254.12.7", true}, Case{"172.32.0.1", false},
                          Case{"172.15.255.255", false}, Case{"192.169.0.1", false}, Case{"11.0.0.1", false},
                          Case{"192.0.2.2", false}, Case{"203.0.113.5", false}, Case{"8.8.8.8", false},
                          Case{"100.64.0.1", false}, Case{"127.0.0.1", false}, Case{"0.0.0.0", false},
                          Case{"255.255.255.255", false}, Case{"fe80::1", false}, Case{"fd00::2", false},
                          Case{"::ffff:192.168.1.20", false}, Case{"::1", false}})
        EXPECT_EQ(isHallAddress(QHostAddress(QString::fromLatin1(c.address))), c.hall) << c.address;
}

TEST(HallNetwork, TheHallsAddressesComeLikeliestFirstEachOnce) {
    EXPECT_EQ(hallAddresses(addresses({"203.0.113.5", "169.254.3.4", "10.8.0.3", "127.0.0.1", "172.17.0.1",
                                       "192.168.1.20", "10.8.0.3", "fd00::2", "10.0.0.9"})),
              addresses({"192.168.1.20", "10.8.0.3", "10.0.0.9", "172.17.0.1", "169.254.3.4"}));
    // With no hall address among the inputs, the result is empty rather than falling back to some
    // other address.
    EXPECT_TRUE(hallAddresses(addresses({"192.0.2.2", "127.0.0.1", "::1"})).isEmpty());
}
