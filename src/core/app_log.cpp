/*
 * Appends timestamped lines to one log file whose path sits in a process-wide slot guarded by a
 * mutex. bind sets the slot, unbind clears it, and the two writers differ only in how they handle
 * a failed append. The mutex covers only reading or setting the path, never the write itself, so
 * lines from several threads are written without holding it.
 */
#include "core/app_log.h"

#include "core/log_line.h"

#include <cstdio>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

namespace numora {
namespace {

// A function-local static is created on first use, so logging works even when called from other
// statics' initialisers.
std::mutex& logMutex() {
    static std::mutex mutex;
    return mutex;
}
std::optional<std::filesystem::path>& boundFile() {
    static std::optional<std::filesystem::path> file;
    return file;
}

// Throws with the reason when the line cannot be appended.
void append(std::string_view message) {
    // The path is copied under the lock and written outside it, so an unbind during the write does
    // not affect this line.
    std::filesystem::path file;
    {
        std::lock_guard lock(logMutex());
        if (!boundFile()) throw std::runtime_error("le fichier de log n'est pas ouvert");
        file = *boundFile();
    }
    appendToFile(file, formatLogLine(localTimeNow(), message));
}

void printFailure(const std::exception& error) {
    // Flushed at once, so the message is not lost if the process ends right after.
    std::printf("Erreur d'écriture du log: %s\n", error.what());
    std::fflush(stdout);
}

} // namespace

void AppLog::bind(const std::filesystem::path& documentsDir) {
    const auto file = documentsDir / kLogFileName;
    // The file is created before the lock is taken; if that throws, the previous binding stays in
    // place.
    if (!std::filesystem::exists(file)) appendToFile(file, "");
    std::lock_guard lock(logMutex());
    boundFile() = file;
}

void AppLog::unbind() {
    std::lock_guard lock(logMutex());
    boundFile().reset();
}

bool AppLog::isBound() {
    std::lock_guard lock(logMutex());
    return boundFile().has_value();
}

std::filesystem::path AppLog::path() {
    std::lock_guard lock(logMutex());
    // An unbound log gives an empty path.
    return boundFile().value_or(std::filesystem::path());
}

void AppLog::logToFile(std::string_view message) {
    try {
        append(message);
    } catch (const std::exception& error) {
        printFailure(error);
    }
}

void AppLog::screenLog(std::string_view message) {
    try {
        append(message);
    } catch (const std::exception& error) {
        try {
            // The second attempt uses the same append; if the log is unbound it fails again and
            // the failure ends on standard output.
            append(std::string("[LOG-001] Erreur d'écriture du log: ") + error.what());
        } catch (const std::exception& second) {
            printFailure(second);
        }
    }
}

} // namespace numora
