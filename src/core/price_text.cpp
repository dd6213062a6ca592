/*
 * Reads an amount typed by a volunteer into whole cents. readPrice trims blanks and sets aside a
 * leading minus, then tries readPlainDecimal, which reads the digits exactly. Only text of another
 * shape falls through to std::from_chars as a double, which toCents then rounds. acceptPrice
 * writes a double back as its shortest text and sends that through readPrice, so a number from a
 * file is rounded the way the same text would be if typed.
 */
#include "core/price_text.h"

#include <charconv>
#include <cmath>

namespace numora {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Digits with at most one point and at least one digit: read exactly, without passing
// through a double. Nothing when the text is of another shape (an exponent, say).
std::optional<PriceReading> readPlainDecimal(std::string_view text, bool negative) {
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    // A lone "." is refused, while ".5" and "5." read as 50 and 500 cents.
    if (whole.empty() && fraction.empty()) return std::nullopt;
    for (const char c : whole)
        if (!isDigit(c)) return std::nullopt;
    for (const char c : fraction)
        if (!isDigit(c)) return std::nullopt;

    // Leading zeros do not count toward the digit limit, so "000012.5" has the significant part
    // "12".
    std::size_t first = whole.find_first_not_of('0');
    const std::string_view significant = first == std::string_view::npos ? std::string_view() : whole.substr(first);
    // Refusing more than 12 significant whole digits before the loop keeps the value at no more
    // than 15 digits: 12 digits, two decimals and one rounding cent. A negative text that is too
    // long is reported as negative.
    if (significant.size() > 12) return PriceReading{std::nullopt, negative ? PriceProblem::negative : PriceProblem::tooLarge};
    Cents cents = 0;
    for (const char c : significant) cents = cents * 10 + (c - '0');
    // Exactly two decimals are always taken, padded with zeros: "12.5" gives 1250 and "3" gives
    // 300.
    for (std::size_t i = 0; i < 2; ++i) cents = cents * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
    const std::string_view beyond = fraction.size() > 2 ? fraction.substr(2) : std::string_view();
    const bool rounded = beyond.find_first_not_of('0') != std::string_view::npos;
    // Worked example: "1.005" takes "00" as its decimals, leaving "5" beyond, so 100 becomes 101.
    // For "1.0049" the part beyond is "49", so the value stays 100 but is still marked rounded.
    if (!beyond.empty() && beyond.front() >= '5') ++cents;  // half a cent or more: away from zero

    // "-0" and "-0.00" read as 0, but "-0.001" is refused because it is marked rounded.
    if (negative && (cents > 0 || rounded)) return PriceReading{std::nullopt, PriceProblem::negative};
    if (cents > kMaxTypedCents) return PriceReading{std::nullopt, PriceProblem::tooLarge};
    return PriceReading{cents, PriceProblem::none, rounded};
}

} // namespace

std::string shortestDecimalText(double value) {
    char text[400];
    // The 400-character buffer fits the fixed form of the largest double, which has over 300
    // digits.
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr;
    std::string result(text, end);
    // The fixed form of 1.0 is "1", so ".0" is appended; "inf" and "nan" are left as they are.
    if (std::isfinite(value) && result.find('.') == std::string::npos) result += ".0";
    return result;
}

PriceReading readPrice(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    if (text.empty()) return {std::nullopt, PriceProblem::empty};

    const bool negative = text.front() == '-';
    // A refusal from the plain reader is returned here too. Only a text of another shape goes on
    // to from_chars.
    if (auto plain = readPlainDecimal(negative ? text.substr(1) : text, negative)) return *plain;

    // Any other number a double reads ("1e3"), rounded to the cent from its value.
    double value = 0;
    // from_chars is given the whole text, minus sign included; "1e3" reads as 1000.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    const bool whole = error == std::errc() && end == text.data() + text.size();
    if (!whole || !std::isfinite(value)) {
        // A text such as "3,50" fails both readers and is reported as comma, so the screen can ask
        // for a point.
        const bool comma = text.find(',') != std::string_view::npos;
        return {std::nullopt, comma ? PriceProblem::comma : PriceProblem::notANumber};
    }
    if (value < 0) return {std::nullopt, PriceProblem::negative};
    // The range is checked on the double before converting it to cents.
    if (value * 100.0 > double(kMaxTypedCents)) return {std::nullopt, PriceProblem::tooLarge};
    const Cents cents = toCents(value);
    return {cents, PriceProblem::none, double(cents) != value * 100.0};
}

std::optional<double> acceptPrice(double value) {
    // A negative zero passes this test, is written as "-0" and reads back as 0.
    if (!std::isfinite(value) || value < 0) return std::nullopt;
    char text[64];
    // With no format given, to_chars writes the shortest text that reads back as the same double.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    const PriceReading reading = readPrice(std::string_view(text, std::size_t(end - text)));
    if (!reading.cents) return std::nullopt;
    return toEuros(*reading.cents);
}

} // namespace numora
