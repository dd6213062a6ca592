// A sale at the door of a large evening, through the card screen's own state, with
// 10,000 cards stored: a sale of 6 cards priced by the hall's formulas and stored (the
// cards and the cash box's line), target under 20 ms; and the door's list of unsold
// printed cards worked out again, target under 50 ms. Each prints its time as a share of
// its target ("of_target": 0.5 is half the time allowed).
#include "app/cards/card_generator_page_state.h"
#include "app/cards/door_sale.h"
#include "app/shared/app_context.h"
#include "core/box_store.h"
#include "core/card_grid.h"
#include "core/card_sale.h"
#include "core/preference_keys.h"
#include "core/store_words.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace numora;

namespace {

// 10,000 cards: a third already sold, the rest printed, as in the middle of an evening.
void storeTenThousand() {
    BoxStore& store = AppContext::instance().store();
    store.closeAll();
    store.deleteBoxFromDisk(kCardsBox);
    store.deleteBoxFromDisk(kCashBox);
    auto box = store.openBox<LottoCard>(kCardsBox);
    std::vector<std::pair<std::string, LottoCard>> cards;
    for (int n = 1; n <= 10000; ++n) {
        LottoCard card(n, "2026-001", "", n % 3 ? "printed" : "sold", "Comité", false);
        card.numbersList = generateCardNumbers();
        if (n % 3 == 0) {
            card.buyer = "Acheteur " + std::to_string(n);
            card.price = 2.5;
        }
        cards.emplace_back(card.id, card);
    }
    box->putAll(cards);
    AppContext::instance().preferences->setStringList(prefs::kPriceFormulas, {"1=3.00", "3=8.00", "6=15.00"});
}

double milliseconds(std::chrono::steady_clock::duration elapsed) {
    return std::chrono::duration<double, std::milli>(elapsed).count();
}

void BM_PriceAndStoreASaleOf6With10000Stored(benchmark::State& state) {
    storeTenThousand();
    CardGeneratorPageState screen;
    DoorSale& door = *screen.door();
    door.setActive(true);
    double total = 0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        door.submit(QStringLiteral("6"));
        const bool sold = door.submit(QString());
        total += milliseconds(std::chrono::steady_clock::now() - started);
        if (!sold) state.SkipWithError("the sale was refused");
    }
    state.counters["of_target"] = total / double(state.iterations()) / 20.0;
}
BENCHMARK(BM_PriceAndStoreASaleOf6With10000Stored)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_DoorListOfUnsoldPrintedCardsAt10000(benchmark::State& state) {
    storeTenThousand();
    CardGeneratorPageState screen;
    DoorSale& door = *screen.door();
    double total = 0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        door.setActive(true);
        total += milliseconds(std::chrono::steady_clock::now() - started);
        if (door.unsoldCount() < 6000) state.SkipWithError("the door lists too few cards");
        door.setActive(false);
    }
    state.counters["of_target"] = total / double(state.iterations()) / 50.0;
}
BENCHMARK(BM_DoorListOfUnsoldPrintedCardsAt10000)->Unit(benchmark::kMillisecond);

// The core's part alone, without the screen.
void BM_UnsoldPrintedCardsCoreAt10000(benchmark::State& state) {
    std::vector<LottoCard> cards;
    for (int n = 1; n <= 10000; ++n) cards.emplace_back(n, "2026-001", "", n % 3 ? "printed" : "sold", "Comité", false);
    for (auto _ : state) benchmark::DoNotOptimize(unsoldPrintedCards(cards));
}
BENCHMARK(BM_UnsoldPrintedCardsCoreAt10000)->Unit(benchmark::kMillisecond);

} // namespace

// main: the program started as it starts, then every benchmark above.
#include "screen_bench_main.h"
