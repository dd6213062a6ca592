/*
 * Gives each prize status a stored name, a French label and a JSON text, and converts a Prize to
 * and from a JSON object. prizeStatusFromText compares the text against prizeStatusText for each
 * entry of kPrizeStatuses, so the two stay inverse. fromJson builds through the constructor, so a
 * missing id gets a new UUID and a missing status becomes draft.
 */
#include "core/prize.h"

#include "core/record_json.h"
#include "core/uuid.h"

namespace numora {

using namespace record_json;

std::string_view prizeStatusName(PrizeStatus status) {
    switch (status) {
    case PrizeStatus::pending: return "pending";
    case PrizeStatus::validated: return "validated";
    // Draft breaks out to the shared return after the switch, so a value outside the enum also
    // reads as "draft".
    case PrizeStatus::draft: break;
    }
    return "draft";
}

std::string prizeStatusLabel(PrizeStatus status) {
    switch (status) {
    case PrizeStatus::pending: return "En attente";
    case PrizeStatus::validated: return "Validé";
    // As in prizeStatusName, draft and any unlisted value fall through to "Brouillon".
    case PrizeStatus::draft: break;
    }
    return "Brouillon";
}

std::string prizeStatusText(PrizeStatus status) { return "PrizeStatus." + std::string(prizeStatusName(status)); }

std::optional<PrizeStatus> prizeStatusFromText(std::string_view text) {
    for (PrizeStatus status : kPrizeStatuses)
        if (text == prizeStatusText(status)) return status;
    return std::nullopt;
}

Prize::Prize(std::optional<std::string> id, std::string name, std::string provider, double purchasePrice,
             std::string additionalInfo, std::optional<PrizeStatus> status, std::optional<int64_t> number)
    : id(id ? std::move(*id) : newUuid()), name(std::move(name)), provider(std::move(provider)),
      purchasePrice(purchasePrice), additionalInfo(std::move(additionalInfo)),
      status(status.value_or(PrizeStatus::draft)), number(number) {}

nlohmann::ordered_json Prize::toJson() const {
    Json map = Json::object();
    map["id"] = id;
    map["name"] = name;
    map["provider"] = provider;
    map["purchasePrice"] = purchasePrice;
    map["additionalInfo"] = additionalInfo;
    map["status"] = prizeStatusText(status);
    // An absent number is written as JSON null rather than left out.
    map["number"] = number ? Json(*number) : Json(nullptr);
    return map;
}

Prize Prize::fromJson(const nlohmann::ordered_json& json) {
    const Json& map = requireObject(json, "prize");
    // An absent id stays empty here so that the constructor makes a new UUID.
    auto id = optional<std::string>(map, "id", toText);
    auto name = required<std::string>(map, "name", toText);
    auto provider = required<std::string>(map, "provider", toText);
    auto purchasePrice = required<double>(map, "purchasePrice", toNumber);
    auto additionalInfo = orDefault<std::string>(map, "additionalInfo", toText, "");
    std::optional<PrizeStatus> status;
    // An absent status becomes draft, but a status text that is present and unknown is refused
    // rather than read as draft.
    if (const Json* text = find(map, "status")) {
        status = prizeStatusFromText(toText(*text, "status"));
        if (!status) fail("status", "\"PrizeStatus.draft\", \"PrizeStatus.pending\" or \"PrizeStatus.validated\"");
    }
    auto number = optional<int64_t>(map, "number", toInt);
    return Prize(std::move(id), std::move(name), std::move(provider), purchasePrice, std::move(additionalInfo), status,
                 number);
}

} // namespace numora
