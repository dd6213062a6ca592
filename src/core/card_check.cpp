/*
 * Says whether the checker's two answers about a card differ and, if so, why, from six yes-or-no
 * facts.
 */
#include "core/card_check.h"

namespace numora {

std::optional<CheckDifference> checkDifference(const CheckFacts& facts) {
    // Checked before agreement, so a late sale shows even when both answers say no.
    if (facts.lateForBoard && facts.sold && !facts.foundWinning) return CheckDifference::SoldDuringBoard;
    if (facts.foundWinning == facts.ruleWinning) return std::nullopt;
    if (facts.foundWinning) {
        if (!facts.sold) return CheckDifference::NoLongerSold;
        return facts.typeChanged ? CheckDifference::TypeChanged : CheckDifference::NumbersChanged;
    }
    if (!facts.sold) return CheckDifference::NotSold;
    if (facts.typeChanged) return CheckDifference::TypeChanged;
    return facts.wonEarlierDraw ? CheckDifference::WonEarlierDraw : CheckDifference::SoldAfterWin;
}

} // namespace numora
