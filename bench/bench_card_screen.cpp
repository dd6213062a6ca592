// The card screen's two costs that grow with the evening, timed through the screen's
// own state: a batch of 1,000 cards made and written one by one (with its turns to
// the event loop), and the list filtered again on each key press over 10,000 cards.
#include "app/shared/app_context.h"
#include "app/cards/card_generator_page_state.h"
#include "app/shared/startup.h"
#include "core/box_store.h"
#include "core/card_grid.h"
#include "core/store_words.h"
#include "platform/qt_services.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace numora;

namespace {

void waitIdle(const CardGeneratorPageState& screen) {
    while (screen.isBusy()) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void emptyTheCardsBox() {
    BoxStore& store = AppContext::instance().store();
    store.closeAll();
    store.deleteBoxFromDisk(kCardsBox);
}

void BM_GenerateBatchOf1000(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        emptyTheCardsBox();
        CardGeneratorPageState screen;
        state.ResumeTiming();

        screen.generateCards(QStringLiteral("2026-001"), 1000);
        waitIdle(screen);

        state.PauseTiming();
        if (screen.cardCount() != 1000) state.SkipWithError("the batch did not make 1000 cards");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GenerateBatchOf1000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FilterTenThousandOnAKeyPress(benchmark::State& state) {
    emptyTheCardsBox();
    {
        auto box = AppContext::instance().store().openBox<LottoCard>(kCardsBox);
        const char* buyers[] = {"Martine Lefèvre", "Jean-Pierre Morel", "Élodie Garnier", ""};
        std::vector<std::pair<std::string, LottoCard>> cards;
        for (int n = 1; n <= 10000; ++n) {
            LottoCard card(n, "2026-001", "", n % 3 ? "sold" : "new", "Comité", false);
            card.numbersList = generateCardNumbers();
            card.buyer = buyers[n % 4];
            card.phone = "06 12 34 56 " + std::to_string(n % 100);
            cards.emplace_back(card.id, card);
        }
        box->putAll(cards);
    }
    CardGeneratorPageState screen;
    const QString searches[] = {"1", "12", "élodie", "sold", "06 12 34 56 7"};
    size_t i = 0;
    for (auto _ : state) {
        screen.setSearchText(searches[i++ % 5]);
        benchmark::DoNotOptimize(screen.listedCount());
    }
}
BENCHMARK(BM_FilterTenThousandOnAKeyPress)->Unit(benchmark::kMillisecond);

} // namespace

// main: the program started as it starts, then every benchmark above.
#include "screen_bench_main.h"
