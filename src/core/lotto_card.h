#pragma once
// A lotto card ("carton"): its grid, sale state and buyer. Cards are equal when
// their identifiers are, so a reloaded copy equals the one held in memory.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace numora {

using Grid = std::vector<std::vector<int64_t>>; // 3 rows x 9 cells, 0 = empty

struct LottoCard {
    std::string id; // new UUID at construction
    int64_t number = 0;
    Grid numbersList;
    std::string batch;
    std::string date;
    std::string state;
    std::string title;
    std::optional<std::string> buyer;
    std::optional<std::string> phone;
    std::optional<std::string> email;
    bool winner = false;
    std::optional<std::vector<int64_t>> flatNumbersList;
    std::optional<std::string> qrcodeImage;                 // Base64 PNG
    std::optional<std::vector<uint8_t>> qrcodeImageBytes;   // cached PNG, never in JSON
    std::optional<std::string> notes;
    std::optional<double> price;
    // The sale that sold the card, kept since payment methods were: every card of one
    // sale carries the same four. Absent on cards sold before, which say nothing.
    std::optional<std::string> paymentMethod;  // "cash", "cheque", "card", "other"
    std::optional<std::string> saleId;         // shared by the cards of one sale
    std::optional<std::string> soldAt;         // local time of the sale, "2026-12-17T20:31:05.120"
    std::optional<double> cashGiven;           // euros handed over for the whole sale, in cash
    // When its sale was taken back, "2026-12-17T20:31:05.120": a refund the cash box
    // lacks after a crash is rebuilt at that time, not at the time it is found missing.
    std::optional<std::string> cancelledAt;
    // The draw whose board was under way when the card was sold: it does not play that
    // board (the draws that kept its numbers), only the boards that start after it.
    std::optional<std::string> soldDuringDraw;

    LottoCard(int64_t number, std::string batch, std::string date, std::string state, std::string title, bool winner,
              std::optional<std::string> buyer = {}, std::optional<std::string> phone = {},
              std::optional<std::string> email = {}, std::optional<double> price = {});

    nlohmann::ordered_json toJson() const;
    // Throws RecordJsonError on a value of the wrong kind.
    static LottoCard fromJson(const nlohmann::ordered_json& map);

    friend bool operator==(const LottoCard& a, const LottoCard& b) { return a.id == b.id; }
};

} // namespace numora

template <>
struct std::hash<numora::LottoCard> {
    size_t operator()(const numora::LottoCard& card) const noexcept { return std::hash<std::string>{}(card.id); }
};
