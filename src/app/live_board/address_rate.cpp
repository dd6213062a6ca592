#include "app/live_board/address_rate.h"

#include <algorithm>

namespace numora {

bool AddressRate::allow(const QHostAddress& address, qint64 nowMs) {
    if (m_perSecond <= 0) return false;
    if (m_buckets.size() > m_forgetAbove) forgetFull(nowMs);
    const auto found = m_buckets.constFind(address);
    Bucket bucket = found == m_buckets.cend() ? Bucket{double(m_perSecond), nowMs} : *found;
    bucket.tokens = std::min(double(m_perSecond), bucket.tokens + double(nowMs - bucket.at) * m_perSecond / 1000.0);
    bucket.at = nowMs;
    const bool allowed = bucket.tokens >= 1.0;
    if (allowed) bucket.tokens -= 1.0;
    m_buckets.insert(address, bucket);
    return allowed;
}

// An address whose bucket is full again is as good as new: forgetting it changes nothing.
// Done once the memory has doubled, so that a sweep of addresses costs each answer a
// constant share.
void AddressRate::forgetFull(qint64 nowMs) {
    m_buckets.removeIf([&](const QHash<QHostAddress, Bucket>::iterator it) {
        return it->tokens + double(nowMs - it->at) * m_perSecond / 1000.0 >= m_perSecond;
    });
    m_forgetAbove = std::max(kLeastRemembered, 2 * m_buckets.size());
}

} // namespace numora
