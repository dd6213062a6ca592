/*
 * Checks handleMigration against a real folder on disk. The fixture gives each test its own
 * temporary directory and binds AppLog to it, so the migration's log lands in numora.log inside
 * that folder. TearDown unbinds the log and deletes the folder. Each test lays out old and new box
 * files, runs the migration, then reads back file contents and the log.
 */
#include "core/app_log.h"
#include "core/migration.h"
#include "core/system_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace numora;
namespace fs = std::filesystem;

namespace {

class MigrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name both go into the folder name, so concurrent runs and
        // separate tests never share or wipe each other's folder.
        dir = fs::temp_directory_path() / ("numora_migration_" + std::to_string(currentProcessId()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clearing first removes leftovers from an earlier run that stopped before TearDown.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // From here on the log is written to numora.log in dir, which the tests read as a plain
        // file.
        AppLog::bind(dir);
    }
    void TearDown() override {
        AppLog::unbind();
        fs::remove_all(dir);
    }
    // The stream is a temporary, so it closes and flushes at the end of the statement, before the
    // migration runs. An existing file of that name is overwritten.
    void touch(const std::string& name, const std::string& content) { std::ofstream(dir / name) << content; }
    std::string read(const std::string& name) {
        std::stringstream text;
        text << std::ifstream(dir / name).rdbuf();
        return text.str();
    }
    fs::path dir;
};

} // namespace

TEST_F(MigrationTest, RenamesOnlyWhenTheOldFileExistsAndTheNewOneDoesNot) {
    touch("cardBox_v1.01.box", "old cards");
    touch("numora_cards.box", "new cards");
    touch("gameBox_v1.00.box", "old games");

    // No message means the migration reported no error.
    EXPECT_EQ(handleMigration(dir), std::nullopt);

    // The card box stays put because its new name already exists. The game box has no counterpart,
    // so it is renamed and keeps its contents.
    EXPECT_EQ(read("cardBox_v1.01.box"), "old cards");
    EXPECT_EQ(read("numora_cards.box"), "new cards");
    EXPECT_FALSE(fs::exists(dir / "gameBox_v1.00.box"));
    EXPECT_EQ(read("numora_games.box"), "old games");

    const std::string log = read("numora.log");
    const char* expectedInOrder[] = {"[MIGR-001] Début de la vérification de migration...",
                                     "[MIGR-INFO] Pas de boîte de cartons à migrer",
                                     "[MIGR-004] Renommage de la boîte de parties...",
                                     "[MIGR-005] Boîte de parties renommée avec succès", "[MIGR-006] Migration terminée"};
    // Each search starts where the previous line was found, so the lines must appear in this
    // order, not merely somewhere in the log.
    size_t at = 0;
    for (const char* line : expectedInOrder) {
        at = log.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << "\n" << log;
    }
}

TEST_F(MigrationTest, ASecondRunMovesNothingAndOnlyReportsNothingToDo) {
    touch("gameBox_v1.00.box", "old games");
    handleMigration(dir);
    // Removing the first run's log and binding again leaves only the second run's lines to check.
    fs::remove(dir / "numora.log");
    AppLog::bind(dir);
    handleMigration(dir);
    const std::string log = read("numora.log");
    EXPECT_EQ(log.find("MIGR-004"), std::string::npos);
    EXPECT_NE(log.find("[MIGR-INFO] Pas de boîte de parties à migrer"), std::string::npos);
}

TEST_F(MigrationTest, AnUnusableDirectoryBreaksOffWithTheErrorDialogText) {
    // An empty path cannot hold the boxes, so the migration breaks off and returns the dialog text
    // carrying ERR-005. It logs the same code.
    const auto message = handleMigration(fs::path());
    ASSERT_TRUE(message.has_value());
    EXPECT_NE(message->find("(ERR-005)"), std::string::npos);
    EXPECT_NE(read("numora.log").find("[ERR-005] Erreur lors de la migration: "), std::string::npos);
}
