#pragma once
// A prize ("lot") and its preparation status.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace numora {

enum class PrizeStatus { draft, pending, validated };

inline constexpr PrizeStatus kPrizeStatuses[] = {PrizeStatus::draft, PrizeStatus::pending, PrizeStatus::validated};

std::string_view prizeStatusName(PrizeStatus status);  // "draft", "pending", "validated"
std::string prizeStatusLabel(PrizeStatus status);      // "Brouillon", "En attente", "Validé"
std::string prizeStatusText(PrizeStatus status);       // JSON form: "PrizeStatus.draft", ...
std::optional<PrizeStatus> prizeStatusFromText(std::string_view text); // inverse of prizeStatusText

struct Prize {
    std::string id;
    std::string name;
    std::string provider;
    double purchasePrice = 0.0; // euros
    std::string additionalInfo;
    PrizeStatus status = PrizeStatus::draft;
    std::optional<int64_t> number;

    // A missing identifier gets a new UUID; a missing status means draft.
    Prize(std::optional<std::string> id, std::string name, std::string provider, double purchasePrice,
          std::string additionalInfo = "", std::optional<PrizeStatus> status = {},
          std::optional<int64_t> number = {});

    nlohmann::ordered_json toJson() const;
    // Throws RecordJsonError on a missing or mistyped value or an unknown status text.
    static Prize fromJson(const nlohmann::ordered_json& map);
};

} // namespace numora
