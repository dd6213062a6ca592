// The dashboard's figures over 10,000 cards and 500 prizes, boxes already open: what
// one refresh of the home screen costs.
#include "core/box_store.h"
#include "core/card_grid.h"
#include "core/dashboard_stats.h"
#include "core/record_adapters.h"
#include "core/store_words.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

using namespace numora;

namespace {

struct Evening {
    std::filesystem::path home;
    BoxStore store;
    Evening() {
        home = std::filesystem::temp_directory_path() / ("numora-bench-dashboard-" + std::to_string(getpid()));
        std::filesystem::remove_all(home);
        store.initialise(home);
        registerRecordAdapters(store);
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
    }
    ~Evening() {
        store.closeAll();
        std::filesystem::remove_all(home);
    }
};

void BM_DashboardLoadStats(benchmark::State& state) {
    static Evening evening;
    for (auto _ : state) {
        auto games = evening.store.openBox<Game>(kGamesBox);
        auto cards = evening.store.openBox<LottoCard>(kCardsBox);
        auto prizes = evening.store.openBox<Prize>(kPrizesBox);
        DashboardStats stats = computeDashboardStats(games->values(), cards->values(), prizes->values());
        benchmark::DoNotOptimize(stats);
    }
}
BENCHMARK(BM_DashboardLoadStats)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
