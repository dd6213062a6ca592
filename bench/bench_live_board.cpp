// The live board against a hall of attackers: 254 addresses (a whole /24) each holding all
// it may, 8 connections asking back to back and never reading, 4 WebSockets sending a
// message that never ends (let go, they come back at once), while 500 phones, each from an
// address of its own, follow the organiser's 20 numbers. The hall is another process
// (live_board_phones), so that what is measured here is the program alone: the time from
// the organiser's Enter to each phone's receipt of the number (p99 and worst; both
// processes read the same monotonic clock), the draw screen's own step, the program's
// memory growth, the share of a core its handling of the attackers takes while no number
// is drawn, how long a flooder lasts, whether a newcomer and this machine are still
// answered, and its open files against its limit less the files it keeps for itself.
// Bounded: two minutes at most.
//
// Then the same hall with no attackers, each phone following six sold cards it asked for by
// their numbers: from the organiser's Enter to each phone's cards marked (p99 and worst),
// and the size of the page's script and of its QR reader, compressed as they travel.
#include "screen_bench_main.h"
#include "sold_cards.h"
#include "support/free_port.h"

#include "app/live_board/live_board.h"
#include "app/loto/loto_page_state.h"
#include "core/preference_keys.h"
#include "platform/open_file_limit.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <sys/resource.h>
#include <sys/time.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace numora;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kPhones = 500;
constexpr int kNumbers = 20;
constexpr int kHolders = 254;
constexpr int kPipeliners = 8;
constexpr int kFlooders = 4;
constexpr int kQuietWindowMs = 20000;
constexpr int kCardsEach = 6;

double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// The process's time on the processors, user and system, in seconds.
double processorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Less the one the count itself opens.
int openFiles() {
    const auto entries = std::filesystem::directory_iterator("/proc/self/fd");
    return int(std::distance(std::filesystem::begin(entries), std::filesystem::end(entries))) - 1;
}

// The event loop runs, asleep between events: a busy wait here would take a core from
// the server's thread and the phones.
bool waitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms) return false;
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// The phones' process and the lines it says.
class Phones {
public:
    // The attackers and cards as live_board_phones takes them.
    Phones(quint16 port, int holders, int pipeliners, int flooders, int cardsEach = 0) {
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] {
            while (m_process.canReadLine()) m_lines << QString::fromLatin1(m_process.readLine()).trimmed();
        });
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/live_board_phones"),
                        {QString::number(port), QString::number(kPhones), QString::number(kNumbers),
                         QString::number(holders), QString::number(pipeliners), QString::number(flooders),
                         QString::number(cardsEach)});
    }
    ~Phones() {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    // The first line that starts so, once it has come.
    QString line(const QString& start, int ms) {
        QString found;
        waitFor([&] {
            for (const QString& l : m_lines)
                if (l.startsWith(start)) found = l;
            return !found.isEmpty() || m_process.state() == QProcess::NotRunning;
        }, ms);
        return found;
    }
    QStringList lines() const { return m_lines; }

private:
    QProcess m_process;
    QStringList m_lines;
};

// The organiser's numbers, each once every phone has the last, and when each phone had
// each: the time from Enter, over every phone and number.
struct Played {
    bool everyNumber = true;
    std::vector<double> latencies;
    std::vector<double> steps;

    void count(benchmark::State& run) const {
        run.counters["phones"] = kPhones;
        run.counters["every_phone_every_number"] = everyNumber ? 1 : 0;
        run.counters["p50_ms"] = latencies.empty() ? 1e9 : latencies[latencies.size() / 2];
        run.counters["p99_ms"] = latencies.empty() ? 1e9 : latencies[latencies.size() * 99 / 100];
        run.counters["max_ms"] = latencies.empty() ? 1e9 : latencies.back();
        // The phones' process shares the two cores with the step: the worst step counts
        // that, the median the step itself.
        run.counters["step_median_ms"] = steps[steps.size() / 2];
        run.counters["step_max_ms"] = steps.back();
    }
};

// The k-th number entered is k * 4.
Played playNumbers(LotoPageState& state, Phones& phones, const std::function<void()>& afterEach) {
    Played played;
    std::array<qint64, kNumbers + 1> entered{};
    for (int k = 1; k <= kNumbers; ++k) {
        const auto start = Clock::now();
        entered[size_t(k)] = std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch()).count();
        state.addNumber(k * 4);  // the organiser's Enter, winner step included
        played.steps.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        played.everyNumber = !phones.line(QStringLiteral("got %1").arg(k), 5000).isEmpty() && played.everyNumber;
        afterEach();
    }
    phones.line(QStringLiteral("done"), 5000);
    for (const QString& line : phones.lines()) {
        if (!line.startsWith(QStringLiteral("at "))) continue;
        const QStringList times = line.split(' ');
        for (int k = 1; k <= kNumbers && k + 1 < times.size(); ++k)
            played.latencies.push_back(double(times[k + 1].toLongLong() - entered[size_t(k)]) / 1e6);
    }
    if (played.latencies.size() != size_t(kPhones * kNumbers)) played.everyNumber = false;
    std::sort(played.latencies.begin(), played.latencies.end());
    std::sort(played.steps.begin(), played.steps.end());
    return played;
}

// A page file's size once compressed for the way, in kilobytes.
double compressedKilobytes(const QString& resource) {
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly)) return 1e9;
    return double(qCompress(file.readAll(), 9).size()) / 1024.0;
}

void BM_LiveBoardUnderAttack(benchmark::State& run) {
    // Start-up raised the limit to the system's, as the program's own does.
    const std::int64_t allowedFiles = openFileLimit() - LiveBoardLimits::kReservedFiles;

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
        int mostFiles = openFiles();
        Phones phones(port, kHolders, kPipeliners, kFlooders);
        const QString joined = phones.line(QStringLiteral("joined"), 60000);
        if (joined.isEmpty()) {
            run.SkipWithError("the phones did not all join");
            return;
        }
        mostFiles = std::max(mostFiles, openFiles());
        const QString newcomer = phones.line(QStringLiteral("newcomer"), 5000);
        const QString loopback = phones.line(QStringLiteral("loopback"), 5000);
        // No number drawn: what the program spends is the attackers' handling.
        QElapsedTimer quiet;
        quiet.start();
        const double processorBefore = processorSeconds();
        waitFor([] { return false; }, kQuietWindowMs);
        const double attackersShare = (processorSeconds() - processorBefore) / (double(quiet.elapsed()) / 1000.0);
        const int heldBoards = live.clientCount() - kPhones;

        const Played played = playNumbers(state, phones, [&] { mostFiles = std::max(mostFiles, openFiles()); });
        mostFiles = std::max(mostFiles, openFiles());
        const double memoryAfter = residentMegabytes();
        played.count(run);
        run.counters["rss_growth_MB"] = memoryAfter - memoryBefore;
        run.counters["open_files_most"] = mostFiles;
        run.counters["open_files_allowed"] = double(allowedFiles);
        run.counters["attackers_core_share"] = attackersShare;
        run.counters["held_websockets"] = joined.section(' ', 1, 1).toInt();
        run.counters["held_connections"] = joined.section(' ', 2, 2).toInt();
        run.counters["boards_beside_the_phones"] = heldBoards;
        run.counters["newcomer_status"] = newcomer.section(' ', 1, 1).toInt();
        run.counters["loopback_status"] = loopback.section(' ', 1, 1).toInt();
        const QString cut = phones.line(QStringLiteral("cut"), 1000);
        run.counters["flooders_cut"] = cut.section(' ', 1, 1).toInt();
        run.counters["flooder_longest_ms"] = cut.section(' ', 2, 2).toInt();
        run.counters["pipelined_requests"] = phones.line(QStringLiteral("pipelined"), 1000).section(' ', 1, 1).toDouble();
        run.counters["refused"] = double(live.server().refusedConnections());
        run.counters["dropped"] = double(live.server().droppedClients());
    }
    prefs.setBool(prefs::kLiveBoard, false);
}
BENCHMARK(BM_LiveBoardUnderAttack)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_LiveBoardFollowingCards(benchmark::State& run) {
    const quint16 port = numora::testing::freePort();
    auto& prefs = *AppContext::instance().preferences;
    prefs.setDouble(prefs::kLiveBoardPort, port);
    prefs.setBool(prefs::kLiveBoard, true);
    // A board that starts empty: the run before left its numbers in the draws.
    BoxStore& store = AppContext::instance().store();
    store.closeAll();
    for (auto name : {kCardsBox, kGamesBox}) store.deleteBoxFromDisk(name);
    numora::bench::storeSoldCards(kPhones * kCardsEach);
    // Each phone's marks at the end: the numbers 4, 8, ... 80 on its cards.
    int expectedMarks = 0;
    AppContext::instance().store().openBox<LottoCard>(kCardsBox)->forEachValue([&](const LottoCard& card) {
        for (const auto& row : card.numbersList)
            for (int64_t n : row) expectedMarks += n > 0 && n % 4 == 0 && n <= 4 * kNumbers;
    });

    for (auto _ : run) {
        LotoPageState state;
        LiveBoard live;
        live.setState(&state);
        if (!live.listening()) {
            run.SkipWithError(live.problem().toStdString().c_str());
            return;
        }
        Phones phones(port, 0, 0, 0, kCardsEach);
        if (phones.line(QStringLiteral("joined"), 60000).isEmpty()) {
            run.SkipWithError("the phones did not all join");
            return;
        }
        waitFor([&] { return live.followerCount() == kPhones; }, 5000);
        run.counters["following_phones"] = live.followerCount();
        const Played played = playNumbers(state, phones, [] {});
        played.count(run);
        const QString marked = phones.line(QStringLiteral("marked"), 1000);
        run.counters["cards_answered"] = marked.section(' ', 2, 2).toInt();
        run.counters["every_mark_right"] = marked.section(' ', 1, 1).toInt() == expectedMarks ? 1 : 0;
    }
    run.counters["script_compressed_KB"] = compressedKilobytes(QStringLiteral(":/live_board/live.js"));
    run.counters["qr_reader_compressed_KB"] = compressedKilobytes(QStringLiteral(":/live_board/qr-reader.min.js"));
    prefs.setBool(prefs::kLiveBoard, false);
}
BENCHMARK(BM_LiveBoardFollowingCards)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace
