// The draw screen's work per number, timed through the screen's own state against real
// boxes: a number accepted and written to the draw (the winner step left out, as a draw
// with no type has none), and the winner step over 10,000 sold cards, when nobody new
// wins and when 100 cards win at once; and the screen's opening late in the evening,
// the cards' marks worked out again from 40 played draws and the winners sought again;
// and the lot drawn among cards tied on one number (target: under 5 ms).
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

#include <algorithm>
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
    screen.sounds()->setSoundEnabled(false);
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
    screen.sounds()->setSoundEnabled(false);
    for (int n = 3; n <= 90 && screen.drawnCount() < 30; n += 3) screen.addNumber(n);
    state.counters["winners_already_found"] = double(screen.winningCardNumbers().size());
    // A number already drawn changes nothing, but the winners are sought all the same.
    for (auto _ : state) screen.addNumber(3);
}
BENCHMARK(BM_WinnerStep10000SoldQuineNoNewWinner)->Unit(benchmark::kMillisecond);

void BM_HundredCardsWinAtOnce(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        emptyBoxes();
        storeProgramme("Quine");
        storeSoldCards(10000, 100);
        auto screen = std::make_unique<LotoPageState>();
        screen->sounds()->setSoundEnabled(false);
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

// "Départager" among three cards that 40 made win together, with 10,000 sold cards: the
// lot drawn and written into the draw, and what the hall is shown of it. Each round
// takes 40 back (and the lot with it) and draws it again, untimed.
void BM_TieBreakDrawAndRecord(benchmark::State& state) {
    emptyBoxes();
    storeProgramme("Quine");
    storeSoldCards(10000, 3);
    LotoPageState screen;
    screen.sounds()->setSoundEnabled(false);
    for (int n : {1, 10, 20, 30, 40}) screen.addNumber(n);
    if (!screen.tieBreakOffered()) {
        state.SkipWithError("40 made no tie");
        return;
    }
    for (auto _ : state) {
        screen.breakTie();
        state.PauseTiming();
        if (!screen.tieBreakShown()) state.SkipWithError("no lot was drawn");
        screen.dismissWinners();
        screen.undoLastNumber();
        screen.addNumber(40);
        state.ResumeTiming();
    }
    state.counters["tied_cards"] = double(screen.tieBreakCardNumbers().size());
}
BENCHMARK(BM_TieBreakDrawAndRecord)->Unit(benchmark::kMillisecond)->Iterations(200);

// 40 draws played, two winners each, and the 41st under way, played as a "Double Quine"
// edited on the screen; one mark in ten is wrong (as a write cut short would leave it), so
// the opening has marks to set and to clear; one card in twenty was sold during draw 41.
void BM_OpeningAfter40DrawsWith10000SoldCards(benchmark::State& state) {
    emptyBoxes();
    storeSoldCards(10000);
    BoxStore& store = AppContext::instance().store();
    {
        auto cards = store.openBox<LottoCard>(kCardsBox);
        std::vector<LottoCard> all = cards->values();
        std::vector<std::pair<std::string, Game>> draws;
        for (int number = 1; number <= 41; ++number) {
            Game game(number, "Tirage " + std::to_string(number), "Quine", "", true, number <= 40,
                      number <= 40 ? "done" : "started", {}, "", true);
            for (int n = 1; n <= 20; ++n) game.drawnNumbersList.push_back((number * 7 + n * 11) % 90 + 1);
            std::sort(game.drawnNumbersList.begin(), game.drawnNumbersList.end());
            game.drawnNumbersList.erase(std::unique(game.drawnNumbersList.begin(), game.drawnNumbersList.end()),
                                        game.drawnNumbersList.end());
            game.play.startBoard = std::vector<int64_t>{};
            if (number == 41) game.play.playedType = "Double Quine";
            if (number <= 40)
                for (int k = 0; k < 2; ++k) {
                    const LottoCard& card = all[size_t(number * 97 + k * 13) % all.size()];
                    game.winningCards.push_back({card.id, card.number});
                }
            draws.emplace_back(game.id, game);
        }
        store.openBox<Game>(kGamesBox)->putAll(draws);
        std::vector<std::pair<std::string, LottoCard>> changed;
        for (size_t i = 0; i < all.size(); i += 5) {
            if (i % 10 == 0) all[i].winner = !all[i].winner;
            if (i % 20 == 5) all[i].soldDuringDraw = draws.back().first;
            changed.emplace_back(all[i].id, all[i]);
        }
        cards->putAll(changed);
    }
    for (auto _ : state) {
        state.PauseTiming();
        store.closeAll();
        state.ResumeTiming();
        LotoPageState screen;
        benchmark::DoNotOptimize(screen.drawnCount());
        state.PauseTiming();
        if (screen.currentGame()->number != 41) state.SkipWithError("the draw under way was not taken up");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpeningAfter40DrawsWith10000SoldCards)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

// main: the program started as it starts, then every benchmark above.
#include "screen_bench_main.h"
