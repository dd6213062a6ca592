#pragma once
// One request of a phone's browser, as far as the live board reads it: the request line and
// the headers, up to the blank line. A body is never read: the board answers GET and HEAD
// only, and a request that announces one closes its connection once answered, so that its
// bytes are never taken for the next request.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>

#include <optional>

namespace numora {

struct PageRequest {
    QByteArray method;
    // The target up to its query or fragment, as sent: the page's paths are compared
    // byte for byte, nothing is decoded.
    QByteArray path;
    bool http10 = false;
    // Names in lower case, in the order sent.
    QList<QPair<QByteArray, QByteArray>> headers;

    // The value of a header sent once, trimmed; nullopt when absent or sent twice.
    std::optional<QByteArray> single(QByteArrayView name) const;
    bool has(QByteArrayView name) const;
    bool announcesBody() const;
    // Whether the connection may carry another request after this one's answer.
    bool keepsAlive() const;
};

// Where the head of the first request in these bytes ends (after its blank line), or -1
// while it is not whole.
qsizetype pageRequestHeadEnd(QByteArrayView bytes);

// The head read, or nullopt when it is not a well-formed HTTP/1.0 or 1.1 request head.
std::optional<PageRequest> readPageRequest(QByteArrayView head);

// One token of a comma-separated header value, whatever its case and spacing.
bool hasToken(QByteArrayView value, QByteArrayView token);

} // namespace numora
