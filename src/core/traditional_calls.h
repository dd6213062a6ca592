#pragma once
// The numbers' traditional nicknames ("11 : les jambes"), which the hall's voice says
// after the number when the association wants them. The table is a text file that the
// association may edit, in the settings or by hand, in UTF-8:
//
//   # a comment
//   11 : les jambes
//   22 : les deux cocottes
//
// one line per number: the number (1 to 90), a colon, the nickname; blanks around each
// part do not count. Empty lines and lines that start with '#' are passed over. A number
// without a line has no nickname and is called as it always was.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace numora {

// Indexed by number; [0] is unused, "" means no nickname.
using Nicknames = std::array<std::string, 91>;

// The longest nickname kept, in bytes: a call, not a speech.
inline constexpr std::size_t kLongestNickname = 120;

struct NicknameProblem {
    int line = 0;  // from 1
    std::string what;
};

struct NicknameTable {
    Nicknames nicknames;
    // Lines that were passed over, and why; the others are read all the same.
    std::vector<NicknameProblem> problems;
};

NicknameTable parseNicknames(std::string_view text);

// The file for these nicknames: a comment saying the form, then one line per number
// that has one, by number.
std::string formatNicknames(const Nicknames& nicknames);

} // namespace numora
