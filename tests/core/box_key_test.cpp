/*
 * Checks the order in which box keys sort. The tests expect BoxKeyLess to put every integer key
 * before any text key, to compare integers by value and to compare texts by their UTF-16 code
 * units. compareUtf16 takes UTF-8 input and is expected to compare it the same way.
 */
#include "core/box_key.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace numora;

TEST(BoxKey, IntegersComeFirstThenTextsInUtf16Order) {
    // U+FF5E sorts after U+1F600 in UTF-16 (whose first unit is a surrogate,
    // 0xD83D) although its UTF-8 bytes sort before.
    std::vector<BoxKey> keys{std::string("\xEF\xBD\x9E"), std::string("b"), uint32_t{10}, std::string("\xF0\x9F\x98\x80"),
                             std::string("a"), uint32_t{2}, std::string("ab"), std::string("\xC3\xA9")};
    // Integer 2 must come before 10, so integers compare by value and not as text; "a" before "ab"
    // shows that a prefix sorts first.
    std::sort(keys.begin(), keys.end(), BoxKeyLess{});
    const std::vector<BoxKey> expected{uint32_t{2}, uint32_t{10}, std::string("a"), std::string("ab"),
                                       std::string("b"), std::string("\xC3\xA9"), std::string("\xF0\x9F\x98\x80"),
                                       std::string("\xEF\xBD\x9E")};
    EXPECT_EQ(keys, expected);
}

TEST(BoxKey, Utf16ComparisonWithinSupplementaryCharacters) {
    EXPECT_LT(compareUtf16("\xF0\x9F\x98\x80", "\xF0\x9F\x98\x81"), 0);
    // Both strings share the same supplementary character, so the longer one must sort after the
    // shorter.
    EXPECT_GT(compareUtf16("\xF0\x9F\x98\x80x", "\xF0\x9F\x98\x80"), 0);
    EXPECT_EQ(compareUtf16("same", "same"), 0);
}
