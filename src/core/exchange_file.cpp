/*
 * Writes and reads the JSON exchange files of cards, draws and prizes. Writing turns each record
 * into compact JSON, and exchangeArray joins those texts into one top-level array. Reading streams
 * the file through ElementReader, which builds one element at a time within caps on element count,
 * depth, keys and values. Each built object is checked against its FieldRule table, converted by
 * the record's fromJson and checked further; an element that fails is left out without failing the
 * read. Kept records carry their element's index, and for cards and prizes only the last record
 * sharing an id survives.
 */
#include "core/exchange_file.h"

#include "core/box_key.h"
#include "core/card_grid.h"
#include "core/price_text.h"
#include "core/record_json.h"
#include "core/utf8.h"

#include <array>
#include <functional>
#include <limits>
#include <optional>
#include <type_traits>
#include <unordered_map>

namespace numora {

using Json = nlohmann::ordered_json;

namespace {

// An indent of -1 writes no whitespace, and the strict handler makes dump throw on text that is
// not valid UTF-8 instead of replacing it.
std::string compact(const Json& map) { return map.dump(-1, ' ', false, Json::error_handler_t::strict); }

// Feeds the elements of the top-level array to `visit` one at a time, each built
// alone and dropped after its visit. Only objects are built: anything else, and an
// object past the bounds, arrives as nullptr.
class ElementReader final : public nlohmann::json_sax<Json> {
public:
    using Visit = std::function<void(std::size_t index, const Json* element)>;
    // With cancelled null, the read cannot be cancelled.
    ElementReader(Visit visit, const std::atomic<bool>* cancelled) : visit_(std::move(visit)), cancelled_(cancelled) {}

    std::size_t count() const { return count_; }
    const std::string& failure() const { return failure_; }
    bool tooMany() const { return tooMany_; }
    bool wasCancelled() const { return wasCancelled_; }

    // Every scalar goes through value(): at the array's own level it becomes a skipped element,
    // and deeper down it is stored in the element being built.
    bool null() override { return value(Json(nullptr)); }
    bool boolean(bool v) override { return value(Json(v)); }
    bool number_integer(number_integer_t v) override { return value(Json(v)); }
    bool number_unsigned(number_unsigned_t v) override { return value(Json(v)); }
    bool number_float(number_float_t v, const string_t&) override { return value(Json(v)); }
    bool string(string_t& v) override { return value(Json(std::move(v))); }
    bool binary(binary_t&) override { return notAnArray(); }

    bool start_object(std::size_t) override { return open(Json::object()); }
    bool start_array(std::size_t) override {
        // Only the first array opened at depth 0 is the list and is never built; started_ makes
        // any later top-level array count as "not a list".
        if (depth_ == 0 && !started_) {
            started_ = true;
            depth_ = 1;
            return true;
        }
        return open(Json::array());
    }
    bool key(string_t& k) override {
        if (!dropping_) {
            // While dropping, keys are ignored. An object that already holds kMaxObjectKeys
            // entries drops the whole element on its next key.
            if (stack_.back()->size() >= kMaxObjectKeys) drop();
            else key_ = std::move(k);
        }
        return true;
    }
    bool end_object() override { return close(); }
    bool end_array() override {
        // Closing the top-level array brings depth back to 0 without visiting anything.
        if (depth_ == 1) {
            depth_ = 0;
            return true;
        }
        return close();
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
        failure_ = "Le fichier n'est pas un JSON valide : " + std::string(error.what());
        // Returning false stops the parse, so sax_parse reports failure and this message is the
        // one shown.
        return false;
    }

private:
    bool notAnArray() {
        failure_ = "Le fichier ne contient pas une liste";
        return false;
    }

    // Before each element of the array: the read stops here when cancelled, and past
    // the cap, without building what follows.
    bool mayStartElement() {
        // The flag is checked once per element, so a cancel takes effect at the next element
        // boundary, never in the middle of one.
        if (cancelled_ && cancelled_->load(std::memory_order_relaxed)) {
            wasCancelled_ = true;
            return false;
        }
        // count_ includes skipped elements, so the cap bounds the array's length, not the number
        // of records kept.
        if (count_ >= kMaxExchangeElements) {
            tooMany_ = true;
            failure_ = "Le fichier contient plus de " + std::to_string(kMaxExchangeElements) + " éléments";
            return false;
        }
        return true;
    }

    bool value(Json&& v) {
        // A scalar at depth 0 means the whole file is a bare value such as 42.
        if (depth_ == 0) return notAnArray();
        if (depth_ == 1) {
            if (!mayStartElement()) return false;
            // A scalar element is never built: its visit gets nullptr, but its index is still used
            // up.
            visit_(count_++, nullptr);
            return true;
        }
        // While dropping, values are still walked so the depth stays right, but they are stored
        // nowhere.
        if (!dropping_) insert(std::move(v));
        return true;
    }

    bool open(Json&& container) {
        if (depth_ == 0) return notAnArray();
        if (depth_ == 1) {
            if (!mayStartElement()) return false;
            // A new element starts here: stack_ points at it, and values_ is reset so the value
            // cap applies per element.
            element_ = std::move(container);
            stack_.assign(1, &element_);
            dropping_ = false;
            values_ = 0;
            // A nested array as an element is dropped at once but still walked to its end.
            if (!element_.is_object()) drop();
        } else if (!dropping_) {
            // A container opened at depth d is the element's d-th level, so the element can have
            // at most kMaxElementDepth levels of containers, itself included.
            if (depth_ > kMaxElementDepth) drop();
            else if (Json* inside = insert(std::move(container))) stack_.push_back(inside);
        }
        ++depth_;
        return true;
    }

    bool close() {
        // After the decrement, a depth of 1 means the element itself has just closed.
        --depth_;
        // A drop has already cleared stack_, so there is nothing to pop.
        if (!dropping_) stack_.pop_back();
        if (depth_ == 1) {
            visit_(count_++, dropping_ ? nullptr : &element_);
            // Releasing the element keeps only one element in memory at a time.
            element_ = Json();
            stack_.clear();
        }
        return true;
    }

    Json* insert(Json&& v) {
        // Every scalar and nested container inserted counts toward the cap; the element's own
        // object does not.
        if (++values_ > kMaxElementValues) {
            drop();
            return nullptr;
        }
        Json& parent = *stack_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(v));
            return &parent.back();
        }
        // In an object, the last key seen names the slot, so a repeated key overwrites its earlier
        // value and only the last one survives.
        Json& slot = parent[key_];
        slot = std::move(v);
        return &slot;
    }

    void drop() {
        dropping_ = true;
        // dropping_ stays set until the next element opens, and that reset happens in open.
        element_ = Json();
        stack_.clear();
    }

    Visit visit_;
    const std::atomic<bool>* cancelled_;
    bool wasCancelled_ = false;
    bool tooMany_ = false;
    std::size_t count_ = 0;
    std::size_t depth_ = 0; // containers open, the top-level array included
    bool started_ = false;
    Json element_;
    std::vector<Json*> stack_; // open containers of the element being built
    // The key that names the next value stored in the current object.
    std::string key_;
    bool dropping_ = false;
    // Values inserted so far into the current element.
    std::size_t values_ = 0;
    std::string failure_;
};

// The shapes a record reader accepts, checked before it runs so that a bad element
// costs a few comparisons instead of a thrown exception. Absent and null are the same.
enum class Shape { integer, number, boolean, line, longText, anyText, intList, textList, grid };

struct FieldRule {
    std::string_view key;
    Shape shape;
    bool required = false;
};

constexpr std::array<FieldRule, 15> kCardFields{{
    {"id", Shape::line}, // its own rule below
    {"number", Shape::integer},
    {"numbersList", Shape::grid},
    {"batch", Shape::line},
    {"date", Shape::line},
    {"state", Shape::line},
    {"title", Shape::line},
    {"buyer", Shape::line},
    {"phone", Shape::line},
    {"email", Shape::line},
    {"winner", Shape::boolean},
    {"flatNumbersList", Shape::intList},
    {"qrcodeImage", Shape::anyText}, // not taken
    {"notes", Shape::longText},
    {"price", Shape::number},
}};

// Draws have no id field, so no id check runs for them; 10 of the 13 fields are required.
constexpr std::array<FieldRule, 13> kDrawFields{{
    {"number", Shape::integer, true},
    {"title", Shape::line, true},
    {"type", Shape::line, true},
    {"prize", Shape::line, true},
    {"started", Shape::boolean, true},
    {"done", Shape::boolean, true},
    {"state", Shape::line, true},
    {"drawnNumbersList", Shape::intList},
    {"typeManual", Shape::line, true},
    {"resetGame", Shape::boolean, true},
    {"winner", Shape::longText, true},
    {"prizeIds", Shape::textList},
    {"free", Shape::boolean},
}};

// A prize needs a name, a provider and a purchase price.
constexpr std::array<FieldRule, 7> kPrizeFields{{
    {"id", Shape::line},
    {"name", Shape::line, true},
    {"provider", Shape::line, true},
    {"purchasePrice", Shape::number, true},
    {"additionalInfo", Shape::longText},
    {"status", Shape::line},
    {"number", Shape::integer},
}};

// Characters of a text already known to be UTF-8: every byte but continuation bytes.
std::size_t charCount(const std::string& text) {
    std::size_t count = 0;
    // "café" is five bytes, but its é is two bytes with one continuation byte, so it counts as
    // four characters.
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

bool textWithin(const Json& value, std::size_t maxChars) {
    // Bytes bound characters from above, so most texts need no count.
    if (!value.is_string()) return false;
    const auto& text = value.get_ref<const std::string&>();
    // A byte size within the bound already proves the character count, so only longer texts are
    // counted.
    return text.size() <= maxChars || charCount(text) <= maxChars;
}

// As record_json::toInt takes it: no float, nothing beyond the signed 64-bit range.
bool isInteger(const Json& value) {
    if (value.is_number_unsigned())
        return value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    return value.is_number_integer();
}

bool isIntegerList(const Json& value) {
    if (!value.is_array()) return false;
    for (const auto& item : value)
        if (!isInteger(item)) return false;
    return true;
}

bool hasShape(const Json& value, Shape shape) {
    switch (shape) {
    case Shape::integer: return isInteger(value);
    // Integers and floats are both accepted here.
    case Shape::number: return value.is_number();
    case Shape::boolean: return value.is_boolean();
    case Shape::line: return textWithin(value, kMaxLineChars);
    case Shape::longText: return textWithin(value, kMaxLongTextChars);
    case Shape::anyText: return value.is_string();
    case Shape::intList: return isIntegerList(value);
    case Shape::textList:
        // A text list is capped at kMaxPrizeIds items, each within a line's length.
        if (!value.is_array() || value.size() > kMaxPrizeIds) return false;
        for (const auto& item : value)
            if (!textWithin(item, kMaxLineChars)) return false;
        return true;
    case Shape::grid:
        // A grid needs exactly kGridRows rows of exactly kGridColumns integers each.
        if (!value.is_array() || value.size() != static_cast<std::size_t>(kGridRows)) return false;
        for (const auto& row : value)
            if (row.size() != static_cast<std::size_t>(kGridColumns) || !isIntegerList(row)) return false;
        return true;
    }
    // Reached only for a value outside the enum.
    return false;
}

template <std::size_t N>
bool fitsFields(const Json& element, const std::array<FieldRule, N>& rules) {
    // The table drives the check, so keys missing from the table are neither checked nor refused
    // here.
    for (const FieldRule& rule : rules) {
        const Json* value = record_json::find(element, rule.key);
        if (!value) {
            if (rule.required) return false;
        } else if (!hasShape(*value, rule.shape)) {
            return false;
        }
    }
    return true;
}

// Only a missing id is made anew, by the reader; one that is there must be a key.
bool idKeepable(const Json& element) {
    const Json* id = record_json::find(element, "id");
    if (!id) return true;
    // The id must already be a string here, so this check must run after fitsFields; otherwise
    // get_ref throws.
    const auto& text = id->get_ref<const std::string&>();
    // An id that is present but empty is refused rather than made anew.
    return !text.empty() && isValidTextKey(text);
}

template <class Record>
constexpr bool kKeepsFileIds = !std::is_same_v<Record, Game>;

template <class Record, class Import>
ExchangeRead<Record> readElements(std::string_view text, const std::atomic<bool>* cancelled, Import import) {
    // The parser itself skips one byte-order mark in front, and refuses a second.
    if (!isValidUtf8(text)) throw ExchangeFileError("Le fichier n'est pas un texte UTF-8 valide");
    ExchangeRead<Record> read;
    ElementReader reader(
        [&](std::size_t index, const Json* element) {
            // Elements the import refuses are left out as well.
            if (!element) return; // left out, counted by the difference with the array's size
            // The index is the element's position in the whole array, skipped elements included.
            if (std::optional<Record> record = import(*element)) read.records.emplace_back(index, std::move(*record));
        },
        cancelled);
    // Strict parsing fails on anything after the array, and comments count as errors.
    const bool complete = Json::sax_parse(text.begin(), text.end(), &reader, Json::input_format_t::json,
                                          /*strict=*/true, /*ignore_comments=*/false);
    // Cancelling and the cap both stop the parse, so they are checked before the general failure
    // to keep their own error types.
    if (reader.wasCancelled()) throw ExchangeReadCancelled();
    if (reader.tooMany()) throw TooManyElementsError(reader.failure());
    if (!complete) throw ExchangeFileError(reader.failure().empty() ? "Le fichier n'est pas un JSON valide" : reader.failure());
    // This counts every array element, built or not, so subtracting records.size() gives how many
    // were left out.
    read.elements = reader.count();
    if constexpr (kKeepsFileIds<Record>) {
        // Of records sharing an id the box keeps the last; the earlier ones would only
        // be written to be replaced, and counted as imported when they are not.
        std::unordered_map<std::string_view, std::size_t> last;
        last.reserve(read.records.size());
        // Each id maps to the last index that holds it: ids a, b, a give a→2 and b→1, so indices 1
        // and 2 are kept.
        for (std::size_t i = 0; i < read.records.size(); ++i) last[read.records[i].second.id] = i;
        // Equal sizes mean no id repeats, and the records stay as they are.
        if (last.size() != read.records.size()) {
            // Decided in full before any record moves: the map views their ids.
            std::vector<bool> keep(read.records.size(), false);
            for (const auto& [id, i] : last) keep[i] = true;
            last.clear();
            std::vector<std::pair<std::size_t, Record>> kept;
            kept.reserve(read.records.size());
            for (std::size_t i = 0; i < read.records.size(); ++i)
                if (keep[i]) kept.push_back(std::move(read.records[i]));
            read.records = std::move(kept);
        }
    }
    return read;
}

} // namespace

std::string exchangeElement(const LottoCard& card) {
    Json map = card.toJson();
    // The QR image is never exported, and on import it is discarded as well.
    map.erase("qrcodeImage");
    return compact(map);
}

std::string exchangeElement(const Game& game) { return compact(game.toJson()); }

std::string exchangeElement(const Prize& prize) { return compact(prize.toJson()); }

std::string exchangeArray(const std::vector<std::string>& elements) {
    // Two brackets plus each element and a comma; this is one byte more than needed, so the text
    // never reallocates.
    std::size_t size = 2;
    for (const auto& element : elements) size += element.size() + 1;
    std::string text;
    text.reserve(size);
    text += '[';
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (i) text += ',';
        text += elements[i];
    }
    text += ']';
    return text;
}

std::optional<LottoCard> importedCard(const Json& element) {
    // Shapes and the id are checked before fromJson, so fromJson only meets fields that fit.
    if (!element.is_object() || !fitsFields(element, kCardFields) || !idKeepable(element)) return std::nullopt;
    try {
        LottoCard card = LottoCard::fromJson(element);
        card.qrcodeImage.reset();
        // A non-empty text from cardGridProblem refuses the card.
        if (!cardGridProblem(card.numbersList).empty()) return std::nullopt;
        // A flat list that is present and non-empty must equal the flattened grid; an absent or
        // empty one is accepted.
        if (card.flatNumbersList && !card.flatNumbersList->empty() &&
            *card.flatNumbersList != flattenNumbersList(card.numbersList))
            return std::nullopt;
        if (card.price) {
            // The price is replaced by what acceptPrice returns, and a refused price refuses the
            // card.
            card.price = acceptPrice(*card.price);
            if (!card.price) return std::nullopt;
        }
        return card;
    } catch (const RecordJsonError&) {
        return std::nullopt; // not expected once the shapes fit; kept as a safety net
    }
}

std::optional<Game> importedDraw(const Json& element) {
    if (!element.is_object() || !fitsFields(element, kDrawFields)) return std::nullopt;
    try {
        Game game = Game::fromJson(element);
        // Index 0 is unused so that numbers 1 to 90 index the array directly; [5, 90, 5] is
        // refused at the second 5.
        std::array<bool, 91> seen{};
        for (int64_t number : game.drawnNumbersList) {
            if (number < 1 || number > 90 || seen[static_cast<std::size_t>(number)]) return std::nullopt;
            seen[static_cast<std::size_t>(number)] = true;
        }
        return game;
    } catch (const RecordJsonError&) {
        return std::nullopt;
    }
}

std::optional<Prize> importedPrize(const Json& element) {
    if (!element.is_object() || !fitsFields(element, kPrizeFields) || !idKeepable(element)) return std::nullopt;
    // A status must name a known prize status, while an absent one passes.
    if (const Json* status = record_json::find(element, "status");
        status && !prizeStatusFromText(status->get_ref<const std::string&>()))
        return std::nullopt;
    try {
        Prize prize = Prize::fromJson(element);
        // purchasePrice is required, so it is always read, and the accepted value replaces it.
        const std::optional<double> price = acceptPrice(prize.purchasePrice);
        if (!price) return std::nullopt;
        prize.purchasePrice = *price;
        return prize;
    } catch (const RecordJsonError&) {
        return std::nullopt;
    }
}

// Each specialization binds a record type to its own import function.
template <>
ExchangeRead<LottoCard> readExchange<LottoCard>(std::string_view text, const std::atomic<bool>* cancelled) {
    return readElements<LottoCard>(text, cancelled, importedCard);
}

template <>
ExchangeRead<Game> readExchange<Game>(std::string_view text, const std::atomic<bool>* cancelled) {
    return readElements<Game>(text, cancelled, importedDraw);
}

template <>
ExchangeRead<Prize> readExchange<Prize>(std::string_view text, const std::atomic<bool>* cancelled) {
    return readElements<Prize>(text, cancelled, importedPrize);
}

} // namespace numora
