/*
 * Turns a lotto card into and out of the ordered JSON object its box keeps, and builds new cards
 * with a fresh identifier. toJson writes every stored field, with null for an absent optional.
 * fromJson reads the same keys through the record_json helpers, with defaults for the plain
 * fields. It builds the card through the constructor, then sets the identifier and the fields the
 * constructor does not take. The payment, sale, cancellation and draw fields and the cached image
 * bytes are neither written nor read here.
 */
#include "core/lotto_card.h"

#include "core/record_json.h"
#include "core/uuid.h"

namespace numora {

using namespace record_json;

LottoCard::LottoCard(int64_t number, std::string batch, std::string date, std::string state, std::string title,
                     bool winner, std::optional<std::string> buyer, std::optional<std::string> phone,
                     std::optional<std::string> email, std::optional<double> price)
    : id(newUuid()), number(number), batch(std::move(batch)), date(std::move(date)), state(std::move(state)),
      title(std::move(title)), buyer(std::move(buyer)), phone(std::move(phone)), email(std::move(email)),
      winner(winner), price(price) {}

namespace {

// An absent optional becomes JSON null rather than a missing key, so toJson always writes every
// one of its keys.
template <class T>
Json orNull(const std::optional<T>& value) {
    return value ? Json(*value) : Json(nullptr);
}

} // namespace

nlohmann::ordered_json LottoCard::toJson() const {
    Json rows = Json::array();
    for (const auto& row : numbersList) rows.push_back(row);
    Json map = Json::object();
    map["id"] = id;
    map["number"] = number;
    map["numbersList"] = std::move(rows);
    map["batch"] = batch;
    map["date"] = date;
    map["state"] = state;
    map["title"] = title;
    map["buyer"] = orNull(buyer);
    map["phone"] = orNull(phone);
    map["email"] = orNull(email);
    map["winner"] = winner;
    map["flatNumbersList"] = orNull(flatNumbersList);
    map["qrcodeImage"] = orNull(qrcodeImage);
    map["notes"] = orNull(notes);
    map["price"] = orNull(price);
    return map;
}

LottoCard LottoCard::fromJson(const nlohmann::ordered_json& json) {
    const Json& map = requireObject(json, "card");
    // Values are read in the order of the keys, so the first wrong one is the one reported.
    auto id = optional<std::string>(map, "id", toText);
    auto number = orDefault<int64_t>(map, "number", toInt, 0);
    Grid rows;
    // A missing numbersList leaves the grid empty. A value that is not a list fails under that
    // key, and each row is read by toIntList under the same key name.
    if (const Json* list = find(map, "numbersList")) {
        if (!list->is_array()) fail("numbersList", "a list of lists of integers");
        for (const auto& row : *list) rows.push_back(toIntList(row, "numbersList"));
    }
    auto batch = orDefault<std::string>(map, "batch", toText, "");
    auto date = orDefault<std::string>(map, "date", toText, "");
    auto state = orDefault<std::string>(map, "state", toText, "");
    auto title = orDefault<std::string>(map, "title", toText, "");
    auto buyer = optional<std::string>(map, "buyer", toText);
    auto phone = optional<std::string>(map, "phone", toText);
    auto email = optional<std::string>(map, "email", toText);
    auto winner = orDefault(map, "winner", toBool, false);
    // flat is a plain vector, so after reading, the card's flatNumbersList is always set and never
    // absent.
    auto flat = orDefault<std::vector<int64_t>>(map, "flatNumbersList", toIntList, {});
    auto qrcodeImage = optional<std::string>(map, "qrcodeImage", toText);
    auto notes = optional<std::string>(map, "notes", toText);
    auto price = optional<double>(map, "price", toNumber);

    // The constructor makes a fresh UUID; the stored one replaces it when present, so equality and
    // hashing follow the record's identifier.
    LottoCard card(number, std::move(batch), std::move(date), std::move(state), std::move(title), winner,
                   std::move(buyer), std::move(phone), std::move(email), price);
    if (id) card.id = std::move(*id); // otherwise the new one made above
    card.numbersList = std::move(rows);
    card.flatNumbersList = std::move(flat);
    card.qrcodeImage = std::move(qrcodeImage);
    card.notes = std::move(notes);
    return card;
}

} // namespace numora
