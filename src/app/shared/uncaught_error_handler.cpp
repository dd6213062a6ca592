/*
 * Logs every uncaught error with its stack and lets the program go on; for an error recognised as
 * an audio failure it also turns the sound effects preference off, so the failing player is not
 * used again.
 */
#include "app/shared/uncaught_error_handler.h"

#include "app/shared/app_context.h"
#include "core/app_log.h"
#include "core/preference_keys.h"
#include "core/uncaught_error.h"

namespace numora {

void reportUncaughtError(const QString& error, const QString& stack) {
    AppLog::logToFile(uncaughtErrorLogLine(error.toStdString(), stack.toStdString()));
    if (!isAudioFailure(error.toStdString())) return;
    try {
        // A failure to store the preference is only logged under this function's name, so the
        // handler itself never throws back into its caller.
        if (auto prefs = AppContext::instance().preferences) prefs->setBool(prefs::kSoundEffects, false);
    } catch (const std::exception& failure) {
        AppLog::logToFile(uncaughtErrorLogLine(failure.what(), "reportUncaughtError"));
    }
}

} // namespace numora
