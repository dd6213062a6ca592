#include "app/live_board/live_board_server.h"

#include "app/live_board/live_board_worker.h"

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
};

constexpr auto kWebSocketPath = "/ws";

// One token of a comma-separated header, whatever its case and spacing.
bool hasToken(const QByteArray& header, const QByteArray& token) {
    const QList<QByteArray> tokens = header.split(',');
    return std::any_of(tokens.begin(), tokens.end(),
                       [&](const QByteArray& t) { return t.trimmed().compare(token, Qt::CaseInsensitive) == 0; });
}

// The phone's nonce: sixteen bytes in base64, nothing else.
bool isHandshakeKey(const QByteArray& key) {
    const auto decoded = QByteArray::fromBase64Encoding(key, QByteArray::AbortOnBase64DecodingErrors);
    return decoded.decodingStatus == QByteArray::Base64DecodingStatus::Ok && decoded.decoded.size() == 16;
}

} // namespace

LiveBoardLimits LiveBoardLimits::forOpenFiles(std::int64_t openFileLimit) {
    LiveBoardLimits limits;
    // Never fewer than one address's worth: a limit that low leaves the program short of
    // files whatever the phones do.
    limits.maxConnections = int(std::clamp<std::int64_t>(openFileLimit - kReservedFiles,
                                                         limits.maxConnectionsPerAddress, limits.maxConnections));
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
    connect(m_worker.get(), &LiveBoardWorker::clientsChanged, this, &LiveBoardServer::clientsChanged);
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

void LiveBoardServer::publish(const QByteArray& message) {
    if (!m_worker) return;
    QMetaObject::invokeMethod(
        m_worker.get(), [worker = m_worker.get(), message] { worker->publish(message); }, Qt::QueuedConnection);
}

int LiveBoardServer::clientCount() const { return m_counters->clients; }
int LiveBoardServer::connectionCount() const { return m_counters->connections; }
qint64 LiveBoardServer::ignoredMessages() const { return m_counters->ignoredMessages; }
qint64 LiveBoardServer::refusedConnections() const { return m_counters->refusedConnections; }
qint64 LiveBoardServer::droppedClients() const { return m_counters->droppedClients; }

LiveBoardServer::Answer LiveBoardServer::answer(const QByteArray& method, const QString& path) {
    const auto file = std::find_if(std::begin(kPageFiles), std::end(kPageFiles),
                                   [&](const PageFile& f) { return path == QLatin1String(f.path); });
    if (file == std::end(kPageFiles))
        return {404, "text/plain; charset=utf-8", "Page introuvable"};
    if (method != "GET" && method != "HEAD")
        return {405, "text/plain; charset=utf-8", "Lecture seule"};
    QFile resource(QString::fromLatin1(file->resource));
    if (!resource.open(QIODevice::ReadOnly)) return {500, "text/plain; charset=utf-8", "Indisponible"};
    return {200, file->type, resource.readAll()};
}

int LiveBoardServer::upgradeRefusal(const Upgrade& request) {
    const bool wellFormed = request.method == "GET" && !request.host.trimmed().isEmpty() &&
                            request.upgrade.trimmed().compare("websocket", Qt::CaseInsensitive) == 0 &&
                            hasToken(request.connection, "upgrade") && request.version.trimmed() == "13" &&
                            isHandshakeKey(request.key.trimmed());
    if (!wellFormed) return 400;
    return request.path == QLatin1String(kWebSocketPath) ? 0 : 404;
}

} // namespace numora
