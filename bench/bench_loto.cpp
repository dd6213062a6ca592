// The draw screen's work per number, timed through the screen's own state against real
// boxes: a number accepted and written to the draw (the winner step left out, as a draw
// with no type has none), and the winner step over 10,000 sold cards, when nobody new
// wins and when 100 cards win at once.
#include "app/shared/app_context.h"
#include "app/loto/loto_page_state.h"
#include "app/shared/startup.h"
#include "core/box_store.h"
#include "core/card_grid.h"
#include "core/store_words.h"
#include "platform/qt_services.h"
#include "sold_cards.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace numora;
using numora::bench::storeSoldCards;

namespace {

void emptyBoxes() {
    BoxStore& store = AppContext::instance().store();
    store.closeAll();
    for (auto name : {kCardsBox, kGamesBox, kPrizesBox, kIntermissionsBox}) store.deleteBoxFromDisk(name);
}

void storeProgramme(const std::string& type) {
    auto games = AppContext::instance().store().openBox<Game>(kGamesBox);
    Game game(1, "Tirage 1", type, "Panier garni", false, false, "ready", {}, "");
    games->put(game.id, game);
}

void BM_AddNumberWithoutWinnerStep(benchmark::State& state) {
    emptyBoxes();
    storeProgramme("Quine");
    LotoPageState screen;
    screen.setSoundEnabled(false);
    screen.setGameType(QString());  // no type: no winner step
    int next = 1;
    for (auto _ : state) {
        if (next > 90) {
            state.PauseTiming();
            screen.resetGame();
            next = 1;
            state.ResumeTiming();
        }
        screen.addNumber(next++);
    }
    if (screen.currentGame()->drawnNumbersList.empty()) state.SkipWithError("nothing was written to the draw");
}
BENCHMARK(BM_AddNumberWithoutWinnerStep)->Unit(benchmark::kMicrosecond);

void BM_WinnerStep10000SoldQuineNoNewWinner(benchmark::State& state) {
    emptyBoxes();
    storeProgramme("Quine");
    storeSoldCards(10000);
    LotoPageState screen;
    screen.setSoundEnabled(false);
    for (int n = 3; n <= 90 && screen.drawnCount() < 30; n += 3) screen.addNumber(n);
    state.counters["winners_already_found"] = double(screen.winningCardNumbers().size());
    for (auto _ : state) screen.runWinnerStep();
}
BENCHMARK(BM_WinnerStep10000SoldQuineNoNewWinner)->Unit(benchmark::kMillisecond);

void BM_HundredCardsWinAtOnce(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        emptyBoxes();
        storeProgramme("Quine");
        storeSoldCards(10000, 100);
        auto screen = std::make_unique<LotoPageState>();
        screen->setSoundEnabled(false);
        for (int n : {1, 10, 20, 30}) screen->addNumber(n);
        const size_t before = screen->winningCardNumbers().size();
        state.ResumeTiming();

        screen->addNumber(40);

        state.PauseTiming();
        if (screen->winningCardNumbers().size() < before + 100) state.SkipWithError("the 100 cards did not all win");
        screen.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HundredCardsWinAtOnce)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

// main: the program started as it starts, then every benchmark above.
#include "screen_bench_main.h"
