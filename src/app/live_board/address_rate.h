#pragma once
// How often one address is answered: a few answers a second, each address on its own, so
// that a phone asking for card after card, or a script trying every number, costs the
// board no more than a player typing. A bucket per address fills again at the rate allowed
// and holds a second's worth.
#include <QHash>
#include <QHostAddress>

namespace numora {

class AddressRate {
public:
    explicit AddressRate(int perSecond) : m_perSecond(perSecond) {}

    // Whether this address may have one more answer now (a monotonic time in ms); if so,
    // it is counted.
    bool allow(const QHostAddress& address, qint64 nowMs);
    void clear() {
        m_buckets.clear();
        m_forgetAbove = kLeastRemembered;
    }
    // Addresses whose bucket is not yet full again: what it remembers.
    int remembered() const { return int(m_buckets.size()); }

private:
    struct Bucket {
        double tokens = 0;
        qint64 at = 0;
    };
    void forgetFull(qint64 nowMs);

    // A hall's worth of addresses is kept without a look.
    static constexpr qsizetype kLeastRemembered = 256;
    int m_perSecond;
    QHash<QHostAddress, Bucket> m_buckets;
    qsizetype m_forgetAbove = kLeastRemembered;
};

} // namespace numora
