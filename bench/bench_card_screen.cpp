// The card screen's two costs that grow with the evening: a batch of 1,000 cards made
// and written one by one, and the list filtered again on each key press over 10,000.
#include "app/card_filter.h"
#include "core/box_store.h"
#include "core/card_grid.h"
#include "core/record_adapters.h"
#include "core/store_words.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <set>
#include <unistd.h>

using namespace numora;

namespace {

std::filesystem::path freshHome(const char* name) {
    auto home = std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(getpid()));
    std::filesystem::remove_all(home);
    return home;
}

void BM_GenerateBatchOf1000(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        const auto home = freshHome("numora-bench-batch-");
        BoxStore store;
        store.initialise(home);
        registerRecordAdapters(store);
        auto box = store.openBox<LottoCard>(kCardsBox);
        state.ResumeTiming();

        GridSignatures taken;
        std::set<int64_t> used;
        const DrawFn draw = makeDefaultDraw();
        for (size_t i = 0; i < 1000; ++i) {
            LottoCard card(nextFreeCardNumber(used, i), "2026-001", "", "new", "Comité", false);
            card.numbersList = generateUniqueCardNumbers(taken, draw);
            card.flatNumbersList = flattenNumbersList(card.numbersList);
            box->put(card.id, card);
            used.insert(card.number);
        }

        state.PauseTiming();
        store.closeAll();
        std::filesystem::remove_all(home);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GenerateBatchOf1000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FilterTenThousandOnAKeyPress(benchmark::State& state) {
    std::vector<CardSearchKeys> keys;
    const char* buyers[] = {"Martine Lefèvre", "Jean-Pierre Morel", "Élodie Garnier", ""};
    for (int n = 1; n <= 10000; ++n) {
        LottoCard card(n, "2026-001", "", n % 3 ? "sold" : "new", "Comité", false);
        card.buyer = buyers[n % 4];
        card.phone = "06 12 34 56 " + std::to_string(n % 100);
        keys.emplace_back(card);
    }
    const QString searches[] = {"1", "12", "élodie", "sold", "06 12 34 56 7"};
    size_t i = 0;
    for (auto _ : state) {
        const QString search = searches[i++ % 5].toLower();
        int listed = 0;
        for (const CardSearchKeys& card : keys) listed += cardIsListed(card, "Tous", search);
        benchmark::DoNotOptimize(listed);
    }
}
BENCHMARK(BM_FilterTenThousandOnAKeyPress)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
