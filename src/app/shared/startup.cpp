#include "app/shared/startup.h"

#include "app/shared/app_context.h"
#include "app/shared/box_status.h"
#include "app/shared/error_dialogs.h"
#include "app/shared/path_qstring.h"
#include "core/version.h"
#include "core/app_log.h"
#include "core/box_store.h"
#include "core/instance_lock.h"
#include "core/migration.h"
#include "core/record_adapters.h"
#include "core/store_words.h"
#include "platform/open_file_limit.h"

#include <QDir>

#include <stdexcept>
#include <string>

namespace numora {
namespace {

std::string storeWord() { return std::string(kStoreName); }

bool initialiseStore(const QString& documentsDir) {
    AppLog::logToFile("[INIT-002] Initialisation de " + storeWord() + "...");
    try {
        BoxStore& store = AppContext::instance().store();
        store.initialise(toPath(documentsDir));
        registerRecordAdapters(store);
        store.onDamageSetAside(&sayDamageSetAside);
        AppLog::logToFile("[INIT-003] " + storeWord() + " initialisé avec succès");
        return true;
    } catch (const std::exception& error) {
        AppLog::logToFile("[ERR-001] Erreur lors de l'initialisation de " + storeWord() + ": " + error.what());
        return false;
    }
}

} // namespace

StartupOutcome runStartup() {
    StartupOutcome outcome;
    AppContext& context = AppContext::instance();
    // Before any file is opened: the phones of a full hall must never leave the program
    // without a file to write its log or its boxes to.
    raiseOpenFileLimit();
    try {
        if (!context.standardDirectories) throw std::runtime_error("service des dossiers standard absent");
        const QString documents = context.standardDirectories->documentsPath() + QStringLiteral("/Numora");
        if (!QDir().mkpath(documents))
            throw std::runtime_error("création impossible du dossier " + documents.toStdString());
        context.documentsDir = documents;
        AppLog::bind(toPath(documents));
        AppLog::logToFile("[INIT-001] Initialisation de l'application...");
        // Which version wrote what follows, for whoever reads the log after an evening.
        AppLog::logToFile(std::string("[INFO] Numora version ") + kProgramVersion);
        // A second copy touches neither the boxes nor the old files: the first one holds them.
        if (!acquireInstanceLock(toPath(documents))) {
            outcome.otherCopyRunning = true;
            return outcome;
        }
        // From here on, entry points hand their failures to the uncaught-error handler.
        outcome.storeReady = initialiseStore(documents);
        AppLog::logToFile("[MIGR-001] Vérification des données...");
        if (auto dialog = handleMigration(toPath(documents)))
            showErrorDialog(QString::fromStdString(*dialog));
        AppLog::logToFile("[INIT-004] Configuration de la fenêtre...");
        if (!context.windowManager) throw std::runtime_error("gestionnaire de fenêtres absent");
        AppLog::logToFile("[INFO] APPLICATION PRÊTE");
        outcome.completed = true;
    } catch (const std::exception& error) {
        AppLog::logToFile(std::string("[ERR-001] Erreur lors du démarrage: ") + error.what());
        showErrorDialog(QStringLiteral(
            "Une erreur est survenue lors du démarrage (ERR-001). L'application va démarrer mais certaines "
            "fonctionnalités peuvent ne pas fonctionner correctement."));
    }
    return outcome;
}

} // namespace numora
