#include "core/log_line.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <stdexcept>

namespace numora {

LocalTime localTimeNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto micros = duration_cast<microseconds>(now.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(micros / 1000000);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    return LocalTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                     parts.tm_hour,        parts.tm_min,     parts.tm_sec,
                     static_cast<int>(micros % 1000000)};
}

std::string formatLogTimestamp(const LocalTime& t) {
    char text[40];
    int length = std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", t.year, t.month,
                               t.day, t.hour, t.minute, t.second, t.microsecond / 1000);
    if (t.microsecond % 1000 != 0)
        length += std::snprintf(text + length, sizeof text - length, "%03d", t.microsecond % 1000);
    return std::string(text, length);
}

std::string formatLogLine(const LocalTime& time, std::string_view message) {
    std::string line = "[" + formatLogTimestamp(time) + "] ";
    line.append(message);
    line.push_back('\n');
    return line;
}

void appendToFile(const std::filesystem::path& file, std::string_view bytes) {
    std::FILE* out = std::fopen(file.c_str(), "ab");
    if (!out) throw std::runtime_error(file.string() + ": " + std::strerror(errno));
    const size_t written = std::fwrite(bytes.data(), 1, bytes.size(), out);
    const int writeError = written == bytes.size() ? 0 : errno;
    const bool closed = std::fclose(out) == 0;
    if (writeError != 0 || !closed)
        throw std::runtime_error(file.string() + ": " + std::strerror(writeError ? writeError : errno));
}

} // namespace numora
