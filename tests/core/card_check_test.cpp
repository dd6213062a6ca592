/*
 * Runs checkDifference over a table of CheckFacts, whose fields follow the order in the comment
 * above the table, and expects either no difference or exactly one CheckDifference; on failure,
 * the five flags are printed so the failing row can be found.
 */
#include "core/card_check.h"

#include <gtest/gtest.h>

using namespace numora;

TEST(CardCheck, SaysWhyTheTwoAnswersDiffer) {
    using D = CheckDifference;
    struct Case {
        CheckFacts facts;
        std::optional<D> difference;
    };
    // found, rule, sold, type changed, won an earlier draw
    const Case cases[] = {
        {{true, true, true, false, false}, std::nullopt},
        {{false, false, false, true, true}, std::nullopt},
        {{false, true, false, false, false}, D::NotSold},
        {{false, true, false, true, true}, D::NotSold},
        {{false, true, true, false, false}, D::SoldAfterWin},
        {{false, true, true, false, true}, D::WonEarlierDraw},
        {{false, true, true, true, true}, D::TypeChanged},
        {{true, false, true, true, false}, D::TypeChanged},
        {{true, false, true, false, false}, D::NumbersChanged},
        {{true, false, false, true, false}, D::NoLongerSold},
    };
    // EXPECT_EQ does not stop the loop, so every mismatched row is reported, not just the first.
    for (const Case& c : cases)
        EXPECT_EQ(checkDifference(c.facts), c.difference)
            << c.facts.foundWinning << c.facts.ruleWinning << c.facts.sold << c.facts.typeChanged << c.facts.wonEarlierDraw;
}
