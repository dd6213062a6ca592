/*
 * Turns a browser's request head into a PageRequest. pageRequestHeadEnd finds where the head stops
 * in the bytes received, and readPageRequest takes exactly that slice. It splits the slice into
 * CRLF lines and checks the request line's method, target and version, then every header's name
 * and value. It rejects the whole head at the first part that is malformed. Header names are
 * stored in lower case, so single, has, announcesBody and keepsAlive compare them with lower-case
 * literals.
 */
#include "app/live_board/page_request.h"

#include <algorithm>

namespace numora {

namespace {

constexpr QByteArrayView kHeadEnd = "\r\n\r\n";

// RFC 9110's token characters: what a method and a header name are made of.
bool isToken(QByteArrayView text) {
    static constexpr QByteArrayView kSymbols = "!#$%&'*+-.^_`|~";
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || kSymbols.contains(c);
    });
}

// A header value may hold visible characters, spaces and tabs, and bytes above 127; no
// other control character.
bool isFieldValue(QByteArrayView text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 ? byte != 0x7f : c == '\t';
    });
}

// The parts between each separator, empty ones included.
QList<QByteArrayView> split(QByteArrayView text, QByteArrayView separator) {
    QList<QByteArrayView> parts;
    qsizetype from = 0;
    // Each separator found closes one part, and the last part is whatever follows the final
    // separator. For example, "a,,b" on "," gives "a", "" and "b", and a text without the
    // separator gives itself as its only part, even when it is empty.
    for (qsizetype at; (at = text.indexOf(separator, from)) >= 0; from = at + separator.size())
        parts.append(text.sliced(from, at - from));
    parts.append(text.sliced(from));
    return parts;
}

} // namespace

std::optional<QByteArray> PageRequest::single(QByteArrayView name) const {
    std::optional<QByteArray> found;
    for (const auto& [key, value] : headers) {
        if (key != name) continue;
        // A second occurrence gives nullopt even when its value is the same as the first one's.
        if (found) return std::nullopt;
        found = value;
    }
    return found;
}

bool PageRequest::has(QByteArrayView name) const {
    return std::any_of(headers.begin(), headers.end(), [&](const auto& header) { return header.first == name; });
}

bool PageRequest::announcesBody() const {
    if (has("transfer-encoding")) return true;
    for (const auto& [key, value] : headers)
        if (key == "content-length" && value != "0") return true;
    return false;
}

bool PageRequest::keepsAlive() const {
    bool closing = false;
    for (const auto& [key, value] : headers)
        if (key == "connection" && hasToken(value, "close")) closing = true;
    // HTTP/1.0 is never kept alive here, whatever its Connection header says.
    return !http10 && !closing && !announcesBody();
}

qsizetype pageRequestHeadEnd(QByteArrayView bytes) {
    const qsizetype at = bytes.indexOf(kHeadEnd);
    // For "GET / HTTP/1.1\r\n\r\nX" the blank line is found at 14, so 18 is returned, the offset
    // of "X".
    return at < 0 ? -1 : at + kHeadEnd.size();
}

std::optional<PageRequest> readPageRequest(QByteArrayView head) {
    if (!head.endsWith(kHeadEnd)) return std::nullopt;
    // split always returns at least one part, so first() below has a line to read; a bare
    // "\r\n\r\n" yields one empty line, which fails the three-part test.
    const QList<QByteArrayView> lines = split(head.chopped(kHeadEnd.size()), "\r\n");
    // The request line: three parts, one space apart.
    const QList<QByteArrayView> parts = split(lines.first(), " ");
    // A doubled space makes an empty part, so "GET  / HTTP/1.1" has four parts and is rejected.
    if (parts.size() != 3 || !isToken(parts[0]) || parts[1].isEmpty()) return std::nullopt;
    PageRequest request;
    request.method = parts[0].toByteArray();
    if (parts[2] == "HTTP/1.0") request.http10 = true;
    else if (parts[2] != "HTTP/1.1") return std::nullopt;
    const QByteArrayView target = parts[1];
    if (!target.startsWith('/') || !isFieldValue(target)) return std::nullopt;
    qsizetype pathEnd = target.size();
    // The path stops at the first '?' or '#', whichever comes first: "/board?x#y" becomes
    // "/board".
    for (char stop : {'?', '#'})
        if (const qsizetype at = target.indexOf(stop); at >= 0) pathEnd = std::min(pathEnd, at);
    request.path = target.first(pathEnd).toByteArray();

    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArrayView line = lines[i];
        const qsizetype colon = line.indexOf(':');
        // No folded line, no space before the colon, no nameless header.
        if (colon <= 0 || !isToken(line.first(colon))) return std::nullopt;
        // Leading and trailing whitespace is removed before the value is checked, so it is stored
        // trimmed.
        const QByteArrayView value = line.sliced(colon + 1).trimmed();
        if (!isFieldValue(value)) return std::nullopt;
        request.headers.append({line.first(colon).toByteArray().toLower(), value.toByteArray()});
    }
    return request;
}

bool hasToken(QByteArrayView value, QByteArrayView token) {
    const QList<QByteArrayView> tokens = split(value, ",");
    // Matches "close" in "keep-alive, Close", because each part is trimmed and compared without
    // regard to case.
    return std::any_of(tokens.begin(), tokens.end(),
                       [&](QByteArrayView t) { return t.trimmed().compare(token, Qt::CaseInsensitive) == 0; });
}

} // namespace numora
