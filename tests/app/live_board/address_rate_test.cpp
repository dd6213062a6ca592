// How often one address gets a card's numbers: a second's worth at once, then as fast as
// the rate refills, each address on its own, and a sweep of addresses forgotten once past.
#include "app/live_board/address_rate.h"

#include <gtest/gtest.h>

using namespace numora;

TEST(AddressRate, ASecondsWorthAtOnceThenAsTheRateRefills) {
    AddressRate rate(3);
    const QHostAddress phone("192.168.1.7"), other("192.168.1.8");
    struct Step {
        const QHostAddress* from;
        qint64 atMs;
        bool allowed;
    };
    const Step steps[] = {
        {&phone, 1000, true}, {&phone, 1000, true}, {&phone, 1001, true},
        {&phone, 1002, false},  // a fourth within the second
        {&other, 1002, true},   // another address has its own
        {&phone, 1300, false},  // not yet a third of a second since the last
        {&phone, 1340, true},   // one back
        {&phone, 1341, false},
        {&phone, 9000, true}, {&phone, 9000, true}, {&phone, 9000, true},
        {&phone, 9000, false},  // a long wait gives no more than a second's worth
    };
    for (size_t i = 0; i < std::size(steps); ++i)
        EXPECT_EQ(rate.allow(*steps[i].from, steps[i].atMs), steps[i].allowed) << "step " << i;
}

TEST(AddressRate, ASweepOfAddressesIsForgottenOnceTheirBucketsAreFullAgain) {
    AddressRate rate(3);
    // A new address every millisecond for ten seconds: a third of a second's worth are
    // not full again at any time.
    for (int i = 0; i < 10000; ++i) EXPECT_TRUE(rate.allow(QHostAddress(quint32(0x0a000000 + i)), i));
    EXPECT_LT(rate.remembered(), 1000);
    // The last one is still remembered, with its count.
    const QHostAddress last(quint32(0x0a000000 + 9999));
    EXPECT_TRUE(rate.allow(last, 9999));
    EXPECT_TRUE(rate.allow(last, 9999));
    EXPECT_FALSE(rate.allow(last, 9999));
}
