// Export and import of 10,000 cards: the exchange-file format alone, and the whole run
// as the card screen drives it (progress reports, turns of the event loop, the box
// written as the import goes). Reports the file's size too.
//
// Then the worst files an import accepts to read, each just under the bounds (64 MiB,
// kMaxExchangeElements elements): read from the disk and decoded in a child process,
// whose peak memory (the file's text included) is reported as peak_MB. Target: each
// under 5 s and 400 MB.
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
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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

// The shapes of the worst files under the bounds, each about 64 MiB.
std::string worstFile(int shape) {
    const std::size_t target = kMaxExchangeFileBytes - 1024;
    std::string text;
    text.reserve(target + 1024);
    switch (shape) {
    case 0: { // as many valid cards as the cap allows, each padded with notes to fill the file
        const std::size_t per = target / kMaxExchangeElements;
        text += '[';
        for (std::size_t i = 0; i < kMaxExchangeElements; ++i) {
            LottoCard card = evening()[i % evening().size()];
            card.id = "c" + std::to_string(i);
            card.notes = "";
            std::string element = exchangeElement(card);
            const std::size_t room = per > element.size() + 1 ? per - element.size() - 1 : 0;
            card.notes = std::string(std::min(room, kMaxLongTextChars), 'n');
            if (i) text += ',';
            text += exchangeElement(card);
        }
        text += ']';
        break;
    }
    case 1: // one element nested as deep as the file allows
        text += '[';
        text.append((target - 2) / 2, '[');
        text.append((target - 2) / 2, ']');
        text += ']';
        break;
    case 2: // one element of as many small values as the file allows
        text += "[[0";
        while (text.size() < target) text += ",0";
        text += "]]";
        break;
    case 3: { // the cap's worth of objects, each with a text past its bound
        const std::size_t per = target / kMaxExchangeElements;
        text += '[';
        for (std::size_t i = 0; i < kMaxExchangeElements; ++i) {
            if (i) text += ',';
            text += "{\"title\":\"" + std::string(per - 14, 't') + "\"}";
        }
        text += ']';
        break;
    }
    default: // one text of the whole file
        text = "[{\"notes\":\"" + std::string(target - 14, 'n') + "\"}]";
    }
    return text;
}

const char* const kWorstNames[] = {"100000_padded_cards", "deep_nesting", "64MiB_of_values", "100000_long_titles",
                                   "one_64MiB_text"};

// Reads the file in a child; its peak memory comes back through the exit of a pipe.
void BM_ReadWorstFileUnderTheCap(benchmark::State& state) {
    const int shape = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const std::filesystem::path file = dir.filePath("worst.json").toStdString();
    {
        const std::string text = worstFile(shape);
        replaceFileAtomically(file, text);
        state.counters["file_MB"] = double(text.size()) / (1024 * 1024);
    }
    state.SetLabel(kWorstNames[shape]);
    double peakMb = 0;
    std::size_t kept = 0;
    for (auto _ : state) {
        int fds[2];
        if (::pipe(fds) != 0) {
            state.SkipWithError("pipe");
            return;
        }
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(fds[0]);
            long result[2] = {0, 0};
            try {
                const std::string bytes = readWholeFile(file, kMaxExchangeFileBytes);
                result[1] = long(readExchange<LottoCard>(bytes).records.size());
            } catch (const std::exception&) {
                result[1] = -1;
            }
            struct rusage usage {};
            ::getrusage(RUSAGE_SELF, &usage);
            result[0] = usage.ru_maxrss; // KiB
            (void)!::write(fds[1], result, sizeof result);
            ::_exit(0);
        }
        ::close(fds[1]);
        long result[2] = {0, 0};
        (void)!::read(fds[0], result, sizeof result);
        ::close(fds[0]);
        ::waitpid(child, nullptr, 0);
        peakMb = std::max(peakMb, double(result[0]) / 1024);
        kept = std::size_t(std::max(0L, result[1]));
    }
    state.counters["peak_MB"] = peakMb;
    state.counters["records"] = double(kept);
}
BENCHMARK(BM_ReadWorstFileUnderTheCap)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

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
