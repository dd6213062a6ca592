// A batch of 1,000 series (6,000 cards) drawn and stored card by card, against today's
// plain batch of as many cards made and stored the same way, and the same plain batch
// with the cap on shared numbers; the ratios are printed at the end.
#include "core/box_store.h"
#include "core/card_batch.h"
#include "core/card_series.h"
#include "core/record_adapters.h"
#include "core/store_words.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>

using namespace numora;
namespace fs = std::filesystem;

namespace {

constexpr int kSeries = 1000;
// Each plain and capped run makes and stores this many cards, as many as the series run, so their
// times compare card for card.
constexpr int kCards = kSeries * kCardsPerSeries;

// One temporary directory per process, made by mkdtemp on first call and kept in the static; the
// process aborts if it can't be made, and main removes it once all runs are done.
const fs::path& workDir() {
    static const fs::path dir = [] {
        std::string pattern = (fs::temp_directory_path() / "numora_bench_XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        return fs::path(pattern);
    }();
    return dir;
}

std::unique_ptr<BoxStore> newStore(const fs::path& home) {
    // The store's directory is wiped first, so each timed run writes into an empty store rather
    // than on top of the previous run's cards.
    fs::remove_all(home);
    auto store = std::make_unique<BoxStore>();
    store->initialise(home);
    registerRecordAdapters(*store);
    return store;
}

// The engine sits behind a shared_ptr, so every copy of the returned DrawFn advances one shared
// sequence. A call gives a uniform value in [0, n-1], so n must be at least 1; with n = 90 it
// gives 0 to 89.
DrawFn seeded(unsigned seed) {
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine](int n) { return std::uniform_int_distribution<int>(0, n - 1)(*engine); };
}

// Today's batch: each card made by the batch maker, then stored, one after the other.
void BM_Plain6000_MadeAndStored(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto store = newStore(workDir() / "plain");
        auto box = store->openBox<LottoCard>(kCardsBox);
        // Seed 1, as in batchWithOptions, so both batch kinds draw from the same sequence.
        CardBatchMaker maker({}, "2026-001", "Comité", seeded(1));
        state.ResumeTiming();
        for (int i = 0; i < kCards; ++i) {
            const LottoCard card = maker.next();
            box->put(card.id, card);
        }
        // Closing the store is left out of the time, so only making and putting the cards is
        // counted.
        state.PauseTiming();
        store->closeAll();
        state.ResumeTiming();
    }
}

void batchWithOptions(benchmark::State& state, const BatchOptions& options, const char* dir) {
    for (auto _ : state) {
        state.PauseTiming();
        auto store = newStore(workDir() / dir);
        auto box = store->openBox<LottoCard>(kCardsBox);
        state.ResumeTiming();
        // The whole batch is planned inside the timed part, so drawing the cards counts as well as
        // storing them.
        const auto cards = planBatch({}, "2026-001", "Comité", kCards, options, seeded(1));
        for (const auto& card : cards) box->put(card.id, card);
        state.PauseTiming();
        // The count is checked with the clock paused, so the check adds nothing to the time.
        if (cards.size() != static_cast<std::size_t>(kCards)) state.SkipWithError("wrong count");
        store->closeAll();
        state.ResumeTiming();
    }
}

void BM_Series1000_MadeAndStored(benchmark::State& state) { batchWithOptions(state, {.series = true, .maxSharedNumbers = std::nullopt}, "series"); }

void BM_Capped6000_MadeAndStored(benchmark::State& state) {
    batchWithOptions(state, {.series = false, .maxSharedNumbers = kDefaultMaxSharedNumbers}, "capped");
}

// The drawing alone, without the store.
void BM_OneSeriesDrawn(benchmark::State& state) {
    const DrawFn draw = seeded(2);
    for (auto _ : state) benchmark::DoNotOptimize(generateCardSeries(draw));
}

BENCHMARK(BM_Plain6000_MadeAndStored)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Series1000_MadeAndStored)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Capped6000_MadeAndStored)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OneSeriesDrawn)->Unit(benchmark::kMicrosecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs)
            seconds[run.benchmark_name()] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Matches by prefix because the stored names have suffixes. A benchmark that was filtered out
    // gives -1, which stops its line from being printed.
    const auto time = [&](const std::string& prefix) {
        for (const auto& [name, s] : reporter.seconds)
            if (name.rfind(prefix, 0) == 0) return s;
        return -1.0;
    };
    const double plain = time("BM_Plain6000_MadeAndStored"), series = time("BM_Series1000_MadeAndStored"),
                 capped = time("BM_Capped6000_MadeAndStored");
    if (plain > 0 && series > 0)
        std::printf("\n1,000 series (6,000 cards) made and stored: %.3f s (target < 1 s), %.2fx the plain batch of "
                    "6,000 (%.3f s)\n",
                    series, series / plain, plain);
    if (plain > 0 && capped > 0)
        std::printf("6,000 cards with at most %d shared numbers: %.3f s, %.2fx the plain batch\n",
                    kDefaultMaxSharedNumbers, capped, capped / plain);
    benchmark::Shutdown();
    fs::remove_all(workDir());
    return 0;
}
