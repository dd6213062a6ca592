#pragma once
// The log file's line format and its appender: the only place the format lives.
//
// A line is "[" + timestamp + "] " + message + "\n". The timestamp is local time
// "YYYY-MM-DD HH:MM:SS.mmm", with three more digits of microseconds only when the
// microsecond part is not zero. The message is written unchanged, even when it
// holds newlines of its own.
#include <filesystem>
#include <string>
#include <string_view>

namespace numora {

struct LocalTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int microsecond = 0; // 0 to 999999
};

LocalTime localTimeNow();
std::string formatLogTimestamp(const LocalTime& time);
std::string formatLogLine(const LocalTime& time, std::string_view message);

// Opens the file, appends the bytes, closes it. Throws FileSystemError (a
// std::runtime_error) with the system's reason when the file cannot be opened or written.
void appendToFile(const std::filesystem::path& file, std::string_view bytes);

} // namespace numora
