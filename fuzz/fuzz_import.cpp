// Arbitrary bytes as an exchange file, read by the reader of each kind. A read either
// throws ExchangeFileError or hands back records that
//   - are no more than the array's elements, in increasing places, one per id;
//   - pass the checks of their kind (grid, drawn numbers, ids that can be box keys,
//     prices of 0 or more, no stored QR picture);
//   - write out and read back as themselves (a draw with a new id).
// Anything else -- another exception, a crash, a sanitizer report -- is a finding.
#include "core/box_key.h"
#include "core/card_grid.h"
#include "core/exchange_file.h"
#include "core/price_text.h"

#include <cstdlib>
#include <set>
#include <type_traits>

using namespace numora;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

void checkRecord(const LottoCard& card) {
    check(cardGridProblem(card.numbersList).empty());
    check(!card.id.empty() && isValidTextKey(card.id));
    check(!card.price || acceptPrice(*card.price) == card.price);
    check(!card.qrcodeImage);
}

void checkRecord(const Game& game) {
    std::set<int64_t> seen;
    for (int64_t n : game.drawnNumbersList) check(n >= 1 && n <= 90 && seen.insert(n).second);
}

void checkRecord(const Prize& prize) {
    check(!prize.id.empty() && isValidTextKey(prize.id));
    check(acceptPrice(prize.purchasePrice) == prize.purchasePrice);
}

template <class Record>
void readAs(std::string_view text) {
    ExchangeRead<Record> read;
    try {
        read = readExchange<Record>(text);
    } catch (const ExchangeFileError&) {
        return; // TooManyElementsError included
    }
    check(read.records.size() <= read.elements && read.elements <= kMaxExchangeElements);
    std::set<std::string> ids; // cards and prizes: one record per id, the file's last
    size_t previous = 0;
    for (size_t i = 0; i < read.records.size(); ++i) {
        const auto& [place, record] = read.records[i];
        check(place < read.elements && (i == 0 || place > previous));
        previous = place;
        checkRecord(record);
        if constexpr (!std::is_same_v<Record, Game>) check(ids.insert(record.id).second);
        const auto again = readExchange<Record>(exchangeArray({exchangeElement(record)}));
        check(again.elements == 1 && again.records.size() == 1);
        auto json = again.records[0].second.toJson();
        auto expected = record.toJson();
        if constexpr (std::is_same_v<Record, Game>) json["id"] = record.id;
        if constexpr (std::is_same_v<Record, LottoCard>) expected["qrcodeImage"] = nullptr; // never exported
        check(json == expected);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    readAs<LottoCard>(text);
    readAs<Game>(text);
    readAs<Prize>(text);
    return 0;
}
