// The batch dialog's two options through the card screen's state, against a real box.
#include "app/shared/app_context.h"
#include "app/cards/card_generator_page_state.h"
#include "app/shared/startup.h"
#include "core/box_store.h"
#include "core/card_grid.h"
#include "core/card_series.h"
#include "core/store_words.h"
#include "support/fake_services.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace numora;

namespace {

// Each test installs the fake services and runs startup; TearDown closes every box the test
// opened.
class CardBatchOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        services = numora::testing::installTestServices();
        runStartup();
    }
    void TearDown() override { AppContext::instance().store().closeAll(); }

    // Plain cards numbered 1 to count, so a batch stored after them must go on from count + 1.
    static void storePlainCards(int count) {
        auto box = AppContext::instance().store().openBox<LottoCard>(kCardsBox);
        for (int n = 1; n <= count; ++n) {
            LottoCard card(n, "LOT", "", "new", "Asso", false);
            card.numbersList = generateCardNumbers();
            box->put(card.id, card);
        }
    }
    // Sorted by number, since the order values() returns is not relied on.
    static std::vector<LottoCard> storedSorted() {
        auto cards = AppContext::instance().store().openBox<LottoCard>(kCardsBox)->values();
        std::sort(cards.begin(), cards.end(), [](const auto& a, const auto& b) { return a.number < b.number; });
        return cards;
    }
    numora::testing::TestServices services;
};

} // namespace

// 7 cards in series round up to 2 series of 6 = 12; 12 is already whole; no series, or no count,
// gives no notice; 1000 rounds to 167 * 6 = 1002.
TEST_F(CardBatchOptionsTest, TheDialogSaysWhatTheOptionsWillDoBeforeItStarts) {
    CardGeneratorPageState state;
    struct Case { QString count; bool series; QString said; };
    const Case cases[] = {
        {"7", true, "Le nombre sera arrondi à 12 cartons (2 séries)."},
        {"12", true, ""},
        {"7", false, ""},
        {"", true, ""},
        {"1000", true, "Le nombre sera arrondi à 1002 cartons (167 séries)."},
    };
    for (const auto& c : cases) EXPECT_EQ(state.seriesCountText(c.count, c.series), c.said) << qPrintable(c.count);
    // The cap notice appears only with the cap option on: no 7 cards can share at most 0 numbers
    // pairwise.
    EXPECT_EQ(state.sharedCapText("7", false, true, 0),
              "Impossible de respecter au plus 0 numéros communs entre deux cartons pour 7 cartons.");
    EXPECT_EQ(state.sharedCapText("7", false, false, 0), "");
    EXPECT_EQ(state.sharedCapText("1000", true, true, 10), "");
    // A series holds 90 numbers on six cards: 5 rounds up to 6, which may be disjoint.
    EXPECT_EQ(state.sharedCapText("5", true, true, 0), "");
}

// After 3 plain cards, 7 in series become 12 cards numbered 4 to 15, named "série 1" and "série
// 2", and each group of six must pass checkCardSeries.
TEST_F(CardBatchOptionsTest, ASeriesBatchIsStoredInWholeSeriesNumberedInARow) {
    storePlainCards(3);
    CardGeneratorPageState state;
    EXPECT_EQ(state.generateBatch("2026-B", 7, true, false, 10), "");
    // The batch runs in the background; the test waits up to 30 seconds for the page state to stop
    // being busy.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state.isBusy(); }, 30000));
    const auto cards = storedSorted();
    ASSERT_EQ(cards.size(), 15u);
    for (std::size_t s = 0; s < 2; ++s) {
        CardSeries series;
        for (std::size_t k = 0; k < 6; ++k) {
            const LottoCard& card = cards[3 + s * 6 + k];
            EXPECT_EQ(card.number, static_cast<int64_t>(4 + s * 6 + k));
            EXPECT_EQ(card.batch, "2026-B - série " + std::to_string(s + 1));
            EXPECT_EQ(card.state, "new");
            series[k] = card.numbersList;
        }
        EXPECT_NO_THROW(checkCardSeries(series));
    }
    // A second batch of the same text goes on with the series numbers.
    EXPECT_EQ(state.generateBatch("2026-B", 6, true, false, 10), "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state.isBusy(); }, 30000));
    EXPECT_EQ(storedSorted().back().batch, "2026-B - série 3");
    EXPECT_EQ(state.cardCount(), 21);
}

// Refused before any work: the notice is returned, busyChanged never fires and the 2 stored cards
// stay alone.
TEST_F(CardBatchOptionsTest, ACapOutOfReachIsSaidAndNothingIsStored) {
    storePlainCards(2);
    CardGeneratorPageState state;
    QSignalSpy busy(&state, &CardGeneratorPageState::busyChanged);
    EXPECT_EQ(state.generateBatch("B", 7, false, true, 0),
              "Impossible de respecter au plus 0 numéros communs entre deux cartons pour 7 cartons.");
    EXPECT_EQ(state.generateBatch("B", 400, false, true, 3),
              "Impossible de respecter au plus 3 numéros communs entre deux cartons pour 400 cartons.");
    EXPECT_EQ(busy.count(), 0);
    EXPECT_EQ(state.cardCount(), 2);
    EXPECT_EQ(storedSorted().size(), 2u);
}

// Every one of the 120 * 119 / 2 = 7140 pairs is checked; without series the batch keeps its plain
// name "B".
TEST_F(CardBatchOptionsTest, AFairBatchKeepsEveryTwoCardsUnderTheCap) {
    CardGeneratorPageState state;
    EXPECT_EQ(state.generateBatch("B", 120, false, true, 5), "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state.isBusy(); }, 30000));
    const auto cards = storedSorted();
    ASSERT_EQ(cards.size(), 120u);
    for (std::size_t i = 0; i < cards.size(); ++i)
        for (std::size_t j = i + 1; j < cards.size(); ++j)
            ASSERT_LE(numbersOf(cards[i].numbersList).sharedWith(numbersOf(cards[j].numbersList)), 5u);
    EXPECT_EQ(cards.front().batch, "B");
}
