// Export and import of 10,000 cards: the exchange-file format alone, and the whole run
// as the card screen drives it (progress reports, turns of the event loop, the box
// written as the import goes). Reports the file's size too.
#include "app/shared/app_context.h"
#include "app/shared/exchange_run.h"
#include "app/shared/progress_operation.h"
#include "core/app_log.h"
#include "core/box_store.h"
#include "core/card_grid.h"
#include "core/file_io.h"
#include "core/record_adapters.h"
#include "core/store_words.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

using namespace numora;

namespace {

constexpr int kCards = 10000;

const std::vector<LottoCard>& evening() {
    static const std::vector<LottoCard> cards = [] {
        std::mt19937 engine(11);
        const DrawFn draw = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine); };
        std::vector<LottoCard> made;
        for (int i = 1; i <= kCards; ++i) {
            LottoCard card(i, "2026-001", "", i % 3 ? "sold" : "printed", "Comité des fêtes de Saint-Éloi", false);
            card.numbersList = generateCardNumbers(draw);
            card.flatNumbersList = flattenNumbersList(card.numbersList);
            if (i % 3) {
                card.buyer = "Acheteur " + std::to_string(i);
                card.phone = "06 12 34 56 78";
                card.price = 2.5;
            }
            made.push_back(std::move(card));
        }
        return made;
    }();
    return cards;
}

class FixedChooser : public FileChooser {
public:
    QString chooseDirectory(const QString&) override { return directory; }
    QString chooseFile(const QString&, const QString&) override { return file; }
    QString directory, file;
};

std::shared_ptr<FixedChooser> installChooser(const QString& directory) {
    auto chooser = std::make_shared<FixedChooser>();
    chooser->directory = directory;
    chooser->file = directory + "/" + QString::fromUtf8(kCardExchangeFile.data(), qsizetype(kCardExchangeFile.size()));
    AppContext::instance().fileSelector = chooser;
    return chooser;
}

void waitFor(ExchangeRun& run) {
    if (!run.isRunning()) return;
    QEventLoop loop;
    QObject::connect(&run, &ExchangeRun::finished, &loop, &QEventLoop::quit);
    loop.exec();
}

std::string exportText() {
    std::vector<std::string> elements;
    for (const LottoCard& card : evening()) elements.push_back(exchangeElement(card));
    return exchangeArray(elements);
}

void BM_WriteFileOf10000Cards(benchmark::State& state) {
    QTemporaryDir dir;
    const std::filesystem::path target = dir.filePath("export.json").toStdString();
    for (auto _ : state) replaceFileAtomically(target, exportText());
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(target));
}
BENCHMARK(BM_WriteFileOf10000Cards)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadFileOf10000Cards(benchmark::State& state) {
    const std::string text = exportText();
    for (auto _ : state) {
        auto read = readExchange<LottoCard>(text);
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_ReadFileOf10000Cards)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExportRunOf10000Cards(benchmark::State& state) {
    QTemporaryDir dir;
    const auto chooser = installChooser(dir.path());
    ProgressOperation progress;
    ExchangeRun run(kCardExchangeTexts, progress);
    for (auto _ : state) {
        run.exportRecords(evening());
        waitFor(run);
    }
}
BENCHMARK(BM_ExportRunOf10000Cards)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImportRunOf10000CardsIntoAnEmptyBox(benchmark::State& state) {
    QTemporaryDir dir;
    const auto chooser = installChooser(dir.path());
    replaceFileAtomically(chooser->file.toStdString(), exportText());
    ProgressOperation progress;
    ExchangeRun run(kCardExchangeTexts, progress);
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir home;
        BoxStore store;
        store.initialise(home.path().toStdString());
        registerRecordAdapters(store);
        auto box = store.openBox<LottoCard>(kCardsBox);
        std::vector<LottoCard> cards;
        state.ResumeTiming();

        run.importRecords(box, cards, [] {}, [&cards] {
            std::stable_sort(cards.begin(), cards.end(),
                             [](const LottoCard& a, const LottoCard& b) { return a.number < b.number; });
        });
        waitFor(run);

        state.PauseTiming();
        if (cards.size() != size_t(kCards) || box->length() != size_t(kCards)) state.SkipWithError("cards lost");
        store.closeAll();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportRunOf10000CardsIntoAnEmptyBox)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir logDir;
    AppLog::bind(logDir.path().toStdString()); // the card run's log lines go somewhere real
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    AppLog::unbind();
    return 0;
}
