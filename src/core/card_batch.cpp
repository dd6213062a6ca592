#include "core/card_batch.h"

#include "core/card_state.h"

namespace numora {

CardBatchMaker::CardBatchMaker(const std::vector<LottoCard>& existing, std::string batch, std::string title,
                               DrawFn draw)
    : count_(existing.size()), batch_(std::move(batch)), title_(std::move(title)),
      draw_(draw ? std::move(draw) : makeDefaultDraw()) {
    for (const auto& card : existing) {
        usedNumbers_.insert(card.number);
        grids_.insert(card.numbersList);
    }
}

LottoCard CardBatchMaker::next() {
    const int64_t number = nextFreeCardNumber(usedNumbers_, count_);
    LottoCard card(number, batch_, "", std::string(kCardStateNew), title_, false, std::string());
    card.numbersList = generateUniqueCardNumbers(grids_, draw_);
    card.flatNumbersList = flattenNumbersList(card.numbersList);
    usedNumbers_.insert(number);
    ++count_;
    return card;
}

} // namespace numora
