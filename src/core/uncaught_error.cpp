/*
 * Classifies an uncaught error's text as an audio failure by three fixed substrings, and builds
 * the log line written for any uncaught error.
 */
#include "core/uncaught_error.h"

namespace numora {

bool isAudioFailure(std::string_view text) {
    return text.find(kAudioPlayerName) != std::string_view::npos ||
           text.find("AudioError") != std::string_view::npos ||
           text.find("access_violation") != std::string_view::npos;
}

// Puts the error and its stack on two lines under the ERR-002 tag.
std::string uncaughtErrorLogLine(std::string_view error, std::string_view stack) {
    std::string line = "[ERR-002] Erreur non capturée: ";
    line.append(error);
    line.append("\nStack: ");
    line.append(stack);
    return line;
}

} // namespace numora
