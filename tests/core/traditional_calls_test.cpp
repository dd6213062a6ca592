// The nicknames' file as an association edits it by hand: what is read, what is passed
// over and said, and the file written back.
#include "core/traditional_calls.h"

#include <gtest/gtest.h>

using namespace numora;

TEST(TraditionalCalls, ReadsEachLineAndSaysWhichAreLeftOut) {
    const NicknameTable table = parseNicknames("\xEF\xBB\xBF# comment\r\n"
                                               "11 : les jambes\r\n"
                                               "\n"
                                               "  22:les deux cocottes  \n"
                                               "33 - l'âge du Christ\n"
                                               "91 : trop loin\n"
                                               "x : rien\n"
                                               "44 :   \n"
                                               "11 : encore\n"
                                               "90 : le grand-père");
    // The first nickname for 11 is kept, and a line that is left out leaves its number's entry
    // empty.
    EXPECT_EQ(table.nicknames[11], "les jambes");
    EXPECT_EQ(table.nicknames[22], "les deux cocottes");
    EXPECT_EQ(table.nicknames[90], "le grand-père");
    EXPECT_EQ(table.nicknames[33], "");
    EXPECT_EQ(table.nicknames[44], "");
    const std::vector<std::pair<int, std::string>> expected = {
        {5, "il manque « : » entre le numéro et le surnom"},
        {6, "le numéro doit être compris entre 1 et 90"},
        {7, "le numéro doit être compris entre 1 et 90"},
        {8, "le surnom est vide"},
        {9, "le 11 a déjà un surnom"}};
    ASSERT_EQ(table.problems.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(table.problems[i].line, expected[i].first);
        EXPECT_EQ(table.problems[i].what, expected[i].second);
    }
    EXPECT_EQ(parseNicknames("7 : " + std::string(kLongestNickname + 1, 'a')).problems.size(), 1u);
}

TEST(TraditionalCalls, WhatIsWrittenReadsBackTheSame) {
    Nicknames nicknames;
    nicknames[1] = "le petit";
    nicknames[69] = "tête-bêche";
    nicknames[90] = "le grand-père";
    const std::string text = formatNicknames(nicknames);
    // formatNicknames writes one line before the entries, which is skipped here. It then writes
    // one "number : nickname" line per entry in ascending order, each ending in a newline. Parsing
    // that text back gives no problem and the same map.
    EXPECT_EQ(text.substr(text.find('\n') + 1), "1 : le petit\n69 : tête-bêche\n90 : le grand-père\n");
    const NicknameTable back = parseNicknames(text);
    EXPECT_TRUE(back.problems.empty());
    EXPECT_EQ(back.nicknames, nicknames);
    EXPECT_TRUE(parseNicknames("").problems.empty());
}
