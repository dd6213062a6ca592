/*
 * Turns the text of the checker's field into a card number, a card payload or a verdict on
 * unreadable input, then compares a payload with the stored grid. classifyCheckerInput trims the
 * text and drops digits typed before a brace. It then tries a plain number first and
 * readCardPayload second. What neither accepts is Mangled only when it is not valid JSON and holds
 * a character from kLayoutMarks. matchPayload then compares the payload that readCardPayload built
 * with a stored grid.
 */
#include "core/card_payload.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>

namespace numora {

namespace {

// Returns a view into the same text, and the empty view when the text is all blanks; "  {x}\n"
// gives "{x}".
std::string_view trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// from_chars takes a leading minus but no plus sign or blanks, so "12a", "-" and a value beyond
// int64_t all give nothing.
std::optional<int64_t> wholeNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Rules out any sign, so classifyCheckerInput never takes "-5" for a card number.
bool allDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The keys that carry digits, braces, brackets, quotes and colons on a QWERTY scanner
// give these on a French AZERTY keyboard (and the reverse for a French scanner on a
// QWERTY machine gives the shifted forms, digits with Shift among them).
constexpr std::array<std::string_view, 16> kLayoutMarks = {
    "&", "\xC3\xA9" /* é */, "\"", "'", "(", "\xC3\xA8" /* è */, "_", "\xC3\xA7" /* ç */, "\xC3\xA0" /* à */,
    "\xC2\xA8" /* ¨ */, "%", "{", "}", "[", "]", "\xC2\xA3" /* £ */};

// One mark anywhere is enough, so a name with an apostrophe or an é matches too;
// classifyCheckerInput asks only after the number, payload and JSON tests have failed.
bool looksMangled(std::string_view text) {
    return std::any_of(kLayoutMarks.begin(), kLayoutMarks.end(),
                       [&](std::string_view mark) { return text.find(mark) != std::string_view::npos; });
}

} // namespace

// Accepts exactly three shapes: "number" alone, "number" with an integer "count", or "number" with
// "numbers" as an array of integer arrays. The number must be a JSON string holding a whole
// number. Parsing with exceptions off yields a discarded value, which fails is_object. With two
// keys, a second key other than "count" or "numbers" gives nothing. The grid's shape and ranges
// are not checked here.
std::optional<CardPayload> readCardPayload(std::string_view text) {
    text = trimmed(text);
    if (text.empty() || text.front() != '{') return std::nullopt;
    const nlohmann::json object = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (!object.is_object()) return std::nullopt;
    const auto number = object.find("number");
    if (number == object.end() || !number->is_string()) return std::nullopt;
    const std::optional<int64_t> value = wholeNumber(number->get_ref<const std::string&>());
    if (!value) return std::nullopt;

    CardPayload payload;
    payload.number = *value;
    if (object.size() == 1) return payload;
    if (object.size() != 2) return std::nullopt;
    if (const auto count = object.find("count"); count != object.end()) {
        if (!count->is_number_integer()) return std::nullopt;
        payload.rowCount = count->get<int64_t>();
        return payload;
    }
    const auto numbers = object.find("numbers");
    if (numbers == object.end() || !numbers->is_array()) return std::nullopt;
    Grid grid;
    for (const auto& row : *numbers) {
        if (!row.is_array()) return std::nullopt;
        std::vector<int64_t>& cells = grid.emplace_back();
        for (const auto& cell : row) {
            if (!cell.is_number_integer()) return std::nullopt;
            cells.push_back(cell.get<int64_t>());
        }
    }
    payload.grid = std::move(grid);
    return payload;
}

// Example: "12 {...}" loses its leading "12 " and is read as a payload, while "12" alone stays a
// Number.
CheckerInput classifyCheckerInput(std::string_view text) {
    text = trimmed(text);
    // A code scanned behind a number left in the field starts at its brace.
    if (const size_t brace = text.find('{'); brace != std::string_view::npos && brace > 0 &&
                                              allDigits(trimmed(text.substr(0, brace))))
        text = text.substr(brace);
    CheckerInput input;
    if (text.empty()) return input;
    // Digits too long for int64_t fail wholeNumber and fall through to the payload and layout
    // tests.
    if (allDigits(text)) {
        if (const std::optional<int64_t> number = wholeNumber(text)) {
            input.kind = CheckerInputKind::Number;
            input.number = *number;
            return input;
        }
    }
    if (std::optional<CardPayload> payload = readCardPayload(text)) {
        input.kind = CheckerInputKind::Payload;
        input.payload = std::move(*payload);
        return input;
    }
    // Sound JSON that is not a card's payload is some other code, not a layout fault.
    const bool otherJson = !nlohmann::json::parse(text.begin(), text.end(), nullptr, false).is_discarded();
    // "&é(" is no JSON and holds marks, so it is Mangled; "bonjour" is Unknown.
    input.kind = !otherJson && looksMangled(text) ? CheckerInputKind::Mangled : CheckerInputKind::Unknown;
    return input;
}

// The full form must equal the stored grid cell for cell, zeros included. The short form compares
// only its row count with storedGrid.size(). A payload with neither form can only be NumberOnly.
// The payload's number is not compared here.
PayloadMatch matchPayload(const CardPayload& payload, const Grid& storedGrid) {
    if (payload.grid) return *payload.grid == storedGrid ? PayloadMatch::Matches : PayloadMatch::GridDiffers;
    if (payload.rowCount)
        return *payload.rowCount == int64_t(storedGrid.size()) ? PayloadMatch::NumberOnly : PayloadMatch::RowsDiffer;
    return PayloadMatch::NumberOnly;
}

} // namespace numora
