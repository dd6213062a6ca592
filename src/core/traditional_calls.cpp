/*
 * Reads the association's nickname text into a table indexed by number, and writes such a table
 * back as text. parseNicknames walks the text one line at a time and counts lines from 1. Each
 * rejected line is recorded with its line number and a reason, while the valid lines around it are
 * still kept. formatNicknames writes a comment line, then one "number : nickname" line for each
 * number from 1 up that has a nickname.
 */
#include "core/traditional_calls.h"

#include <algorithm>
#include <charconv>

namespace numora {
namespace {

// Strips spaces, tabs and carriage returns at both ends, so "\r\n" line endings leave no stray
// '\r'. An all-blank text gives an empty view.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

} // namespace

NicknameTable parseNicknames(std::string_view text) {
    NicknameTable table;
    // A leading UTF-8 byte order mark, which some editors add, is dropped so that the first line's
    // number still parses.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    int lineNumber = 0;
    for (size_t at = 0; at < text.size();) {
        // The last line may have no '\n': find then returns npos, which is clamped to the text's
        // size. at then moves past the end and the loop stops.
        const size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = trimmed(text.substr(at, end - at));
        at = end + 1;
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        const auto colon = line.find(':');
        const std::string_view numberText = trimmed(line.substr(0, colon));
        int number = 0;
        // The check below also demands that from_chars used every byte of numberText, so "12a" is
        // rejected. Example: "11 : les jambes" gives numberText "11" and nickname "les jambes".
        const auto [past, error] = std::from_chars(numberText.data(), numberText.data() + numberText.size(), number);
        const std::string_view nickname = colon == std::string_view::npos ? std::string_view() : trimmed(line.substr(colon + 1));
        std::string problem;
        if (colon == std::string_view::npos) problem = "il manque « : » entre le numéro et le surnom";
        else if (error != std::errc() || past != numberText.data() + numberText.size() || number < 1 || number > 90)
            problem = "le numéro doit être compris entre 1 et 90";
        else if (nickname.empty()) problem = "le surnom est vide";
        else if (nickname.size() > kLongestNickname) problem = "le surnom est trop long";
        else if (!table.nicknames[size_t(number)].empty()) problem = "le " + std::to_string(number) + " a déjà un surnom";
        // The first line for a number wins: a later line for the same number is reported as a
        // problem and leaves the first nickname in place.
        if (problem.empty()) table.nicknames[size_t(number)] = std::string(nickname);
        else table.problems.push_back({lineNumber, std::move(problem)});
    }
    return table;
}

// Starting at 1 skips the unused slot 0, and numbers come out in ascending order.
std::string formatNicknames(const Nicknames& nicknames) {
    std::string text = "# Annonces traditionnelles : une ligne par numéro, « numéro : surnom ».\n";
    for (size_t number = 1; number < nicknames.size(); ++number)
        if (!nicknames[number].empty()) text += std::to_string(number) + " : " + nicknames[number] + "\n";
    return text;
}

} // namespace numora
