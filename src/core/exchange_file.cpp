#include "core/exchange_file.h"

#include "core/box_key.h"
#include "core/card_grid.h"
#include "core/record_json.h"
#include "core/utf8.h"
#include "core/uuid.h"

#include <functional>
#include <optional>
#include <set>

namespace numora {

using Json = nlohmann::ordered_json;

namespace {

std::string compact(const Json& map) { return map.dump(-1, ' ', false, Json::error_handler_t::strict); }

// Feeds the elements of the top-level array to `visit` one at a time, each built
// alone and dropped after its visit. Only objects are built: anything else, and an
// object past the bounds, arrives as nullptr.
class ElementReader final : public nlohmann::json_sax<Json> {
public:
    using Visit = std::function<void(std::size_t index, const Json* element)>;
    explicit ElementReader(Visit visit) : visit_(std::move(visit)) {}

    std::size_t count() const { return count_; }
    const std::string& failure() const { return failure_; }

    bool null() override { return value(Json(nullptr)); }
    bool boolean(bool v) override { return value(Json(v)); }
    bool number_integer(number_integer_t v) override { return value(Json(v)); }
    bool number_unsigned(number_unsigned_t v) override { return value(Json(v)); }
    bool number_float(number_float_t v, const string_t&) override { return value(Json(v)); }
    bool string(string_t& v) override { return value(Json(std::move(v))); }
    bool binary(binary_t&) override { return notAnArray(); }

    bool start_object(std::size_t) override { return open(Json::object()); }
    bool start_array(std::size_t) override {
        if (depth_ == 0 && !started_) {
            started_ = true;
            depth_ = 1;
            return true;
        }
        return open(Json::array());
    }
    bool key(string_t& k) override {
        if (!dropping_) {
            if (stack_.back()->size() >= kMaxObjectKeys) drop();
            else key_ = std::move(k);
        }
        return true;
    }
    bool end_object() override { return close(); }
    bool end_array() override {
        if (depth_ == 1) {
            depth_ = 0;
            return true;
        }
        return close();
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
        failure_ = "Le fichier n'est pas un JSON valide : " + std::string(error.what());
        return false;
    }

private:
    bool notAnArray() {
        failure_ = "Le fichier ne contient pas une liste";
        return false;
    }

    bool value(Json&& v) {
        if (depth_ == 0) return notAnArray();
        if (depth_ == 1) {
            visit_(count_++, nullptr);
            return true;
        }
        if (!dropping_) insert(std::move(v));
        return true;
    }

    bool open(Json&& container) {
        if (depth_ == 0) return notAnArray();
        if (depth_ == 1) {
            element_ = std::move(container);
            stack_.assign(1, &element_);
            dropping_ = false;
            values_ = 0;
            if (!element_.is_object()) drop();
        } else if (!dropping_) {
            if (depth_ > kMaxElementDepth) drop();
            else if (Json* inside = insert(std::move(container))) stack_.push_back(inside);
        }
        ++depth_;
        return true;
    }

    bool close() {
        --depth_;
        if (!dropping_) stack_.pop_back();
        if (depth_ == 1) {
            visit_(count_++, dropping_ ? nullptr : &element_);
            element_ = Json();
            stack_.clear();
        }
        return true;
    }

    Json* insert(Json&& v) {
        if (++values_ > kMaxElementValues) {
            drop();
            return nullptr;
        }
        Json& parent = *stack_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(v));
            return &parent.back();
        }
        Json& slot = parent[key_];
        slot = std::move(v);
        return &slot;
    }

    void drop() {
        dropping_ = true;
        element_ = Json();
        stack_.clear();
    }

    Visit visit_;
    std::size_t count_ = 0;
    std::size_t depth_ = 0; // containers open, the top-level array included
    bool started_ = false;
    Json element_;
    std::vector<Json*> stack_; // open containers of the element being built
    std::string key_;
    bool dropping_ = false;
    std::size_t values_ = 0;
    std::string failure_;
};

template <class Record, class Import>
ExchangeRead<Record> readElements(std::string_view text, Import import) {
    // The parser itself skips one byte-order mark in front, and refuses a second.
    if (!isValidUtf8(text)) throw ExchangeFileError("Le fichier n'est pas un texte UTF-8 valide");
    ExchangeRead<Record> read;
    ElementReader reader([&](std::size_t index, const Json* element) {
        if (!element) return; // left out without the cost of a throw
        try {
            read.records.emplace_back(index, import(*element));
        } catch (const std::exception&) {
            // Left out; counted by the difference with the array's size.
        }
    });
    const bool complete = Json::sax_parse(text.begin(), text.end(), &reader, Json::input_format_t::json,
                                          /*strict=*/true, /*ignore_comments=*/false);
    if (!complete) throw ExchangeFileError(reader.failure().empty() ? "Le fichier n'est pas un JSON valide" : reader.failure());
    read.elements = reader.count();
    return read;
}

void keepOrRenewId(std::string& id) {
    if (id.empty() || !isValidTextKey(id)) id = newUuid();
}

} // namespace

std::string exchangeElement(const LottoCard& card) {
    Json map = card.toJson();
    map.erase("qrcodeImage");
    return compact(map);
}

std::string exchangeElement(const Game& game) { return compact(game.toJson()); }

std::string exchangeElement(const Prize& prize) { return compact(prize.toJson()); }

std::string exchangeArray(const std::vector<std::string>& elements) {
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

LottoCard importedCard(const Json& element) {
    LottoCard card = LottoCard::fromJson(element);
    checkCardGrid(card.numbersList);
    if (card.flatNumbersList && !card.flatNumbersList->empty() &&
        *card.flatNumbersList != flattenNumbersList(card.numbersList))
        throw std::runtime_error("flatNumbersList is not the grid's flat form");
    keepOrRenewId(card.id);
    return card;
}

Game importedDraw(const Json& element) {
    Game game = Game::fromJson(element);
    std::set<int64_t> seen;
    for (int64_t number : game.drawnNumbersList)
        if (number < 1 || number > 90 || !seen.insert(number).second)
            throw std::runtime_error("drawnNumbersList holds " + std::to_string(number) + " out of 1-90 or twice");
    return game;
}

Prize importedPrize(const Json& element) {
    Prize prize = Prize::fromJson(element);
    keepOrRenewId(prize.id);
    return prize;
}

template <>
ExchangeRead<LottoCard> readExchange<LottoCard>(std::string_view text) {
    return readElements<LottoCard>(text, importedCard);
}

template <>
ExchangeRead<Game> readExchange<Game>(std::string_view text) {
    return readElements<Game>(text, importedDraw);
}

template <>
ExchangeRead<Prize> readExchange<Prize>(std::string_view text) {
    return readElements<Prize>(text, importedPrize);
}

} // namespace numora
