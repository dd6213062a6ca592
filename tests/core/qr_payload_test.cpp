/*
 * Pins the QR payload text byte for byte. The full form carries the card number as a string and
 * every grid row. The short form carries only the row count, and the fallback only the number.
 * qrPayload uses the full form unless its text would exceed 2000 characters.
 */
#include "core/qr_payload.h"

#include "support/card7_grid.h"

#include <gtest/gtest.h>

using namespace numora;

namespace {
using numora::testing::kCard7;
} // namespace

TEST(QrPayload, TheThreeFormsByteForByte) {
    EXPECT_EQ(qrPayloadFull(7, kCard7),
              R"({"number": "7", "numbers": [[0, 14, 0, 33, 0, 52, 0, 71, 85], [5, 0, 27, 0, 46, 0, 63, 0, 88], [0, 19, 0, 38, 0, 57, 68, 0, 90]]})");
    EXPECT_EQ(qrPayloadShort(7, kCard7), R"({"number": "7", "count": 3})");
    EXPECT_EQ(qrPayloadFallback(7), R"({"number": "7"})");
    EXPECT_EQ(qrPayload(7, kCard7), qrPayloadFull(7, kCard7));
}

TEST(QrPayload, OddGridsAndNumbers) {
    EXPECT_EQ(qrPayload(7, {}), R"({"number": "7", "numbers": []})");
    EXPECT_EQ(qrPayload(-3, {{}, {1}}), R"({"number": "-3", "numbers": [[], [1]]})");
}

TEST(QrPayload, ShortFormOnlyAboveTwoThousandCharacters) {
    // 656 nines make the full text exactly 2000 characters.
    Grid grid = {std::vector<int64_t>(656, 9)};
    ASSERT_EQ(qrPayloadFull(100, grid).size(), 2000u);
    EXPECT_EQ(qrPayload(100, grid), qrPayloadFull(100, grid));
    // One more "9" adds ", 9", three characters, which gives 2003 and switches to the short form.
    grid[0].push_back(9);
    EXPECT_EQ(qrPayload(100, grid), R"({"number": "100", "count": 1})");
}
