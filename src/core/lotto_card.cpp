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
    LottoCard card(orDefault<int64_t>(map, "number", toInt, 0), orDefault<std::string>(map, "batch", toText, ""),
                   orDefault<std::string>(map, "date", toText, ""), orDefault<std::string>(map, "state", toText, ""),
                   orDefault<std::string>(map, "title", toText, ""), orDefault(map, "winner", toBool, false),
                   optional<std::string>(map, "buyer", toText), optional<std::string>(map, "phone", toText),
                   optional<std::string>(map, "email", toText), optional<double>(map, "price", toNumber));
    if (const Json* rows = find(map, "numbersList")) {
        if (!rows->is_array()) fail("numbersList", "a list of lists of integers");
        for (const auto& row : *rows) card.numbersList.push_back(toIntList(row, "numbersList"));
    }
    card.flatNumbersList = orDefault<std::vector<int64_t>>(map, "flatNumbersList", toIntList, {});
    if (const Json* id = find(map, "id")) card.id = toText(*id, "id");
    card.qrcodeImage = optional<std::string>(map, "qrcodeImage", toText);
    card.notes = optional<std::string>(map, "notes", toText);
    return card;
}

} // namespace numora
