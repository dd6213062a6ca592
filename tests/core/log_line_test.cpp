/*
 * Tests for log formatting: the timestamp's fraction, a line built from a timestamp and a message,
 * and appending text to a file.
 */
#include "core/log_line.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace numora;

// A whole number of milliseconds prints three digits (417000 gives .417, 0 gives .000); any other
// value prints six (5 gives .000005).
TEST(LogLine, TimestampCarriesMicrosecondsOnlyWhenNotZero) {
    struct Case { int micro; const char* expected; } cases[] = {
        {417000, "2024-03-09 20:15:02.417"},
        {417001, "2024-03-09 20:15:02.417001"},
        {0, "2024-03-09 20:15:02.000"},
        {5, "2024-03-09 20:15:02.000005"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatLogTimestamp({2024, 3, 9, 20, 15, 2, c.micro}), c.expected) << c.micro;
}

TEST(LogLine, MessageIsKeptUnchangedIncludingNewlines) {
    // The timestamp goes in brackets before the message, a newline ends the line, and newlines
    // inside the message are kept as they are.
    EXPECT_EQ(formatLogLine({2024, 3, 9, 20, 15, 2, 417000}, "[ERR-002] a\nStack: b"),
              "[2024-03-09 20:15:02.417] [ERR-002] a\nStack: b\n");
}

TEST(LogLine, AppendAddsToTheEndAndFailsLoudlyOnAMissingDirectory) {
    const auto file = std::filesystem::temp_directory_path() / "numora_log_line_test.log";
    // Removing the file first lets the two appends start from nothing.
    std::filesystem::remove(file);
    appendToFile(file, "one\n");
    appendToFile(file, "two\n");
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    EXPECT_EQ(text.str(), "one\ntwo\n");
    std::filesystem::remove(file);
    // A folder that does not exist makes the append throw instead of failing silently.
    EXPECT_THROW(appendToFile("/nonexistent-dir/x.log", "x"), std::runtime_error);
}
