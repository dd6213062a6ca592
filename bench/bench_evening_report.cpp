// The evening's report of a large evening: 10,000 cards sold to 3,000 buyers (a line of
// the cash box each), 300 prizes and 30 draws. The target is both files, written to
// disk, in under 2 s.
#include "core/evening_report.h"
#include "core/evening_report_csv.h"
#include "core/file_io.h"
#include "print/evening_report_pdf.h"


#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

using namespace numora;

namespace {

// The fixture: 10,000 sold cards at 2.5 each, with buyer = n % 3000, so buyers 1 to 1000 hold four
// cards and the others three; then 300 prizes and 30 finished draws that use them.
struct Evening {
    std::vector<Game> games;
    std::vector<LottoCard> cards;
    std::vector<Prize> prizes;
    Evening() {
        for (int n = 1; n <= 10000; ++n) {
            const int buyer = n % 3000;
            LottoCard card(n, "2026-001", "", "sold", "Comité des fêtes", false, "Acheteur n° " + std::to_string(buyer) + " Hélène",
                           "06 00 00 " + std::to_string(buyer), "acheteur" + std::to_string(buyer) + "@exemple.fr", 2.5);
            cards.push_back(std::move(card));
        }
        // Every fourth prize (n % 4 == 0) is worth 0.0 and the rest 12.5; the donor text carries a
        // semicolon and double quotes inside one field.
        for (int n = 1; n <= 300; ++n)
            prizes.emplace_back(std::nullopt, "Lot " + std::to_string(n) + " : panier garni", "Donateur; \"Épicerie\"",
                                n % 4 ? 12.5 : 0.0, "", PrizeStatus::validated, n);
        for (int n = 1; n <= 30; ++n) {
            std::vector<std::string> ids;
            // Draw n takes prizes (n-1)*10 to (n-1)*10+9; draw 3 gets indices 20 to 29, so the 30
            // draws use the 300 prizes once each.
            for (int k = 0; k < 10; ++k) ids.push_back(prizes[std::size_t((n - 1) * 10 + k)].id);
            std::vector<int64_t> drawn;
            for (int k = 1; k <= 60; ++k) drawn.push_back(k);
            // The winners text is n*7, n*11, n*13: draw 2 reads "14, 22, 26".
            Game game(n, "Tirage " + std::to_string(n), "Quine", "", true, true, "done", drawn, "", true,
                      std::to_string(n * 7) + ", " + std::to_string(n * 11) + ", " + std::to_string(n * 13), ids);
            games.push_back(std::move(game));
        }
    }
};

const Evening& evening() {
    // Built on the first call, before any timed loop, and shared by all three benchmarks.
    static const Evening instance;
    return instance;
}

ReportOptions options() { return {"Comité des fêtes de Saint-Étienne", {2026, 12, 17}, true}; }

// The report as the dashboard makes it: with the cash box, here a line per buyer.
EveningReport report(const Evening& e) {
    EveningReport built = buildEveningReport(e.games, e.cards, e.prizes, options());
    // The cash book is built apart from the report and set on it, from an empty first argument and
    // the cards alone.
    built.cash = buildCashBook({}, e.cards, "2026-12-17T23:00:00.000");
    return built;
}

void BM_EveningReportCsv(benchmark::State& state) {
    const Evening& e = evening();
    for (auto _ : state) {
        // The report is rebuilt inside the loop, so the time counts its building as well as the
        // CSV.
        const std::string csv = eveningReportCsv(report(e));
        benchmark::DoNotOptimize(csv.data());
    }
}
BENCHMARK(BM_EveningReportCsv)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EveningReportPdf(benchmark::State& state) {
    const Evening& e = evening();
    for (auto _ : state) {
        // An empty image stands for no logo; the both-files run uses a 400×300 one.
        const QByteArray pdf = eveningReportPdf(report(e), QImage());
        benchmark::DoNotOptimize(pdf.data());
        // Set on every iteration, so it keeps the last PDF's size.
        state.counters["pages_kB"] = double(pdf.size()) / 1024;
    }
}
BENCHMARK(BM_EveningReportPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the volunteer waits for: the report built once, both files made and written.
void BM_EveningReportBothFiles(benchmark::State& state) {
    const Evening& e = evening();
    // The process id in the name keeps simultaneous runs out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("numora-bench-report-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    QImage logo(400, 300, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    for (auto _ : state) {
        const EveningReport built = report(e);
        const std::string csv = eveningReportCsv(built);
        const QByteArray pdf = eveningReportPdf(built, logo);
        replaceFileAtomically(dir / "rapport.pdf", std::string_view(pdf.constData(), std::size_t(pdf.size())));
        replaceFileAtomically(dir / "rapport.csv", csv);
    }
    std::filesystem::remove_all(dir);
}
// Three fixed iterations, each writing both files.
BENCHMARK(BM_EveningReportBothFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

#include "print_bench_main.h"
