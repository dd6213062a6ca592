// The draws editor with a large programme (200 draws, 500 prizes, three prizes named by
// each draw), timed through the screen's own state: the list filtered again on a key
// press, a draw made current with what its form reads, and one drag that renumbers the
// whole programme and writes its 200 draws.
#include "app/shared/app_context.h"
#include "app/editor/editor_page_state.h"
#include "app/shared/startup.h"
#include "core/box_store.h"
#include "core/store_words.h"
#include "platform/qt_services.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace numora;

namespace {

constexpr int kDraws = 200;
constexpr int kPrizes = 500;

void fillProgramme() {
    BoxStore& store = AppContext::instance().store();
    store.closeAll();
    store.deleteBoxFromDisk(kGamesBox);
    store.deleteBoxFromDisk(kPrizesBox);
    auto prizes = store.openBox<Prize>(kPrizesBox);
    std::vector<std::pair<std::string, Prize>> prizeRecords;
    for (int n = 1; n <= kPrizes; ++n) {
        Prize prize(std::nullopt, "Lot n°" + std::to_string(n) + " — panier garni", "Épicerie", 10.0 + n % 40, "",
                    std::nullopt, n);
        prizeRecords.emplace_back(prize.id, prize);
    }
    prizes->putAll(prizeRecords);
    const char* types[] = {"Quine", "Double Quine", "Carton plein", "Autre"};
    const char* states[] = {"draft", "ready", "started", "done"};
    auto games = store.openBox<Game>(kGamesBox);
    std::vector<std::pair<std::string, Game>> drawRecords;
    for (int n = 1; n <= kDraws; ++n) {
        Game draw(n, "Tirage " + std::to_string(n), types[n % 4], n % 3 ? "Bon d'achat de " + std::to_string(n) + " €" : "",
                  false, false, states[n % 4], {}, "");
        for (int k = 0; k < 3; ++k) draw.prizeIds.push_back(prizeRecords[std::size_t((n * 3 + k) % kPrizes)].first);
        drawRecords.emplace_back(draw.id, draw);
    }
    games->putAll(drawRecords);
    store.closeAll();
}

void BM_FilterGamesOnAKeyPress(benchmark::State& state) {
    fillProgramme();
    EditorPageState screen;
    const QString searches[] = {"t", "ti", "quine", "quine bon", "achat 1", "carton plein 19", ""};
    std::size_t i = 0;
    for (auto _ : state) {
        screen.setSearchText(searches[i++ % 7]);
        benchmark::DoNotOptimize(screen.listedCount());
    }
}
BENCHMARK(BM_FilterGamesOnAKeyPress)->Unit(benchmark::kMicrosecond);

void BM_SelectADrawAndReadItsForm(benchmark::State& state) {
    fillProgramme();
    EditorPageState screen;
    int row = 0;
    for (auto _ : state) {
        screen.toggleDraw(row);
        row = (row + 37) % kDraws;
        benchmark::DoNotOptimize(screen.currentDraw());
        benchmark::DoNotOptimize(screen.drawList()->data(screen.drawList()->index(row), DrawListModel::LotsLineRole));
    }
}
BENCHMARK(BM_SelectADrawAndReadItsForm)->Unit(benchmark::kMicrosecond);

void BM_DragAndRenumberTheProgramme(benchmark::State& state) {
    fillProgramme();
    EditorPageState screen;
    for (auto _ : state) {
        // The first draw dropped below the last: every draw gets a new number and is written.
        screen.moveDraw(0, kDraws);
        benchmark::DoNotOptimize(screen.games().front().number);
    }
    state.counters["draws written"] = kDraws;
}
BENCHMARK(BM_DragAndRenumberTheProgramme)->Unit(benchmark::kMillisecond);

} // namespace

// main: the program started as it starts, then every benchmark above.
#include "screen_bench_main.h"
