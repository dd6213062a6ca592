#include "core/price_text.h"

#include <charconv>
#include <cmath>

namespace numora {

std::string shortestDecimalText(double value) {
    char text[400];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr;
    std::string result(text, end);
    if (std::isfinite(value) && result.find('.') == std::string::npos) result += ".0";
    return result;
}

PriceReading readPrice(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    if (text.empty()) return {std::nullopt, PriceProblem::empty};

    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    const bool whole = error == std::errc() && end == text.data() + text.size();
    if (!whole || !std::isfinite(value)) {
        const bool comma = text.find(',') != std::string_view::npos;
        return {std::nullopt, comma ? PriceProblem::comma : PriceProblem::notANumber};
    }
    const std::optional<double> price = acceptPrice(value);
    if (!price) return {std::nullopt, PriceProblem::negative};
    return {price, PriceProblem::none};
}

std::optional<double> acceptPrice(double value) {
    if (!std::isfinite(value) || value < 0) return std::nullopt;
    return value == 0 ? 0.0 : value;
}

} // namespace numora
