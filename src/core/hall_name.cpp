/*
 * Picks the part of a typed buyer name that is not a surname in capitals. Words are split on
 * spaces and tabs, and the capitals test decides which words to keep.
 */
#include "core/hall_name.h"

#include <algorithm>
#include <vector>

namespace numora {
namespace {

std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> found;
    size_t at = 0;
    while ((at = text.find_first_not_of(" \t", at)) != std::string_view::npos) {
        const size_t end = std::min(text.find_first_of(" \t", at), text.size());
        found.push_back(text.substr(at, end - at));
        at = end;
    }
    return found;
}

// Two letters or more and none in lower case: ASCII, and the Latin-1 letters of French
// (U+00E0 to U+00FF, written C3 A0 to C3 BF).
bool inCapitals(std::string_view word) {
    int letters = 0;
    for (size_t i = 0; i < word.size(); ++i) {
        const auto c = static_cast<unsigned char>(word[i]);
        if (c >= 'a' && c <= 'z') return false;
        if (c == 0xC3 && i + 1 < word.size()) {
            // After the lead byte C3, a byte from A0 up is a lower-case letter such as é; a lower
            // byte, as in É, counts as a capital, and both bytes are passed over.
            if (static_cast<unsigned char>(word[i + 1]) >= 0xA0) return false;
            ++letters;
            ++i;
        } else if (c >= 'A' && c <= 'Z') {
            ++letters;
        }
    }
    // A single capital such as "A" is not enough to count as a surname.
    return letters >= 2;
}

} // namespace

std::string hallFirstName(std::string_view buyer) {
    const std::vector<std::string_view> all = words(buyer);
    if (all.empty()) return {};
    const bool someCapitals = std::any_of(all.begin(), all.end(), inCapitals);
    const bool allCapitals = std::all_of(all.begin(), all.end(), inCapitals);
    // "DUPONT Marie" gives "Marie" and "Marie DUPONT Claire" gives "Marie Claire"; "MARIE DUPONT"
    // is all capitals, so it gives "MARIE".
    if (someCapitals && !allCapitals) {
        std::string first;
        for (std::string_view word : all)
            if (!inCapitals(word)) first += (first.empty() ? "" : " ") + std::string(word);
        return first;
    }
    return std::string(all.front());
}

} // namespace numora
