// The draws and prizes go out through their editor's exchange menu and come back in:
// draws come back as new ones beside the old, prizes replace themselves.
#include "support/window_actions.h"

#include "app/shared/app_context.h"
#include "app/editor/editor_page_state.h"
#include "app/prizes/prize_editor_page_state.h"
#include "core/box_store.h"
#include "core/game.h"
#include "core/prize.h"
#include "core/store_words.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace numora;
using namespace numora::testing;

namespace {

// One row of the parameterised test: the object names to click and wait for, the menu entries and
// the notice texts to expect, the exported file's name, and two callbacks. One callback puts three
// records into the store before the page opens; the other counts what the store holds once the
// import is done.
struct EditorExchange {
    const char* rail;
    const char* page;
    std::function<void()> seedThree;
    const char* exportEntry;
    const char* exported;
    const char* fileName;
    const char* importEntry;
    const char* imported;
    std::function<std::size_t()> stored;
};

// Builds both rows on each call. Index 0 is draws and index 1 is prizes, and the test picks
// between them with its boolean parameter. The lambdas capture the store by reference, so they act
// on the AppContext store at the moment they run.
std::vector<EditorExchange> editorExchanges() {
    BoxStore& store = AppContext::instance().store();
    return {
        {"railEditor", "EditorPage",
         [&store] {
             auto box = store.openBox<Game>(kGamesBox);
             for (int n = 1; n <= 3; ++n) {
                 // Draws 1 to 3 are each stored under their own id, so the box holds three records
                 // before the export.
                 Game draw(n, "Tirage " + std::to_string(n), "Quine", "Jambon", false, false, "ready", {}, "");
                 box->put(draw.id, draw);
             }
         },
         "Exporter les tirages", "3 tirages ont été exportés.", "export_tirages_numroa.json", "Importer les tirages",
         "3 tirages ont été importés", [&store] { return store.openBox<Game>(kGamesBox)->length(); }},
        {"railPrizes", "PrizeEditorPage",
         [&store] {
             auto box = store.openBox<Prize>(kPrizesBox);
             for (int n = 1; n <= 3; ++n) {
                 Prize prize(std::nullopt, "Lot " + std::to_string(n), "Épicerie", 10.0 * n, "", PrizeStatus::validated,
                             n);
                 box->put(prize.id, prize);
             }
         },
         "Exporter les lots", "3 lots ont été exportés.", "export_lots_numroa.json", "Importer les lots",
         "3 lots ont été importés.", [&store] { return store.openBox<Prize>(kPrizesBox)->length(); }},
    };
}

} // namespace

class EditorExchangeTest : public ::testing::TestWithParam<bool> {};

TEST_P(EditorExchangeTest, RecordsExportedThroughTheMenuComeBackThroughIt) {
    const bool draws = GetParam();
    WindowHarness ui;
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    // The row is copied out of the temporary vector, so its callbacks stay usable after that
    // vector is gone.
    const EditorExchange kind = editorExchanges()[draws ? 0 : 1];
    kind.seedThree();
    ui.click(ui.find(kind.rail));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find(kind.page) != nullptr; }));
    ui.settle(300);

    QTemporaryDir dir;
    // The fake chooser hands back the temporary directory, so the export lands at dir/fileName,
    // which is checked just below.
    ui.services.chooser->nextDirectory = dir.path();
    ui.chooseMenuEntry("exchangeMenu", kind.exportEntry);
    ASSERT_TRUE(noticeSays(ui, kind.exported));
    EXPECT_TRUE(ui.waitFor([&] { return ui.find("progressDialog") == nullptr; }));
    const QString file = dir.filePath(kind.fileName);
    ASSERT_TRUE(QFile::exists(file));
    // The export's notice has to be gone first; otherwise noticeSays could match the old bar
    // instead of the import's message.
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("noticeBar") == nullptr; }));

    ui.services.chooser->nextFile = file;
    ui.chooseMenuEntry("exchangeMenu", kind.importEntry);
    ASSERT_TRUE(noticeSays(ui, kind.imported));
    EXPECT_TRUE(ui.waitFor([&] { return ui.find("progressDialog") == nullptr; }));
    // Draws never keep the file's identity; prizes take their own place again.
    EXPECT_EQ(kind.stored(), draws ? 6u : 3u);
    // The page state has to agree with the store: 3 seeded draws plus 3 imported ones make 6,
    // while prizes stay at 3.
    if (draws) {
        auto* state = ui.window()->findChild<EditorPageState*>();
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->drawCount(), 6);
    } else {
        auto* state = ui.window()->findChild<PrizeEditorPageState*>();
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->prizeCount(), 3);
    }
    ui.expectNoQmlWarnings();
}

// true runs the draws row and is named "Draws"; false runs the prizes row and is named "Prizes".
INSTANTIATE_TEST_SUITE_P(DrawsAndPrizes, EditorExchangeTest, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "Draws" : "Prizes"); });
