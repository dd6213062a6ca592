#include "app/live_board/live_board_server.h"

#include "app/live_board/live_board_worker.h"
#include "app/live_board/page_request.h"

#include <QFile>
#include <QThread>

#include <algorithm>

namespace numora {

namespace {

struct PageFile {
    const char* path;
    const char* resource;
    const char* type;
};
// The whole of what the server hands out as files.
constexpr PageFile kPageFiles[] = {
    {"/", ":/live_board/index.html", "text/html; charset=utf-8"},
    {"/index.html", ":/live_board/index.html", "text/html; charset=utf-8"},
    {"/live.js", ":/live_board/live.js", "text/javascript; charset=utf-8"},
    {"/live.css", ":/live_board/live.css", "text/css; charset=utf-8"},
    // The QR reader, loaded only by a page that photographs a card, and its licence.
    {"/qr-reader.min.js", ":/live_board/qr-reader.min.js", "text/javascript; charset=utf-8"},
    {"/qr-reader-LICENSE.txt", ":/live_board/qr-reader-LICENSE.txt", "text/plain; charset=utf-8"},
};

constexpr auto kWebSocketPath = "/ws";
constexpr auto kFollowingWebSocketPath = "/ws/cartons";
constexpr QByteArrayView kCardPath = "/cartons/";
// Card numbers as the program gives them: whole numbers, written without a sign.
constexpr qsizetype kMostCardDigits = 15;

// The number in "/cartons/<digits>", or none.
std::optional<qint64> cardNumberIn(const QByteArray& path) {
    const QByteArrayView digits = QByteArrayView(path).sliced(kCardPath.size());
    if (digits.isEmpty() || digits.size() > kMostCardDigits ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return digits.toLongLong();
}

// The phone's nonce: sixteen bytes in base64, nothing else.
bool isHandshakeKey(const QByteArray& key) {
    const auto decoded = QByteArray::fromBase64Encoding(key, QByteArray::AbortOnBase64DecodingErrors);
    return decoded.decodingStatus == QByteArray::Base64DecodingStatus::Ok && decoded.decoded.size() == 16;
}

bool isWellFormedHandshake(const PageRequest& request) {
    const auto header = [&](const char* name) { return request.single(name).value_or(QByteArray()); };
    return request.method == "GET" && !request.http10 &&
           header("upgrade").compare("websocket", Qt::CaseInsensitive) == 0 &&
           hasToken(header("connection"), "upgrade") && header("sec-websocket-version") == "13" &&
           isHandshakeKey(header("sec-websocket-key"));
}

LiveBoardServer::Verdict refusal(int status, const QByteArray& body) {
    return LiveBoardServer::Verdict::reply(LiveBoardServer::Answer::plainText(status, body), true);
}

} // namespace

LiveBoardLimits LiveBoardLimits::forOpenFiles(std::int64_t openFileLimit) {
    LiveBoardLimits limits;
    // Never fewer than this machine's reserve and one address's worth: a limit that low
    // leaves the program short of files whatever the phones do.
    const int least = limits.reservedForThisMachine + limits.maxConnectionsPerAddress;
    limits.maxConnections = int(std::clamp<std::int64_t>(openFileLimit - kReservedFiles, least, limits.maxConnections));
    return limits;
}

LiveBoardServer::LiveBoardServer(LiveBoardLimits limits, QObject* parent)
    : QObject(parent), m_limits(limits), m_counters(std::make_unique<LiveBoardCounters>()) {}

LiveBoardServer::~LiveBoardServer() { stop(); }

QString LiveBoardServer::start(const QList<QHostAddress>& addresses, quint16 port) {
    stop();
    m_thread = std::make_unique<QThread>();
    m_thread->setObjectName(QStringLiteral("live board"));
    m_thread->start();
    m_worker = std::make_unique<LiveBoardWorker>(m_limits, *m_counters);
    m_worker->moveToThread(m_thread.get());
    m_worker->setCards(m_cards);
    connect(m_worker.get(), &LiveBoardWorker::clientsChanged, this, &LiveBoardServer::clientsChanged);
    connect(m_worker.get(), &LiveBoardWorker::logLine, this, &LiveBoardServer::logLine);
    QString problem;
    quint16 chosen = 0;
    LiveBoardWorker* worker = m_worker.get();
    QMetaObject::invokeMethod(worker, [&] { problem = worker->listen(addresses, port, &chosen); },
                              Qt::BlockingQueuedConnection);
    if (!problem.isEmpty()) {
        stop();
        return problem;
    }
    m_port = chosen;
    return {};
}

void LiveBoardServer::stop() {
    if (!m_thread) return;
    const bool hadClients = m_counters->clients > 0;
    QMetaObject::invokeMethod(m_worker.get(), &LiveBoardWorker::close, Qt::BlockingQueuedConnection);
    // The thread deletes what its sockets left for later as it ends; the worker, bare
    // by now, goes after it.
    m_thread->quit();
    m_thread->wait();
    m_worker.reset();
    m_thread.reset();
    m_port = 0;
    if (hadClients) emit clientsChanged();
}

void LiveBoardServer::publishCards(const CardAnswers& answers) {
    m_cards = answers;
    if (!m_worker) return;
    QMetaObject::invokeMethod(
        m_worker.get(), [worker = m_worker.get(), answers] { worker->setCards(answers); }, Qt::QueuedConnection);
}

void LiveBoardServer::publish(const QByteArray& message) {
    if (!m_worker) return;
    QMetaObject::invokeMethod(
        m_worker.get(), [worker = m_worker.get(), message] { worker->publish(message); }, Qt::QueuedConnection);
}

int LiveBoardServer::clientCount() const { return m_counters->clients; }
int LiveBoardServer::followerCount() const { return m_counters->followers; }
int LiveBoardServer::connectionCount() const { return m_counters->connections; }
qint64 LiveBoardServer::ignoredMessages() const { return m_counters->ignoredMessages; }
qint64 LiveBoardServer::refusedConnections() const { return m_counters->refusedConnections; }
qint64 LiveBoardServer::droppedClients() const { return m_counters->droppedClients; }
qint64 LiveBoardServer::qtWarnings() const { return m_counters->qtWarnings; }
qint64 LiveBoardServer::acceptErrors() const { return m_counters->acceptErrors; }

LiveBoardServer::Answer LiveBoardServer::answer(const QByteArray& method, const QByteArray& path) {
    const auto file = std::find_if(std::begin(kPageFiles), std::end(kPageFiles),
                                   [&](const PageFile& f) { return path == f.path; });
    if (file == std::end(kPageFiles))
        return Answer::plainText(404, "Page introuvable");
    if (method != "GET" && method != "HEAD")
        return Answer::plainText(405, "Lecture seule");
    QFile resource(QString::fromLatin1(file->resource));
    if (!resource.open(QIODevice::ReadOnly)) return Answer::plainText(500, "Indisponible");
    return {200, file->type, resource.readAll()};
}

LiveBoardServer::Verdict LiveBoardServer::judge(const PageRequest& request, const QList<QByteArray>& ownHosts) {
    // The board answers only to its own names: any other is a page elsewhere that had
    // its own name point here, to read the board or to take this machine's slots.
    const std::optional<QByteArray> host = request.single("host");
    if (!host || host->isEmpty()) return refusal(400, "Demande invalide");
    const QByteArray ownHost = host->toLower();
    if (!ownHosts.contains(ownHost)) return refusal(403, "Accès refusé");
    // A browser names the page that makes the request; only the board's own page may.
    if (request.has("origin") && request.single("origin").value_or(QByteArray()).toLower() != "http://" + ownHost)
        return refusal(403, "Accès refusé");

    if (request.has("upgrade")) {
        if (!isWellFormedHandshake(request)) return refusal(400, "Demande invalide");
        const bool following = request.path == kFollowingWebSocketPath;
        if (request.path != kWebSocketPath && !following) return refusal(404, "Page introuvable");
        Verdict verdict;
        verdict.upgrade = true;
        verdict.following = following;
        return verdict;
    }
    if (request.path.startsWith(kCardPath)) {
        Verdict verdict = Verdict::reply(Answer::plainText(404, kUnknownCard), !request.keepsAlive());
        if (request.method != "GET" && request.method != "HEAD") verdict.answer = Answer::plainText(405, "Lecture seule");
        else verdict.cardNumber = cardNumberIn(request.path);
        return verdict;
    }
    return Verdict::reply(answer(request.method, request.path), !request.keepsAlive());
}

} // namespace numora
