// The prizes editor with a large evening's worth of prizes (500), timed through the
// screen's own state: the list searched again on a key press, and one prize saved
// (written to the box, then the list sorted again).
#include "app/shared/app_context.h"
#include "app/prizes/prize_editor_page_state.h"
#include "app/shared/startup.h"
#include "core/box_store.h"
#include "core/store_words.h"
#include "platform/qt_services.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace numora;

namespace {

void fillFiveHundredPrizes() {
    BoxStore& store = AppContext::instance().store();
    store.closeAll();
    store.deleteBoxFromDisk(kPrizesBox);
    auto box = store.openBox<Prize>(kPrizesBox);
    const char* providers[] = {"Mairie de Saint-Aubin", "Épicerie du marché", "Librairie centrale", "Boulangerie"};
    const char* names[] = {"Panier garni", "Bon d'achat", "Téléviseur", "Robot pâtissier", "Vélo"};
    std::vector<std::pair<std::string, Prize>> prizes;
    for (int n = 1; n <= 500; ++n) {
        Prize prize(std::nullopt, std::string(names[n % 5]) + " " + std::to_string(n), providers[n % 4],
                    10.0 + n % 90, n % 3 ? "offert par un partenaire" : "", PrizeStatus(n % 3),
                    n % 10 ? std::optional<int64_t>(n) : std::nullopt);
        prizes.emplace_back(prize.id, prize);
    }
    box->putAll(prizes);
}

void BM_SearchFiveHundredOnAKeyPress(benchmark::State& state) {
    fillFiveHundredPrizes();
    PrizeEditorPageState screen;
    const QString searches[] = {"p", "pa", "pan", "panier", "panier 12", "épicerie", "offert par", ""};
    size_t i = 0;
    for (auto _ : state) {
        screen.setSearchText(searches[i++ % 8]);
        benchmark::DoNotOptimize(screen.listedCount());
    }
}
BENCHMARK(BM_SearchFiveHundredOnAKeyPress)->Unit(benchmark::kMicrosecond);

void BM_SaveOneOfFiveHundred(benchmark::State& state) {
    fillFiveHundredPrizes();
    PrizeEditorPageState screen;
    screen.showPrize(250);
    int price = 0;
    for (auto _ : state) {
        screen.setPriceText(QString::number(++price % 100) + ",50");
        if (!screen.save()) state.SkipWithError("the save was refused");
    }
}
BENCHMARK(BM_SaveOneOfFiveHundred)->Unit(benchmark::kMicrosecond);

} // namespace

// main: the program started as it starts, then every benchmark above.
#include "screen_bench_main.h"
