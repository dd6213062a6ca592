#include "core/winning_rule.h"

#include "core/card_grid.h"
#include "core/game.h"

namespace numora {

int countCompleteRows(const Grid& grid, const DrawnSet& drawn) {
    int complete = 0;
    for (const auto& row : grid) {
        bool any = false;
        bool all = true;
        for (int64_t n : row) {
            if (n == 0) continue;
            any = true;
            if (!drawn.contains(n)) {
                all = false;
                break;
            }
        }
        if (any && all) ++complete;
    }
    return complete;
}

std::optional<int> rowsToWin(std::string_view gameType) {
    if (gameType == kGameTypeQuine) return 1;
    if (gameType == kGameTypeDoubleQuine) return 2;
    if (gameType == kGameTypeFullCard) return kGridRows;
    return std::nullopt;
}

bool cardWins(const Grid& grid, const DrawnSet& drawn, std::string_view gameType) {
    const std::optional<int> needed = rowsToWin(gameType);
    return needed && countCompleteRows(grid, drawn) >= *needed;
}

} // namespace numora
