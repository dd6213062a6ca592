/*
 * Checks the application log: binding it to a folder creates numora.log, and each logged message
 * is appended after a bracketed timestamp. Writing with no folder bound, or after the folder is
 * gone, reports the failure on standard output instead of throwing. The last test pins down which
 * error texts count as audio failures and how an uncaught error's log line is laid out.
 */
#include "core/app_log.h"
#include "core/system_file.h"
#include "core/uncaught_error.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace numora;
namespace fs = std::filesystem;

TEST(AppLog, CreatesTheFileAndAppendsTimestampedLines) {
    // The folder is named after the process id and cleared first, so runs in parallel or leftovers
    // from an earlier run cannot mix in.
    const auto dir = fs::temp_directory_path() / ("numora_app_log_" + std::to_string(currentProcessId()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    AppLog::bind(dir);
    ASSERT_TRUE(fs::exists(dir / "numora.log"));
    AppLog::logToFile("[INIT-001] Initialisation de l'application...");
    std::stringstream text;
    text << std::ifstream(dir / "numora.log").rdbuf();
    // Only the start of the timestamp is checked, so the test does not depend on the clock.
    EXPECT_TRUE(text.str().starts_with("[20")) << text.str();
    EXPECT_NE(text.str().find("] [INIT-001] Initialisation de l'application...\n"), std::string::npos);
    AppLog::unbind();
    fs::remove_all(dir);
}

TEST(AppLog, WritersNeverThrowAndReportFailuresOnStandardOutput) {
    // Unbinding first makes sure there is no log file for logToFile to write to.
    AppLog::unbind();
    testing::internal::CaptureStdout();
    AppLog::logToFile("lost");
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Erreur d'écriture du log: "), std::string::npos);

    // The screen writer tries once more with LOG-001 before giving up on the standard output.
    const auto dir = fs::temp_directory_path() / ("numora_app_log_gone_" + std::to_string(currentProcessId()));
    fs::create_directories(dir);
    AppLog::bind(dir);
    // The folder is removed while the log is still bound to it, so the screen writer's file writes
    // fail.
    fs::remove_all(dir);
    testing::internal::CaptureStdout();
    AppLog::screenLog("lost too");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Erreur d'écriture du log: "), std::string::npos);
    EXPECT_EQ(out.find("lost too"), std::string::npos);
    AppLog::unbind();
}

TEST(UncaughtError, AudioFailuresAreRecognisedCaseSensitively) {
    // The case pairs show that matching is on exact case: "AudioError" and "access_violation"
    // count, while "audioerror" and "Access_Violation" do not. A text naming AudioPlayer counts as
    // well.
    struct Case { const char* text; bool audio; } cases[] = {
        {"AudioError: device lost", true},       {"audioerror: device lost", false},
        {"in AudioPlayer.play", true},           {"EXCEPTION access_violation", true},
        {"Access_Violation", false},             {"plain failure", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isAudioFailure(c.text), c.audio) << c.text;
    // The message and the stack are joined by a newline under the ERR-002 prefix.
    EXPECT_EQ(uncaughtErrorLogLine("boom", "here"), "[ERR-002] Erreur non capturée: boom\nStack: here");
}
