// The dashboard over 10,000 cards, 500 prizes and 2,000 lines of the cash box: what one
// refresh of the home screen costs, boxes already open; and the cash counted (target:
// stored in under 50 ms), the line written and the figures read again, right after the
// count's dialog opened (boxes open) and after another screen closed every box.
#include "app/home/home_page_state.h"
#include "app/shared/app_context.h"
#include "core/box_store.h"
#include "core/card_grid.h"
#include "core/cash_line.h"
#include "core/dashboard_stats.h"
#include "core/store_words.h"

#include <benchmark/benchmark.h>

using namespace numora;

namespace {

// The evening in the program's own boxes, made once for every benchmark below.
void storeEvening() {
    static bool stored = false;
    if (stored) return;
    stored = true;
    BoxStore& store = AppContext::instance().store();
    auto cards = store.openBox<LottoCard>(kCardsBox);
    std::vector<std::pair<std::string, LottoCard>> batch;
    for (int n = 1; n <= 10000; ++n) {
        LottoCard card(n, "2026-001", "", n % 3 ? "sold" : "new", "Comité", false);
        card.numbersList = generateCardNumbers();
        card.flatNumbersList = flattenNumbersList(card.numbersList);
        if (n % 3) card.price = 2.5;
        batch.emplace_back(card.id, card);
    }
    cards->putAll(batch);
    auto prizes = store.openBox<Prize>(kPrizesBox);
    for (int n = 0; n < 500; ++n) {
        Prize prize(std::nullopt, "Lot " + std::to_string(n), "Donateur", 12.5, "",
                    n % 2 ? PrizeStatus::validated : PrizeStatus::draft);
        prizes->put(prize.id, prize);
    }
    store.openBox<Game>(kGamesBox);
    // The float, then sales and refunds through the evening.
    auto cash = store.openBox<CashLine>(kCashBox);
    std::vector<std::pair<std::string, CashLine>> lines;
    for (int n = 0; n < 2000; ++n) {
        char at[32];
        std::snprintf(at, sizeof at, "2026-12-17T%02d:%02d:%02d.000", 18 + n / 3600, n / 60 % 60, n % 60);
        CashLine line(n == 0 ? CashLineKind::openingFloat : n % 10 ? CashLineKind::sale : CashLineKind::refund, at,
                      n == 0 ? 5000 : 250);
        if (n) {
            line.method = std::string(n % 2 ? "cash" : "card");
            line.saleId = "s" + std::to_string(n % 10 ? n : n - 1);
        }
        lines.emplace_back(line.id, line);
    }
    cash->putAll(lines);
    store.closeAll();
}

void BM_DashboardLoadStats(benchmark::State& state) {
    storeEvening();
    BoxStore& store = AppContext::instance().store();
    for (auto _ : state) {
        auto games = store.openBox<Game>(kGamesBox);
        auto cards = store.openBox<LottoCard>(kCardsBox);
        auto prizes = store.openBox<Prize>(kPrizesBox);
        DashboardStats stats = computeDashboardStats(games->values(), cards->values(), prizes->values());
        benchmark::DoNotOptimize(stats);
    }
}
BENCHMARK(BM_DashboardLoadStats)->Unit(benchmark::kMillisecond);

// "Compter la caisse", Enter: the line written, then the dashboard and its cash box read
// again. `closed`: another screen left just before and closed every box of the process.
void countCash(benchmark::State& state, bool closed) {
    storeEvening();
    HomePageState home;
    for (auto _ : state) {
        if (closed) {
            state.PauseTiming();
            AppContext::instance().store().closeAll();
            state.ResumeTiming();
        }
        const QString refused = home.cashBox()->countCash(QStringLiteral("71,30"));
        if (!refused.isEmpty()) state.SkipWithError(refused.toStdString().c_str());
    }
}
void BM_CountStoredBoxesOpen(benchmark::State& state) { countCash(state, false); }
void BM_CountStoredAfterAnotherScreen(benchmark::State& state) { countCash(state, true); }
BENCHMARK(BM_CountStoredBoxesOpen)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_CountStoredAfterAnotherScreen)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

// main: the program started as it starts, then every benchmark above.
#include "screen_bench_main.h"
