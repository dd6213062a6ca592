/*
 * Draws a thousand identifiers and requires each to match the lower-case version-4 form, with
 * variant digit 8 to b, and all of them to differ.
 */
#include "core/uuid.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

using namespace numora;

TEST(Uuid, IsCanonicalLowerCaseVersion4AndUnique) {
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::string id = newUuid();
        ASSERT_TRUE(std::regex_match(id, form)) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 1000u);
}
