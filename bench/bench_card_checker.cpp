// The card checker at 10,000 cards: from the scanner's Enter (the code's text handed to
// the checker) to the card found, checked against the winners and its marks worked out,
// against 50 ms; and one 1280 x 720 camera frame of a printed card decoded, against
// 30 ms (a camera at 15 frames a second), in grey as a camera's luma and in colour.
#include "app/loto/card_checker.h"
#include "app/loto/loto_page_state.h"
#include "app/loto/qr_frame_decoder.h"
#include "app/shared/app_context.h"
#include "core/box_store.h"
#include "core/card_grid.h"
#include "core/qr_payload.h"
#include "core/store_words.h"
#include "sold_cards.h"
#include "support/camera_frames.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

using namespace numora;

namespace {

void storeEvening(int count) {
    BoxStore& store = AppContext::instance().store();
    store.closeAll();
    for (auto name : {kCardsBox, kGamesBox}) store.deleteBoxFromDisk(name);
    auto games = store.openBox<Game>(kGamesBox);
    Game game(1, "Tirage 1", "Quine", "", false, false, "ready", {}, "");
    games->put(game.id, game);
    bench::storeSoldCards(count);
}

void BM_ScannerEnterToCardWithMarks10000(benchmark::State& state) {
    storeEvening(10000);
    LotoPageState screen;
    screen.sounds()->setSoundEnabled(false);
    for (int n = 3; n <= 90 && screen.drawnCount() < 30; n += 3) screen.addNumber(n);
    CardChecker& checker = *screen.checker();
    checker.open();
    std::vector<QString> payloads;
    for (const LottoCard& card : AppContext::instance().store().openBox<LottoCard>(kCardsBox)->values())
        if (card.number % 997 == 0) payloads.push_back(QString::fromStdString(qrPayload(card.number, card.numbersList)));
    size_t next = 0;
    for (auto _ : state) {
        checker.submit(payloads[next++ % payloads.size()]);
        if (!checker.hasCard()) state.SkipWithError("the card was not found");
    }
}
BENCHMARK(BM_ScannerEnterToCardWithMarks10000)->Unit(benchmark::kMillisecond);

QImage cameraFrameOfACard(bool colour) {
    static QImage page;
    if (page.isNull()) {
        QTemporaryDir dir;
        LottoCard card(4321, "2026-001", "", "sold", "Comité des fêtes", false);
        std::mt19937 random(7);
        card.numbersList = generateCardNumbers([&](int n) { return int(random() % unsigned(n)); });
        page = numora::testing::printedCardPage(card, dir.path());
    }
    const QImage frame = numora::testing::cameraFrame(page, {false, 0.5, 4, 1, 10, 2});
    return colour ? frame.convertToFormat(QImage::Format_RGB32) : frame;
}

void decodeFrames(benchmark::State& state, bool colour) {
    const QImage frame = cameraFrameOfACard(colour);
    if (frame.isNull()) {
        state.SkipWithError("no frame: pdftoppm is missing");
        return;
    }
    QrFrameDecoder decoder;
    for (auto _ : state) {
        if (decoder.decode(frame).size() != 1) state.SkipWithError("the code was not read");
    }
}

void BM_DecodeFrame1280x720Grey(benchmark::State& state) { decodeFrames(state, false); }
BENCHMARK(BM_DecodeFrame1280x720Grey)->Unit(benchmark::kMillisecond);

void BM_DecodeFrame1280x720Colour(benchmark::State& state) { decodeFrames(state, true); }
BENCHMARK(BM_DecodeFrame1280x720Colour)->Unit(benchmark::kMillisecond);

// A frame with no code in it: what the decoder costs while the card is not yet in view.
void BM_DecodeFrame1280x720Empty(benchmark::State& state) {
    QImage frame(numora::testing::kFrameWidth, numora::testing::kFrameHeight, QImage::Format_Grayscale8);
    frame.fill(QColor(110, 110, 110));
    QrFrameDecoder decoder;
    for (auto _ : state) benchmark::DoNotOptimize(decoder.decode(frame));
}
BENCHMARK(BM_DecodeFrame1280x720Empty)->Unit(benchmark::kMillisecond);

} // namespace

// main: the program started as it starts, then every benchmark above.
#include "screen_bench_main.h"
