// Frames of the draw screen in a real window at 1920 x 1080: each iteration draws one
// number (its cell turns over in 500 ms and the large ball grows) and records, until the
// screen is at rest, the time the scene graph spends rendering each frame (between
// QQuickWindow::beforeRendering and afterRendering) and the time between two frames.
// With the audience window open beside it (1920 x 1080 too), each number is timed from
// the call to the first frame each window shows after it: both must show it in the same
// frame or the next. Then the screens are left alone for 3 s and their frames are
// counted: there must be none. Last, the automatic draw's tick to its number on both
// windows.
// Needs a display (run under xvfb-run); without one it says so and ends.
#include "app/shared/app_context.h"
#include "app/loto/hall_display.h"
#include "app/shared/loto_app.h"
#include "app/loto/loto_page_state.h"
#include "app/shared/qml_module_import.h"
#include "app/shared/root_window.h"
#include "app/shared/startup.h"
#include "core/box_store.h"
#include "core/preference_keys.h"
#include "core/store_words.h"
#include "platform/qt_services.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <numeric>

using namespace numora;

namespace {

QQuickWindow* window = nullptr;
QQuickWindow* audience = nullptr;
LotoPageState* screen = nullptr;

struct FrameLog {
    std::mutex lock;
    QElapsedTimer clock;
    qint64 renderStart = 0;
    std::vector<double> renderMs;  // scene graph render time of each frame
    std::vector<qint64> swaps;     // when each frame was shown, in ns
    std::vector<qint64> audienceSwaps;
    void clear() {
        std::lock_guard guard(lock);
        renderMs.clear();
        swaps.clear();
        audienceSwaps.clear();
    }
};
FrameLog frames;

void BM_FlipOfACellAt1920x1080(benchmark::State& state) {
    int number = 1;
    std::vector<double> allRender, allIntervals;
    for (auto _ : state) {
        frames.clear();
        QElapsedTimer flip;
        flip.start();
        screen->addNumber(number++);
        QTest::qWait(800);  // the flip (500 ms) and the ball (300 ms) come to rest
        state.SetIterationTime(double(flip.nsecsElapsed()) / 1e9);
        std::lock_guard guard(frames.lock);
        allRender.insert(allRender.end(), frames.renderMs.begin(), frames.renderMs.end());
        for (size_t i = 1; i < frames.swaps.size(); ++i)
            allIntervals.push_back(double(frames.swaps[i] - frames.swaps[i - 1]) / 1e6);
    }
    if (allRender.empty() || allIntervals.empty()) {
        state.SkipWithError("no frame was drawn");
        return;
    }
    std::sort(allRender.begin(), allRender.end());
    std::sort(allIntervals.begin(), allIntervals.end());
    const auto at = [](const std::vector<double>& v, double q) { return v[size_t(q * double(v.size() - 1))]; };
    state.counters["frames_per_flip"] = double(allRender.size()) / double(state.iterations());
    state.counters["render_ms_median"] = at(allRender, 0.5);
    state.counters["render_ms_p95"] = at(allRender, 0.95);
    state.counters["render_ms_max"] = allRender.back();
    state.counters["interval_ms_median"] = at(allIntervals, 0.5);
    state.counters["interval_ms_max"] = allIntervals.back();
    state.counters["intervals_over_25ms"] =
        double(std::count_if(allIntervals.begin(), allIntervals.end(), [](double ms) { return ms > 25.0; }));
}
BENCHMARK(BM_FlipOfACellAt1920x1080)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// From addNumber to the first frame of each window; the later of the two against the
// earlier, in frames of 60 Hz.
void BM_NumberInBothWindows(benchmark::State& state) {
    int number = 40;
    std::vector<double> organiserMs, audienceMs, apartMs;
    for (auto _ : state) {
        QTest::qWait(900);  // the previous number has come to rest
        frames.clear();
        const qint64 start = frames.clock.nsecsElapsed();
        screen->addNumber(number++);
        QTest::qWait(200);
        std::lock_guard guard(frames.lock);
        if (frames.swaps.empty() || frames.audienceSwaps.empty()) {
            state.SkipWithError("a window drew no frame for the number");
            return;
        }
        const double organiser = double(frames.swaps.front() - start) / 1e6;
        const double hall = double(frames.audienceSwaps.front() - start) / 1e6;
        organiserMs.push_back(organiser);
        audienceMs.push_back(hall);
        apartMs.push_back(std::abs(hall - organiser));
        state.SetIterationTime(std::max(organiser, hall) / 1e3);
    }
    for (auto* v : {&organiserMs, &audienceMs, &apartMs}) std::sort(v->begin(), v->end());
    const auto median = [](const std::vector<double>& v) { return v[v.size() / 2]; };
    state.counters["organiser_first_frame_ms_median"] = median(organiserMs);
    state.counters["audience_first_frame_ms_median"] = median(audienceMs);
    state.counters["apart_ms_median"] = median(apartMs);
    state.counters["apart_ms_max"] = apartMs.back();
    state.counters["apart_frames_max_60hz"] = apartMs.back() / (1000.0 / 60.0);
}
BENCHMARK(BM_NumberInBothWindows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_IdleScreenFor3Seconds(benchmark::State& state) {
    QTest::qWait(1000);
    for (auto _ : state) {
        frames.clear();
        QTest::qWait(3000);
    }
    std::lock_guard guard(frames.lock);
    state.counters["frames_in_3s"] = double(frames.swaps.size());
    state.counters["audience_frames_in_3s"] = double(frames.audienceSwaps.size());
}
BENCHMARK(BM_IdleScreenFor3Seconds)->Unit(benchmark::kMillisecond)->Iterations(1);

// "Tirage automatique": from the tick (the drum stops, the number is drawn) to the first
// frame of each window after it; both must show the number in the frame that follows,
// under 16 ms. Runs at the shortest interval the settings allow, 4 s.
void BM_AutomaticTickToNumberInBothWindows(benchmark::State& state) {
    AutoDraw* draw = screen->autoDraw();
    qint64 tickedAt = 0;
    const auto connection = QObject::connect(draw, &AutoDraw::ticked, draw, [&] {
        std::lock_guard guard(frames.lock);
        tickedAt = frames.clock.nsecsElapsed();
    }, Qt::DirectConnection);
    std::vector<double> organiserMs, audienceMs;
    draw->start();
    for (auto _ : state) {
        tickedAt = 0;
        if (!QTest::qWaitFor([&] { return tickedAt != 0; }, 6000)) {
            state.SkipWithError("no tick came");
            break;
        }
        QTest::qWait(150);
        std::lock_guard guard(frames.lock);
        const auto firstAfter = [&](const std::vector<qint64>& swaps) {
            const auto at = std::upper_bound(swaps.begin(), swaps.end(), tickedAt);
            return at == swaps.end() ? -1.0 : double(*at - tickedAt) / 1e6;
        };
        const double organiser = firstAfter(frames.swaps);
        const double hall = firstAfter(frames.audienceSwaps);
        if (organiser < 0 || hall < 0) {
            state.SkipWithError("a window drew no frame for the number");
            break;
        }
        organiserMs.push_back(organiser);
        audienceMs.push_back(hall);
        state.SetIterationTime(std::max(organiser, hall) / 1e3);
    }
    draw->pause(AutoDraw::PauseReason::Organiser);
    QObject::disconnect(connection);
    if (organiserMs.empty()) return;
    for (auto* v : {&organiserMs, &audienceMs}) std::sort(v->begin(), v->end());
    state.counters["organiser_ms_median"] = organiserMs[organiserMs.size() / 2];
    state.counters["organiser_ms_max"] = organiserMs.back();
    state.counters["audience_ms_median"] = audienceMs[audienceMs.size() / 2];
    state.counters["audience_ms_max"] = audienceMs.back();
    state.counters["numbers_drawn"] = double(screen->drawnCount());
}
BENCHMARK(BM_AutomaticTickToNumberInBothWindows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::printf("bench_loto_frames: no display; run it under xvfb-run\n");
        return 0;
    }
    QGuiApplication application(argc, argv);
    registerPlatformServices();
    AppContext::instance().bindServices();
    runStartup();
    LotoApp::runFirstLaunchStep();
    BoxStore& store = AppContext::instance().store();
    for (auto name : {kCardsBox, kGamesBox, kPrizesBox, kIntermissionsBox}) store.deleteBoxFromDisk(name);

    QQmlApplicationEngine engine;
    window = loadRootWindow(engine);
    if (!window) return 1;
    window->resize(1920, 1080);
    window->show();
    if (!QTest::qWaitForWindowExposed(window)) return 1;
    frames.clock.start();
    QObject::connect(window, &QQuickWindow::beforeRendering, window, [] {
        std::lock_guard guard(frames.lock);
        frames.renderStart = frames.clock.nsecsElapsed();
    }, Qt::DirectConnection);
    QObject::connect(window, &QQuickWindow::afterRendering, window, [] {
        std::lock_guard guard(frames.lock);
        frames.renderMs.push_back(double(frames.clock.nsecsElapsed() - frames.renderStart) / 1e6);
    }, Qt::DirectConnection);
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [] {
        std::lock_guard guard(frames.lock);
        frames.swaps.push_back(frames.clock.nsecsElapsed());
    }, Qt::DirectConnection);
    // The automatic draw at its shortest interval.
    AppContext::instance().preferences->setDouble(prefs::kAutoDrawSeconds, prefs::kAutoDrawSecondsMin);
    QMetaObject::invokeMethod(window, "openRoute", Q_ARG(QVariant, QStringLiteral("/loto")));
    QTest::qWait(1500);
    screen = window->findChild<LotoPageState*>();
    auto* hall = window->findChild<HallDisplay*>();
    audience = window->findChild<QQuickWindow*>(QStringLiteral("audienceWindow"));
    if (!screen || !hall || !audience) return 1;
    hall->show();
    audience->resize(1920, 1080);
    if (!QTest::qWaitForWindowExposed(audience)) return 1;
    QObject::connect(audience, &QQuickWindow::frameSwapped, audience, [] {
        std::lock_guard guard(frames.lock);
        frames.audienceSwaps.push_back(frames.clock.nsecsElapsed());
    }, Qt::DirectConnection);
    QTest::qWait(1000);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
