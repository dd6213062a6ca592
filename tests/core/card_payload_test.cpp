/*
 * Checks how scanned card text is read: readCardPayload against the full, short and fallback forms
 * the qr_payload functions write, and its refusal of anything not shaped exactly as a payload;
 * classifyCheckerInput sorting scanner input into empty, number, payload, mangled or unknown; and
 * matchPayload comparing a payload read back with the stored grid. Every payload is built from the
 * shared kCard7 grid.
 */
#include "core/card_payload.h"

#include "core/qr_payload.h"
#include "support/card7_grid.h"

#include <gtest/gtest.h>

using namespace numora;
using numora::testing::kCard7;

// Only the full form carries the grid; the short form keeps the number and a row count of 3, and
// the fallback keeps only the number, negative numbers included.
TEST(CardPayload, ReadsBackEveryFormThePrintWrites) {
    const auto full = readCardPayload(qrPayloadFull(7, kCard7));
    ASSERT_TRUE(full);
    EXPECT_EQ(full->number, 7);
    EXPECT_EQ(full->grid, kCard7);

    const auto shortForm = readCardPayload(qrPayloadShort(1234, kCard7));
    ASSERT_TRUE(shortForm);
    EXPECT_EQ(shortForm->number, 1234);
    EXPECT_FALSE(shortForm->grid);
    EXPECT_EQ(shortForm->rowCount, 3);

    const auto fallback = readCardPayload(qrPayloadFallback(-3));
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->number, -3);
    EXPECT_FALSE(fallback->grid || fallback->rowCount);

    // An empty grid written through qrPayload reads back as an empty grid, not as no grid.
    EXPECT_EQ(readCardPayload(qrPayload(8, {}))->grid, Grid{});
}

// The number must be a quoted string of digits that fits in 64 bits, numbers must be a list of
// lists of integers, count must be an integer and cannot appear alongside numbers, and the text
// must be one complete JSON object.
TEST(CardPayload, RefusesWhatIsNotExactlyAPayload) {
    for (const char* text : {
             R"({"number": 7})",                       // number not quoted
             R"({"number": "7a"})",
             R"({"number": ""})",
             R"({"numbers": [[1]]})",                  // no number
             R"({"number": "7", "numbers": [[1, "2"]]})",
             R"({"number": "7", "numbers": [1, 2]})",
             R"({"number": "7", "count": "3"})",
             R"({"number": "7", "count": 3, "numbers": []})",
             R"({"number": "99999999999999999999"})",  // beyond 64 bits
             R"(["number", "7"])",
             R"({"number": "7")",
             "",
         })
        EXPECT_FALSE(readCardPayload(text)) << text;
}

TEST(CardPayload, TellsNumbersPayloadsAndMangledLayoutsApart) {
    struct Case {
        std::string text;
        CheckerInputKind kind;
    };
    const std::string payload = qrPayload(7, kCard7);
    const Case cases[] = {
        {"", CheckerInputKind::Empty},
        {"  \r\n", CheckerInputKind::Empty},
        {"42", CheckerInputKind::Number},
        {" 0042\n", CheckerInputKind::Number},
        {payload, CheckerInputKind::Payload},
        {payload + "\r\n", CheckerInputKind::Payload},
        {"12" + payload, CheckerInputKind::Payload},  // scanned behind the number shown
        {"Dupont" + payload, CheckerInputKind::Mangled},
        // Digits of a QWERTY scanner read through a French keyboard: 1234, 7890.
        {"&\xC3\xA9\"'", CheckerInputKind::Mangled},
        {"\xC3\xA8_\xC3\xA7\xC3\xA0", CheckerInputKind::Mangled},
        // The payload's braces and quotes lost, its digits kept.
        {"\xC2\xA8%number%M %7%; %numbers%M ^^0; 14", CheckerInputKind::Mangled},
        {R"({'number': '7'})", CheckerInputKind::Mangled},
        {R"({"number": "7", "numbers": [[0, 14, 0, 33)", CheckerInputKind::Mangled},
        // Sound JSON of another kind, and plain words, are not a layout fault.
        {R"({"url": "https://example.org"})", CheckerInputKind::Unknown},
        {"Dupont", CheckerInputKind::Unknown},
        {"12b", CheckerInputKind::Unknown},
    };
    // A payload may follow digits but not letters; text shaped like a payload but broken is
    // Mangled, while other valid JSON or plain words are Unknown.
    for (const Case& c : cases) EXPECT_EQ(classifyCheckerInput(c.text).kind, c.kind) << c.text;
    EXPECT_EQ(classifyCheckerInput(" 0042").number, 42);
    EXPECT_EQ(classifyCheckerInput(payload).payload.grid, kCard7);
}

// A grid that is different or empty gives GridDiffers, a payload without a grid gives NumberOnly,
// and a count of 2 against the stored card's 3 rows gives RowsDiffer.
TEST(CardPayload, MatchesAgainstTheStoredGrid) {
    Grid altered = kCard7;
    altered[1][0] = 6;
    EXPECT_EQ(matchPayload(*readCardPayload(qrPayloadFull(7, kCard7)), kCard7), PayloadMatch::Matches);
    EXPECT_EQ(matchPayload(*readCardPayload(qrPayloadFull(7, altered)), kCard7), PayloadMatch::GridDiffers);
    EXPECT_EQ(matchPayload(*readCardPayload(qrPayloadFull(7, {})), kCard7), PayloadMatch::GridDiffers);
    EXPECT_EQ(matchPayload(*readCardPayload(qrPayloadShort(7, kCard7)), kCard7), PayloadMatch::NumberOnly);
    EXPECT_EQ(matchPayload(*readCardPayload(R"({"number": "7", "count": 2})"), kCard7), PayloadMatch::RowsDiffer);
    EXPECT_EQ(matchPayload(*readCardPayload(qrPayloadFallback(7)), kCard7), PayloadMatch::NumberOnly);
}
