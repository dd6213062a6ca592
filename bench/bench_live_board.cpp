// The live board under a full hall: 500 phones on WebSockets over loopback, in a thread
// of their own, while the organiser types 20 numbers on the draw screen. Measured: the
// time from the organiser's Enter to each phone's receipt of the number (p99 and worst),
// the draw screen's own step, the process's memory growth (the phones' own sockets
// included, so an upper bound), and a phone that stops reading: first alone, fed boards
// until it is dropped (each sending timed: the server never waits on it), then present,
// stalled, while the 500 others get every number. Bounded: 500 phones, 20 numbers,
// 16 MB to the stalled phone, a minute at most.
#include "screen_bench_main.h"
#include "support/free_port.h"

#include "app/live_board/live_board.h"
#include "app/loto/loto_page_state.h"
#include "core/preference_keys.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <QtWebSockets/QWebSocket>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using namespace numora;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kPhones = 500;
constexpr int kNumbers = 20;

double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// Every phone's arrival time of each count of numbers, written from the phones' thread.
struct Arrivals {
    std::mutex lock;
    std::vector<std::array<Clock::time_point, kNumbers + 1>> at{size_t(kPhones)};
    std::vector<int> seen = std::vector<int>(size_t(kPhones), -1);
    std::atomic<int> connected{0};
    std::atomic<int> lastBoardSeenBy{0};
};

class Phones : public QObject {
public:
    Phones(quint16 port, Arrivals* arrivals) : m_port(port), m_arrivals(arrivals) {}
    void open() {
        for (int i = 0; i < kPhones; ++i) {
            auto* socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
            connect(socket, &QWebSocket::connected, this, [this] { ++m_arrivals->connected; });
            connect(socket, &QWebSocket::textMessageReceived, this, [this, i](const QString& text) {
                const auto now = Clock::now();
                const QJsonObject board = QJsonDocument::fromJson(text.toUtf8()).object();
                if (board.value("final").toBool()) {
                    ++m_arrivals->lastBoardSeenBy;
                    return;
                }
                const int count = int(board.value("numbers").toArray().size());
                std::lock_guard<std::mutex> guard(m_arrivals->lock);
                if (count > m_arrivals->seen[size_t(i)] && count <= kNumbers) {
                    m_arrivals->at[size_t(i)][size_t(count)] = now;
                    m_arrivals->seen[size_t(i)] = count;
                }
            });
            socket->open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(m_port)));
        }
    }

private:
    quint16 m_port;
    Arrivals* m_arrivals;
};

// A phone that joins and then never reads again, with a tiny receive window.
int stalledPhone(quint16 port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int small = 4096;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return -1;
    const std::string handshake = "GET /ws HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\n"
                                  "Connection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                                  "Sec-WebSocket-Version: 13\r\n\r\n";
    if (::send(fd, handshake.data(), handshake.size(), 0) < 0) return -1;
    return fd;
}

bool waitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void BM_LiveBoard500Phones(benchmark::State& run) {
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = std::min<rlim_t>(files.rlim_max, 8192);
    setrlimit(RLIMIT_NOFILE, &files);

    const quint16 port = numora::testing::freePort();
    auto& prefs = *AppContext::instance().preferences;
    prefs.setDouble(prefs::kLiveBoardPort, port);
    prefs.setBool(prefs::kLiveBoard, true);

    for (auto _ : run) {
        const double memoryBefore = residentMegabytes();
        LotoPageState state;
        LiveBoard live;
        live.setState(&state);
        if (!live.listening()) {
            run.SkipWithError(live.problem().toStdString().c_str());
            return;
        }
        // A phone that stops reading: the boards pile up in its connection until it is
        // let go; the server never waits on it (each board's sending is timed).
        const int lone = stalledPhone(port);
        waitFor([&] { return live.clientCount() == 1; }, 5000);
        const QByteArray large = QByteArray("{\"numbers\":[],\"pad\":\"") + QByteArray(4000, 'p') + "\"}";
        double worstPublishMs = 0;
        int published = 0;
        for (; published < 4000 && live.server().droppedClients() == 0; ++published) {
            const auto start = Clock::now();
            live.server().publish(large);
            worstPublishMs = std::max(worstPublishMs, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        run.counters["stalled_dropped"] = double(live.server().droppedClients());
        run.counters["stalled_MB_until_drop"] = published * large.size() / 1e6;
        run.counters["stalled_publish_max_ms"] = worstPublishMs;
        if (lone >= 0) ::close(lone);
        waitFor([&] { return live.clientCount() == 0; }, 5000);

        Arrivals arrivals;
        QThread phoneThread;
        auto* phones = new Phones(port, &arrivals);
        phones->moveToThread(&phoneThread);
        QObject::connect(&phoneThread, &QThread::finished, phones, &QObject::deleteLater);
        phoneThread.start();
        QMetaObject::invokeMethod(phones, [phones] { phones->open(); });
        const int stalled = stalledPhone(port);
        if (!waitFor([&] { return arrivals.connected == kPhones && live.clientCount() == kPhones + 1; }, 30000)) {
            run.SkipWithError("the phones did not all join");
        }

        std::array<Clock::time_point, kNumbers + 1> entered{};
        double worstStepMs = 0;
        std::vector<double> steps;
        for (int k = 1; k <= kNumbers; ++k) {
            entered[size_t(k)] = Clock::now();
            state.addNumber(k * 4);  // the organiser's Enter, winner step included
            steps.push_back(std::chrono::duration<double, std::milli>(Clock::now() - entered[size_t(k)]).count());
            worstStepMs = std::max(worstStepMs, steps.back());
            waitFor([&] {
                std::lock_guard<std::mutex> guard(arrivals.lock);
                return std::all_of(arrivals.seen.begin(), arrivals.seen.end(), [k](int s) { return s >= k; });
            }, 5000);
        }
        std::vector<double> latencies;
        {
            std::lock_guard<std::mutex> guard(arrivals.lock);
            for (int p = 0; p < kPhones; ++p)
                for (int k = 1; k <= kNumbers; ++k)
                    latencies.push_back(arrivals.seen[size_t(p)] >= k
                        ? std::chrono::duration<double, std::milli>(arrivals.at[size_t(p)][size_t(k)] - entered[size_t(k)]).count()
                        : 1e9);
        }
        std::sort(latencies.begin(), latencies.end());
        const double memoryAfter = residentMegabytes();

        // A last board reaches every reading phone, the one that stopped reading still there.
        live.server().publish(R"({"numbers":[],"final":true})");
        waitFor([&] { return arrivals.lastBoardSeenBy == kPhones; }, 10000);

        run.counters["phones"] = kPhones;
        run.counters["p99_ms"] = latencies[size_t(latencies.size() * 99 / 100)];
        run.counters["max_ms"] = latencies.back();
        // The phones' thread shares the two cores with the step: the worst step counts
        // that, the median the step itself.
        std::sort(steps.begin(), steps.end());
        run.counters["step_median_ms"] = steps[steps.size() / 2];
        run.counters["step_max_ms"] = worstStepMs;
        run.counters["rss_growth_MB"] = memoryAfter - memoryBefore;
        run.counters["others_got_last"] = arrivals.lastBoardSeenBy.load();

        if (stalled >= 0) ::close(stalled);
        phoneThread.quit();
        phoneThread.wait();
    }
    prefs.setBool(prefs::kLiveBoard, false);
}
BENCHMARK(BM_LiveBoard500Phones)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace
