/*
 * Renames the card and game box files of earlier versions to their current names in the documents
 * folder, logging each step under its code. migrateOne handles one pair of names. It renames only
 * when the old file exists and the new one does not, and it logs a failed rename without stopping.
 * handleMigration runs the two renames in order inside one try block. A thrown error, such as an
 * empty folder path or a failing existence test, skips what is left and returns the dialog text
 * instead of nothing.
 */
#include "core/migration.h"

#include "core/app_log.h"
#include "core/store_words.h"

#include <string_view>

namespace numora {
namespace {

// Holds the old file name and the box it becomes, plus four log lines: start, success, failure
// (followed by the system's reason) and nothing to do.
struct Rename {
    std::string_view oldName;
    std::string_view newBox;
    std::string_view starting, done, failed, nothing;
};

std::filesystem::path boxFile(const std::filesystem::path& dir, std::string_view name) {
    return dir / (std::string(name) + "." + std::string(kBoxExtension));
}

void migrateOne(const std::filesystem::path& dir, const Rename& r) {
    const auto oldFile = boxFile(dir, r.oldName);
    const auto newFile = boxFile(dir, r.newBox);
    // Existence tests throw on I/O errors: that breaks the migration off, as it should.
    if (std::filesystem::exists(oldFile) && !std::filesystem::exists(newFile)) {
        AppLog::logToFile(r.starting);
        std::error_code error;
        // The error_code overload reports a failed rename instead of throwing, so a failure on the
        // card box still lets the game box be tried.
        std::filesystem::rename(oldFile, newFile, error);
        if (error)
            AppLog::logToFile(std::string(r.failed) + error.message());
        else
            AppLog::logToFile(r.done);
    } else {
        // Also logged when both files exist; the old one then stays in place untouched.
        AppLog::logToFile(r.nothing);
    }
}

} // namespace

std::optional<std::string> handleMigration(const std::filesystem::path& documentsDir) {
    try {
        AppLog::logToFile("[MIGR-001] Début de la vérification de migration...");
        if (documentsDir.empty()) throw std::runtime_error("dossier des documents introuvable");
        migrateOne(documentsDir, {"cardBox_v1.01", kCardsBox, "[MIGR-002] Renommage de la boîte de cartons...",
                                  "[MIGR-003] Boîte de cartons renommée avec succès",
                                  "[ERR-002] Erreur lors du renommage de la boîte de cartons: ",
                                  "[MIGR-INFO] Pas de boîte de cartons à migrer"});
        migrateOne(documentsDir, {"gameBox_v1.00", kGamesBox, "[MIGR-004] Renommage de la boîte de parties...",
                                  "[MIGR-005] Boîte de parties renommée avec succès",
                                  "[ERR-004] Erreur lors du renommage de la boîte de parties: ",
                                  "[MIGR-INFO] Pas de boîte de parties à migrer"});
        AppLog::logToFile("[MIGR-006] Migration terminée");
        return std::nullopt;
    } catch (const std::exception& error) {
        AppLog::logToFile(std::string("[ERR-005] Erreur lors de la migration: ") + error.what());
        AppLog::logToFile("[ERR-005] Stack trace: handleMigration");
        return "Une erreur est survenue lors de la migration des données (ERR-005). "
               "Certaines données pourraient ne pas être disponibles.";
    }
}

} // namespace numora
