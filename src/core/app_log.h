#pragma once
// The process-wide log file "numora.log" and its two writers.
//
// logToFile: a failed append prints "Erreur d'écriture du log: {error}" on the
// standard output and the line is lost; the caller is never told.
// screenLog: the screens' writer; a failed append makes one attempt to log
// "[LOG-001] Erreur d'écriture du log: {error}", and only if that fails too prints
// the failure on the standard output. Neither ever throws.
#include <filesystem>
#include <string_view>

namespace numora {

inline constexpr std::string_view kLogFileName = "numora.log";

class AppLog {
public:
    // Binds the log to <documentsDir>/numora.log, creating the file when missing.
    // Throws when the file cannot be created.
    static void bind(const std::filesystem::path& documentsDir);
    static void unbind();
    static bool isBound();
    static std::filesystem::path path();

    static void logToFile(std::string_view message);
    static void screenLog(std::string_view message);
};

} // namespace numora
