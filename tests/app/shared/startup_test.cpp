// Start-up in order, the fallback start, and the uncaught-error handler's sound switch.
#include "app/shared/app_context.h"
#include "app/shared/error_dialogs.h"
#include "app/shared/startup.h"
#include "app/shared/uncaught_error_handler.h"
#include "core/version.h"
#include "core/preference_keys.h"
#include "platform/service_registry.h"
#include "support/fake_services.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace numora;

namespace {

// Returns the log's messages without their timestamps: each line starting with '[' is cut after
// its first "] ", so "[stamp] [INIT-001] ..." becomes "[INIT-001] ...". Lines not starting with
// '[', such as the "Stack:" line of an uncaught error, are dropped, and an unreadable log gives an
// empty list.
QStringList logLines() {
    QFile log(AppContext::instance().documentsDir + "/numora.log");
    if (!log.open(QIODevice::ReadOnly)) return {};
    QStringList lines;
    for (const QByteArray& line : log.readAll().split('\n'))
        if (line.startsWith('[')) lines << QString::fromUtf8(line.mid(line.indexOf("] ") + 2));
    return lines;
}

// A directory service whose documents path always throws, so any start-up step that needs the
// documents folder fails.
class NoDocuments : public StandardDirectories {
public:
    QString documentsPath() const override { throw std::runtime_error("pas de dossier Documents"); }
};

} // namespace

// With the test services in place, start-up must finish, ready the store and queue no error
// dialog.
TEST(Startup, LogsItsStepsInOrderAndInitialisesTheStore) {
    numora::testing::installTestServices();
    const StartupOutcome outcome = runStartup();
    EXPECT_TRUE(outcome.completed);
    EXPECT_TRUE(outcome.storeReady);
    // The comparison is exact, so any added, missing or reordered start-up message fails the test.
    EXPECT_EQ(logLines(), QStringList({"[INIT-001] Initialisation de l'application...",
                                       QString("[INFO] Numora version ") + kProgramVersion,
                                       "[INIT-002] Initialisation de BoxStore...",
                                       "[INIT-003] BoxStore initialisé avec succès",
                                       "[MIGR-001] Vérification des données...",
                                       "[MIGR-001] Début de la vérification de migration...",
                                       "[MIGR-INFO] Pas de boîte de cartons à migrer",
                                       "[MIGR-INFO] Pas de boîte de parties à migrer",
                                       "[MIGR-006] Migration terminée",
                                       "[INIT-004] Configuration de la fenêtre...",
                                       "[INFO] APPLICATION PRÊTE"}));
    EXPECT_TRUE(ErrorDialogQueue::instance().takeAll().isEmpty());
}

// When the documents folder cannot be found, start-up does not complete, reports the log failure
// on standard output and queues one ERR-001 dialog.
TEST(Startup, WithoutADocumentsDirectoryTheFallbackStartQueuesTheErrorDialog) {
    numora::testing::installTestServices();
    // The failing directory service is registered over the test one, then the context is bound
    // again to take it up.
    ServiceRegistry::instance().add<StandardDirectories>(channel::kStandardDirectories, std::make_shared<NoDocuments>());
    AppContext::instance().bindServices();
    ::testing::internal::CaptureStdout();
    // Standard output is captured around start-up because a log that cannot be written is reported
    // there.
    const StartupOutcome outcome = runStartup();
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(outcome.completed);
    EXPECT_NE(out.find("Erreur d'écriture du log: "), std::string::npos) << out;
    const QStringList dialogs = ErrorDialogQueue::instance().takeAll();
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_TRUE(dialogs.first().startsWith("Une erreur est survenue lors du démarrage (ERR-001)."));
}

// The sound-effects preference is switched on first, so that only the handler can turn it off.
TEST(UncaughtErrorHandler, LogsTheErrorAndSwitchesSoundOffOnlyForAudioFailures) {
    numora::testing::installTestServices();
    runStartup();
    auto prefs = AppContext::instance().preferences;
    prefs->setBool(prefs::kSoundEffects, true);
    // The lower-case "audioerror" does not count as an audio failure, so the preference stays on.
    guarded("test", [] { throw std::runtime_error("audioerror in lower case"); });
    EXPECT_EQ(prefs->getBool(prefs::kSoundEffects), true);
    guarded("test", [] { throw std::runtime_error("AudioError: no device"); });
    EXPECT_EQ(prefs->getBool(prefs::kSoundEffects), false);
    const QStringList lines = logLines();
    ASSERT_FALSE(lines.isEmpty());
    // The last kept line belongs to the second failure, because logLines drops its "Stack:"
    // continuation line.
    EXPECT_TRUE(lines.last().startsWith("[ERR-002] Erreur non capturée: AudioError: no device"));
}
