/*
 * Reads the local clock to the microsecond, formats it as the log's timestamp, wraps a message
 * into one line with it, and appends bytes to a file. formatLogLine builds on formatLogTimestamp.
 */
#include "core/log_line.h"

#include "core/system_file.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace numora {

LocalTime localTimeNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    // Seconds and microseconds come from one clock reading, so the fraction always belongs to the
    // second shown.
    const auto micros = duration_cast<microseconds>(now.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(micros / 1000000);
    const std::tm parts = localTime(seconds);
    return LocalTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                     parts.tm_hour,        parts.tm_min,     parts.tm_sec,
                     static_cast<int>(micros % 1000000)};
}

std::string formatLogTimestamp(const LocalTime& t) {
    char text[40];
    int length = std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", t.year, t.month,
                               t.day, t.hour, t.minute, t.second, t.microsecond / 1000);
    // Example: 123456 µs gives ".123" followed by "456"; 123000 µs gives ".123" only.
    if (t.microsecond % 1000 != 0)
        length += std::snprintf(text + length, sizeof text - length, "%03d", t.microsecond % 1000);
    // The length comes from snprintf's return values, so no unused buffer bytes reach the string.
    return std::string(text, length);
}

std::string formatLogLine(const LocalTime& time, std::string_view message) {
    std::string line = "[" + formatLogTimestamp(time) + "] ";
    line.append(message);
    line.push_back('\n');
    return line;
}

void appendToFile(const std::filesystem::path& file, std::string_view bytes) {
    SystemFile out = SystemFile::open(file, FileOpening::Append);
    out.append(bytes.data(), bytes.size());
    out.close();
}

} // namespace numora
