#pragma once
// Exchange files: cards, draws or prizes carried out of the program and back in.
//
// Format. A UTF-8 text holding one JSON array, written compactly: no blank or line
// break between tokens, characters outside ASCII as they are. Each element is the
// record's own JSON object (its toJson) with its keys in that order; a card's
// "qrcodeImage" is left out; a free draw (played after the programme) carries
// "free": true after its other keys, and reads back free. Whole numbers are written in decimal, decimal numbers in
// their shortest round-trip form with at least one decimal digit (0 as 0.0).
//
// Reading takes the array element by element with the kind's reader, and holds
// each record to the rules a record typed in the program meets:
//   - cards: a grid that checkCardGrid accepts, a "flatNumbersList" that is empty or
//     the grid's flat form, a "price" that the price reader accepts (finite, 0 or more);
//     a "qrcodeImage" is not taken: the picture is made again from the card itself;
//   - draws: drawn numbers from 1 to 90, none twice, at most kMaxPrizeIds prize ids;
//   - prizes: a "purchasePrice" that the price reader accepts;
//   - every text within its bound: kMaxLineChars for a one-line field,
//     kMaxLongTextChars for a card's "notes", a prize's "additionalInfo" and a draw's
//     "winner" (characters, not bytes);
//   - cards and prizes keep their "id"; only a missing one (absent or null) is given a
//     new one. An id that cannot be kept, being empty or longer than a box key, leaves
//     its element out: a new id would duplicate the record at every import and lose
//     the draws that point at it. Draws always get a new id.
// An element that fails is left out and counted, never handed back, and costs no
// exception: a file of millions of bad elements reads as fast as a good one. Of cards
// or prizes sharing one id, only the last is handed back, as it is the one a box
// would keep. Only a file that is not UTF-8 JSON holding one array, or one holding
// more than kMaxExchangeElements elements, fails as a whole. A UTF-8 byte-order mark in
// front is accepted: text editors on Windows write one when they save UTF-8, and the
// text after it is still the file.
//
// Hostile files are bounded: an element nested deeper than kMaxElementDepth, with
// more than kMaxElementValues values or an object of more than kMaxObjectKeys keys is
// left out without being built, so memory and time stay proportional to the file.
#include "core/game.h"
#include "core/lotto_card.h"
#include "core/prize.h"

#include <atomic>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace numora {

inline constexpr std::string_view kCardExchangeFile = "export_cartons_numroa.json";
inline constexpr std::string_view kDrawExchangeFile = "export_tirages_numroa.json";
inline constexpr std::string_view kPrizeExchangeFile = "export_lots_numroa.json";

// Larger files are refused before they are read: an evening's export is a few MB.
inline constexpr std::size_t kMaxExchangeFileBytes = 64 * 1024 * 1024;

// An evening holds a few thousand cards; a file of more elements than this is no
// export of the program and is refused before anything is taken from it.
inline constexpr std::size_t kMaxExchangeElements = 100000;

inline constexpr std::size_t kMaxLineChars = 1000;
inline constexpr std::size_t kMaxLongTextChars = 10000;
inline constexpr std::size_t kMaxPrizeIds = 1000;

inline constexpr std::size_t kMaxElementDepth = 8;
inline constexpr std::size_t kMaxElementValues = 10000;
inline constexpr std::size_t kMaxObjectKeys = 64;

// A file that cannot be read as an exchange file at all.
class ExchangeFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file of more than kMaxExchangeElements elements.
class TooManyElementsError : public ExchangeFileError {
public:
    using ExchangeFileError::ExchangeFileError;
};

// The read was stopped from outside before its end.
class ExchangeReadCancelled : public std::runtime_error {
public:
    ExchangeReadCancelled() : std::runtime_error("read cancelled") {}
};

// One element's compact JSON text. Throws when the record holds text that is not
// valid UTF-8.
std::string exchangeElement(const LottoCard& card);
std::string exchangeElement(const Game& game);
std::string exchangeElement(const Prize& prize);

// The file's text: the elements inside one array.
std::string exchangeArray(const std::vector<std::string>& elements);

template <class Record>
struct ExchangeRead {
    std::size_t elements = 0;                           // the array's size
    std::vector<std::pair<std::size_t, Record>> records; // the valid ones, with their place in the array
    std::size_t skipped() const { return elements - records.size(); }
};

// Throws ExchangeFileError when the text is not UTF-8, not JSON, not an array or an
// array of too many elements; ExchangeReadCancelled as soon as `cancelled` is seen set
// (it is looked at between elements).
template <class Record>
ExchangeRead<Record> readExchange(std::string_view text, const std::atomic<bool>* cancelled = nullptr);
template <>
ExchangeRead<LottoCard> readExchange<LottoCard>(std::string_view text, const std::atomic<bool>* cancelled);
template <>
ExchangeRead<Game> readExchange<Game>(std::string_view text, const std::atomic<bool>* cancelled);
template <>
ExchangeRead<Prize> readExchange<Prize>(std::string_view text, const std::atomic<bool>* cancelled);

// The record as an import takes it from one element, checked as above; nothing when the
// element breaks a rule. Throws only std::bad_alloc.
std::optional<LottoCard> importedCard(const nlohmann::ordered_json& element);
std::optional<Game> importedDraw(const nlohmann::ordered_json& element);
std::optional<Prize> importedPrize(const nlohmann::ordered_json& element);

} // namespace numora
