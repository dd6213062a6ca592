/*
 * Tests CardBatchMaker, which turns existing cards into a source of new cards, one per next()
 * call. Each new card takes the next free number and a fresh grid. The grid must differ from every
 * stored grid and every grid handed out earlier. An injected DrawFn lets a test force identical
 * draws, which shows that the maker throws rather than repeat a grid.
 */
#include "core/card_batch.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>

using namespace numora;

namespace {

// Sold cards with the given numbers and random grids, standing in for cards already stored.
std::vector<LottoCard> existingCards(std::initializer_list<int64_t> numbers) {
    std::vector<LottoCard> cards;
    for (int64_t n : numbers) {
        LottoCard card(n, "old", "", "sold", "T", false);
        card.numbersList = generateCardNumbers();
        cards.push_back(std::move(card));
    }
    return cards;
}

} // namespace

TEST(CardBatch, FortyCardsThenTenGiveFortyOneToFifty) {
    std::vector<LottoCard> cards;
    for (int64_t n = 1; n <= 40; ++n) cards.push_back(existingCards({n})[0]);
    CardBatchMaker maker(cards, "2024-001", "Amis du Loto");
    for (int64_t expected = 41; expected <= 50; ++expected) {
        // As the card screen does between two turns of the event loop: the list the
        // maker was made from grows (and moves) with each card.
        cards.push_back(maker.next());
        cards.shrink_to_fit();
        const LottoCard& card = cards.back();
        EXPECT_EQ(card.number, expected);
        EXPECT_EQ(card.state, "new");
        EXPECT_EQ(card.date, "");
        EXPECT_EQ(card.buyer, std::optional<std::string>(""));
        EXPECT_FALSE(card.winner);
        EXPECT_EQ(card.title, "Amis du Loto");
        EXPECT_EQ(card.batch, "2024-001");
        EXPECT_FALSE(card.phone || card.email || card.notes || card.price || card.qrcodeImage);
        ASSERT_TRUE(card.flatNumbersList.has_value());
        EXPECT_EQ(*card.flatNumbersList, flattenNumbersList(card.numbersList));
        EXPECT_NO_THROW(checkGeneratedGrid(card.numbersList));
        // Each card gets a 36-character id.
        EXPECT_EQ(card.id.size(), 36u);
    }
}

TEST(CardBatch, NumbersHeldByOtherCardsAreSkipped) {
    // Cards 1, 2 and 5 (3 and 4 were deleted): the batch goes 4, 6, 7.
    CardBatchMaker maker(existingCards({1, 2, 5}), "B", "T");
    EXPECT_EQ(maker.next().number, 4);
    EXPECT_EQ(maker.next().number, 6);
    EXPECT_EQ(maker.next().number, 7);
}

TEST(CardBatch, AThousandCardsAreAllDifferentFromEachOtherAndFromStoredOnes) {
    const auto stored = existingCards({1, 2, 3});
    CardBatchMaker maker(stored, "B", "T");
    GridSignatures seen;
    for (const auto& card : stored) seen.insert(card.numbersList);
    std::set<int64_t> numbers = {1, 2, 3};
    std::set<std::string> ids;
    for (int i = 0; i < kMaxCardsPerBatch; ++i) {
        const LottoCard card = maker.next();
        // GridSignatures::insert reports whether the grid was new, so a repeat, including one of
        // the three stored grids, fails here.
        EXPECT_TRUE(seen.insert(card.numbersList)) << "card " << card.number;
        EXPECT_TRUE(numbers.insert(card.number).second);
        EXPECT_TRUE(ids.insert(card.id).second);
    }
    // 1000 new cards after stored numbers 1 to 3 end at 1003, so no number was skipped or reused.
    EXPECT_EQ(*numbers.rbegin(), 1003);
}

TEST(CardBatch, NeverRepeatsAStoredOrAnEarlierGrid) {
    // The draws of one grid, replayed for every grid, make that grid every time:
    // the maker must refuse it rather than hand it out twice.
    std::mt19937 engine(7);
    std::vector<int> recorded;
    // Records the draws used to build one grid so they can be replayed.
    const Grid grid = generateCardNumbers([&](int n) {
        recorded.push_back(std::uniform_int_distribution<int>(0, n - 1)(engine));
        return recorded.back();
    });
    // The index lives in a shared_ptr, so every copy of the DrawFn advances the same counter. The
    // draws wrap around, so each grid built from them equals the first.
    auto at = std::make_shared<std::size_t>(0);
    const DrawFn same = [recorded, at](int) { return recorded[(*at)++ % recorded.size()]; };

    CardBatchMaker fresh({}, "B", "T", same);
    EXPECT_EQ(fresh.next().numbersList, grid);
    // The second card could only get the same grid, so next() throws instead.
    EXPECT_THROW(fresh.next(), std::runtime_error);

    std::vector<LottoCard> stored = existingCards({1});
    stored[0].numbersList = grid;
    CardBatchMaker afterStored(stored, "B", "T", same);
    // A grid already held by a stored card is refused on the very first call.
    EXPECT_THROW(afterStored.next(), std::runtime_error);
}
