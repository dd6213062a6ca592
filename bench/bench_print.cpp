// The whole print task for 10, 100 and 1,000 fresh cards (none has its QR picture
// yet): QR pictures, the PDF built and written. Reports the PDF size too.
#include "core/card_grid.h"
#include "core/lotto_card.h"
#include "print/print_task.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

using namespace numora;

namespace {

std::vector<LottoCard> freshCards(int count) {
    std::mt19937 engine(7);
    const DrawFn draw = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine); };
    std::vector<LottoCard> cards;
    for (int i = 1; i <= count; ++i) {
        LottoCard card(i, "2024-001", "", "new", "Association des Amis du Loto", false, "");
        card.numbersList = generateCardNumbers(draw);
        card.flatNumbersList = flattenNumbersList(card.numbersList);
        cards.push_back(std::move(card));
    }
    return cards;
}

void BM_PrintTask(benchmark::State& state) {
    const auto cards = freshCards(static_cast<int>(state.range(0)));
    QTemporaryDir dir;
    const QString path = printOutputPath(dir.path());
    PrintTaskCallbacks callbacks;
    callbacks.console = {};
    for (auto _ : state) {
        PrintTaskInput input{cards, {}, {}, QStringLiteral("https://numora.example.org"), path};
        auto result = runPrintTask(std::move(input), callbacks);
        benchmark::DoNotOptimize(result);
    }
    state.counters["pdf_bytes"] = static_cast<double>(QFileInfo(path).size());
    state.counters["pages"] = static_cast<double>((cards.size() + 1) / 2);
}
BENCHMARK(BM_PrintTask)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

#include "print_bench_main.h"
