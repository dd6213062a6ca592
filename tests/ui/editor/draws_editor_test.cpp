// The draws editor used as an organiser would, from the dashboard's rail: draws made,
// edited, switched with unsaved edits, dragged, deleted and brought back; the
// intermission set up in both of its display modes.
#include "support/window_actions.h"

#include "app/shared/app_context.h"
#include "app/editor/editor_page_state.h"
#include "app/shared/startup.h"
#include "core/box_store.h"
#include "core/intermission.h"
#include "core/store_words.h"

#include <QDir>
#include <QImage>
#include <QQmlProperty>
#include <QTest>

#include <set>

#include <gtest/gtest.h>

using namespace numora;
using namespace numora::testing;

namespace {

BoxStore& store() { return AppContext::instance().store(); }

// Draws stored before the window opens: number and state; a done draw has drawn numbers.
void storeDraws(const std::vector<std::pair<int64_t, std::string>>& draws) {
    runStartup();
    auto box = store().openBox<Game>(kGamesBox);
    for (const auto& [number, state] : draws) {
        Game draw(number, "Tirage " + std::to_string(number), "Quine", "", state == "done", state == "done", state,
                  {}, "");
        if (state == "done") draw.drawnNumbersList = {57, 3, 21};
        box->put(draw.id, draw);
    }
    store().closeAll();
}

std::vector<Game> storedDraws() {
    std::vector<Game> draws = store().openBox<Game>(kGamesBox)->values();
    std::sort(draws.begin(), draws.end(), [](const Game& a, const Game& b) { return a.number < b.number; });
    return draws;
}

EditorPageState* openEditor(WindowHarness& ui) {
    ui.click(ui.find("railEditor"));
    if (!ui.waitFor([&] { return ui.find("EditorPage") != nullptr; })) return nullptr;
    ui.settle(300);
    return ui.window()->findChild<EditorPageState*>();
}

// Drags a row by its handle and lets it go over the given row, in its upper or lower half.
void dragRow(WindowHarness& ui, const QString& handle, const QString& target, bool lowerHalf) {
    QQuickItem* grip = ui.find(handle);
    QQuickItem* over = ui.find(target);
    ASSERT_NE(grip, nullptr) << handle.toStdString();
    ASSERT_NE(over, nullptr) << target.toStdString();
    const QPoint from = grip->mapToScene(QPointF(grip->width() / 2, grip->height() / 2)).toPoint();
    const QPoint to(from.x(), int(over->mapToScene(QPointF(0, over->height() * (lowerHalf ? 0.8 : 0.2))).y()));
    QTest::mousePress(ui.window(), Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 8; ++step)
        QTest::mouseMove(ui.window(), from + (to - from) * step / 8, 15);
    EXPECT_NE(ui.find("dropLine"), nullptr) << "the place it would land is shown";
    QTest::mouseRelease(ui.window(), Qt::LeftButton, Qt::NoModifier, to);
    ui.settle(200);
}

} // namespace

TEST(DrawsEditor, CreateEditAndSwitchDrawsWithUnsavedChanges) {
    WindowHarness ui;
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    EditorPageState* state = openEditor(ui);
    ASSERT_NE(state, nullptr);
    EXPECT_NE(ui.find("drawsEmptyView"), nullptr);

    for (int n = 1; n <= 3; ++n) {
        ui.click(ui.find("addDrawButton"));
        ASSERT_TRUE(ui.waitFor([&] { return ui.find(QStringLiteral("drawRow:%1").arg(n)) != nullptr; }));
    }
    EXPECT_EQ(textOf(ui, "formHeading"), "Tirage 3");
    EXPECT_EQ(storedDraws().size(), 3u);

    // Edit the first draw: the banner comes up, the row shows the text.
    ui.click(ui.find("drawRow:1"));
    EXPECT_EQ(textOf(ui, "formHeading"), "Tirage 1");
    EXPECT_EQ(ui.find("changesBanner"), nullptr);
    ui.typeInto("prizeTextField", "Panier garni");
    EXPECT_NE(ui.find("changesBanner"), nullptr);
    EXPECT_EQ(storedDraws()[0].prize, "");

    // Another draw while the edits are unsaved: asked; going on editing keeps them.
    ui.click(ui.find("drawRow:2"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("unsavedChangesDialog") != nullptr; }));
    ui.click(ui.find("unsavedStay"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("unsavedChangesDialog") == nullptr; }));
    EXPECT_EQ(textOf(ui, "formHeading"), "Tirage 1");
    EXPECT_EQ(textOf(ui, "prizeTextField"), "Panier garni");

    // Asked again: saving writes draw 1, then draw 2 comes with its own empty text.
    ui.click(ui.find("drawRow:2"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("unsavedSave") != nullptr; }));
    ui.click(ui.find("unsavedSave"));
    ASSERT_TRUE(ui.waitFor([&] { return textOf(ui, "formHeading") == "Tirage 2"; }));
    EXPECT_EQ(storedDraws()[0].prize, "Panier garni");
    EXPECT_EQ(textOf(ui, "prizeTextField"), "");
    EXPECT_EQ(ui.find("changesBanner"), nullptr);

    // "Ignorer" brings the draw back as stored.
    ui.typeInto("prizeTextField", "Jambon");
    ui.click(ui.find("resetGameCheck"));
    ui.click(ui.find("discardChanges"));
    EXPECT_EQ(ui.find("changesBanner"), nullptr);
    EXPECT_EQ(textOf(ui, "prizeTextField"), "");
    EXPECT_TRUE(QQmlProperty::read(ui.find("resetGameCheck"), "checked").toBool());
    EXPECT_TRUE(state->currentGame()->resetGame);

    // The type "Autre" with its precision, saved from the banner.
    ui.click(ui.find("typeMenu"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("typeEntry:3") != nullptr; }));
    ui.click(ui.find("typeEntry:3"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("typeManualField") != nullptr; }));
    ui.typeInto("typeManualField", "Ligne du bas");
    ui.click(ui.find("saveChanges"));
    EXPECT_EQ(ui.find("changesBanner"), nullptr);
    EXPECT_EQ(storedDraws()[1].type, "Autre");
    EXPECT_EQ(storedDraws()[1].typeManual, "Ligne du bas");

    // Leaving with unsaved edits: asked; dropping them goes back to the dashboard.
    ui.typeInto("prizeTextField", "Oublié");
    ui.click(ui.find("backButton"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("unsavedDiscard") != nullptr; }));
    EXPECT_NE(ui.find("EditorPage"), nullptr);
    ui.click(ui.find("unsavedDiscard"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("EditorPage") == nullptr; }));
    EXPECT_EQ(storedDraws()[1].prize, "");
    ui.expectNoQmlWarnings();
}

TEST(DrawsEditor, ADoneDrawPutBackToReadyLosesItsNumbersAtTheSave) {
    WindowHarness ui;
    storeDraws({{1, "done"}, {2, "ready"}});
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    ASSERT_NE(openEditor(ui), nullptr);
    ui.click(ui.find("drawRow:1"));
    ASSERT_NE(ui.find("drawnNumbers"), nullptr);

    // Asked first: "Annuler" keeps the draw as it is.
    for (const char* answer : {"stateNoticeCancel", "stateNoticeOk"}) {
        ui.click(ui.find("stateMenu"));
        ASSERT_TRUE(ui.waitFor([&] { return ui.find("stateEntry:ready") != nullptr; }));
        ui.click(ui.find("stateEntry:ready"));
        ASSERT_TRUE(ui.waitFor([&] { return ui.find("stateNoticeDialog") != nullptr; }));
        if (std::string(answer) == "stateNoticeOk") break;
        ui.click(ui.find(answer));
        ASSERT_TRUE(ui.waitFor([&] { return ui.find("stateNoticeDialog") == nullptr; }));
        EXPECT_NE(ui.find("drawnNumbers"), nullptr);
        EXPECT_EQ(ui.find("changesBanner"), nullptr);
    }
    ui.click(ui.find("stateNoticeOk"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("stateNoticeDialog") == nullptr; }));
    EXPECT_EQ(ui.find("drawnNumbers"), nullptr);
    EXPECT_EQ(storedDraws()[0].drawnNumbersList.size(), 3u);
    ui.click(ui.find("saveChanges"));
    const Game saved = storedDraws()[0];
    EXPECT_EQ(saved.state, "ready");
    EXPECT_FALSE(saved.done);
    EXPECT_TRUE(saved.drawnNumbersList.empty());

    // "Terminée" chosen for a ready draw: no notice, and the draw is not marked done.
    ui.click(ui.find("drawRow:2"));
    ui.click(ui.find("stateMenu"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("stateEntry:done") != nullptr; }));
    ui.click(ui.find("stateEntry:done"));
    ui.settle(300);
    EXPECT_EQ(ui.find("stateNoticeDialog"), nullptr);
    ui.click(ui.find("saveChanges"));
    EXPECT_EQ(storedDraws()[1].state, "done");
    EXPECT_FALSE(storedDraws()[1].done);
    ui.expectNoQmlWarnings();
}

TEST(DrawsEditor, DragUnderAChipDeleteAndUndo) {
    WindowHarness ui;
    storeDraws({{1, "ready"}, {2, "draft"}, {3, "ready"}, {4, "draft"}, {5, "ready"}});
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    EditorPageState* state = openEditor(ui);
    ASSERT_NE(state, nullptr);
    const std::vector<Game> before = storedDraws();

    // The whole list: the first draw dropped below the last.
    dragRow(ui, "dragHandle:1", "drawRow:5", true);
    std::vector<Game> after = storedDraws();
    ASSERT_EQ(after.size(), 5u);
    EXPECT_EQ(after[4].id, before[0].id);
    EXPECT_EQ(after[0].id, before[1].id);
    EXPECT_EQ(after[4].title, "Tirage 5");

    // Under "Brouillon" the list shows the two draft draws, now numbered 1 and 3.
    ui.click(ui.find("chip:Brouillon"));
    EXPECT_EQ(textOf(ui, "selectionCounter"), "0 / 2");
    dragRow(ui, "dragHandle:3", "drawRow:1", false);
    after = storedDraws();
    ASSERT_EQ(after.size(), 5u);
    EXPECT_EQ(after[0].id, before[3].id) << "the dragged draw lands just before its visible neighbour";
    EXPECT_EQ(after[1].id, before[1].id);
    std::set<std::string> ids;
    for (std::size_t i = 0; i < after.size(); ++i) {
        ids.insert(after[i].id);
        EXPECT_EQ(after[i].number, int64_t(i) + 1);
    }
    EXPECT_EQ(ids.size(), 5u) << "no draw lost or doubled";
    EXPECT_EQ(textOf(ui, "selectionCounter"), "0 / 2");

    // Delete two ticked draws, then bring them back from the notice.
    ui.click(ui.find("chip:Tous"));
    ui.click(ui.find("drawCheck:2"));
    ui.click(ui.find("drawCheck:4"));
    EXPECT_EQ(textOf(ui, "selectionCounter"), "2 / 5");
    ui.chooseMenuEntry("deleteMenu", "Supprimer les tirages sélectionnés");
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("confirmYes") != nullptr; }));
    ui.click(ui.find("confirmYes"));
    ASSERT_TRUE(noticeSays(ui, "2 tirage(s) supprimée(s)"));
    EXPECT_EQ(storedDraws().size(), 3u);
    EXPECT_EQ(listRow(ui.find("drawList"), "drawRow:2"), nullptr);
    ui.click(ui.find("noticeAction"));
    ASSERT_TRUE(ui.waitFor([&] { return listRow(ui.find("drawList"), "drawRow:4") != nullptr; }));
    EXPECT_EQ(storedDraws().size(), 5u);
    EXPECT_EQ(state->drawCount(), 5);
    ui.expectNoQmlWarnings();
}

// With sixty draws, the draw being worked on stays where the volunteer sees it: the
// list is never sent back to its top by a save, a drag, "+", a deletion or its undo.
TEST(DrawsEditor, TheListKeepsItsPlaceThroughSaveDragAddDeleteAndUndo) {
    WindowHarness ui;
    std::vector<std::pair<int64_t, std::string>> programme;
    for (int64_t n = 1; n <= 60; ++n) programme.emplace_back(n, "ready");
    storeDraws(programme);
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    ASSERT_NE(openEditor(ui), nullptr);
    QQuickItem* list = ui.find("drawList");
    ASSERT_NE(list, nullptr);
    // Draw 30 a few rows down: a drag near the list's edge would scroll it on purpose.
    scrollListTo(ui, list, 26);
    const ListPlace place(ui, list);
    ASSERT_TRUE(place.scrolled());

    ui.click(ui.find("drawRow:30"));
    ui.typeInto("prizeTextField", "Jambon");
    ui.click(ui.find("saveChanges"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("changesBanner") == nullptr; }));
    place.expectKept("save", "drawRow:30");

    dragRow(ui, "dragHandle:30", "drawRow:31", true);
    ASSERT_EQ(storedDraws()[30].prize, "Jambon") << "the draw went one place down";
    place.expectKept("drag", "drawRow:31");

    // "+": the new draw takes the free prize text the field holds, and the field is empty after.
    ui.click(ui.find("addDrawButton"));
    ASSERT_TRUE(ui.waitFor([&] { return textOf(ui, "formHeading") == "Tirage 61"; }));
    EXPECT_EQ(textOf(ui, "prizeTextField"), "");
    EXPECT_EQ(storedDraws().back().prize, "Jambon");
    place.expectKept("add", "drawRow:31");

    ui.click(ui.find("drawCheck:32"));
    ui.click(ui.find("drawCheck:33"));
    ui.chooseMenuEntry("deleteMenu", "Supprimer les tirages sélectionnés");
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("confirmYes") != nullptr; }));
    ui.click(ui.find("confirmYes"));
    ASSERT_TRUE(noticeSays(ui, "2 tirage(s) supprimée(s)"));
    holdShownNotice(ui);
    EXPECT_EQ(listRow(list, "drawRow:32"), nullptr);
    place.expectKept("delete", "drawRow:31");

    ui.click(ui.find("noticeAction"));
    ASSERT_TRUE(ui.waitFor([&] { return listRow(list, "drawRow:32") != nullptr; }));
    place.expectKept("undo", "drawRow:31");
    EXPECT_TRUE(rowInView(list, listRow(list, "drawRow:33")));
    ui.expectNoQmlWarnings();
}

// A row's check box shows the selection, also when the volunteer stays with unsaved edits.
TEST(DrawsEditor, ACheckBoxLeftByStayingIsNotTicked) {
    WindowHarness ui;
    storeDraws({{1, "ready"}, {2, "ready"}, {3, "ready"}});
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    ASSERT_NE(openEditor(ui), nullptr);
    ui.click(ui.find("drawRow:1"));
    ui.typeInto("prizeTextField", "Panier garni");

    ui.click(ui.find("drawCheck:2"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("unsavedStay") != nullptr; }));
    ui.click(ui.find("unsavedStay"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("unsavedChangesDialog") == nullptr; }));
    EXPECT_FALSE(QQmlProperty::read(ui.find("drawCheck:2"), "checked").toBool());
    EXPECT_EQ(textOf(ui, "selectionCounter"), "0 / 3");

    // Asked again and saved: now it is ticked.
    ui.click(ui.find("drawCheck:2"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("unsavedSave") != nullptr; }));
    ui.click(ui.find("unsavedSave"));
    ASSERT_TRUE(ui.waitFor([&] { return textOf(ui, "selectionCounter") == "1 / 3"; }));
    EXPECT_TRUE(QQmlProperty::read(ui.find("drawCheck:2"), "checked").toBool());
    ui.expectNoQmlWarnings();
}

TEST(DrawsEditor, TheIntermissionInBothDisplayModes) {
    WindowHarness ui;
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    ASSERT_NE(openEditor(ui), nullptr);
    const QString picture = AppContext::instance().documentsDir + "/buvette.png";
    QImage image(320, 180, QImage::Format_RGB32);
    image.fill(QColor("#ffb74d"));
    ASSERT_TRUE(image.save(picture));
    auto stored = [] { return store().openBox<Intermission>(kIntermissionsBox)->values(); };

    ui.click(ui.find("intermissionButton"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("intermissionDialog") != nullptr; }));
    EXPECT_EQ(ui.find("intermissionMessage"), nullptr) << "full screen by default";
    EXPECT_EQ(ui.find("deleteIntermission"), nullptr);
    ui.click(ui.find("saveIntermission"));
    EXPECT_TRUE(noticeSays(ui, "Veuillez remplir le titre"));

    ui.typeInto("intermissionTitle", "Pause buvette");
    ui.services.chooser->nextFile = picture;
    ui.click(ui.find("selectImage"));
    EXPECT_TRUE(noticeSays(ui, "Image sélectionnée avec succès"));
    EXPECT_NE(ui.find("imageChosen"), nullptr);
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("imagePreview") != nullptr; }));
    ui.click(ui.find("saveIntermission"));
    EXPECT_TRUE(noticeSays(ui, "Entracte créée avec succès"));
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_EQ(QString::fromStdString(stored().front().imagePath), picture);
    EXPECT_TRUE(stored().front().showImageFullScreen);
    EXPECT_NE(ui.find("deleteIntermission"), nullptr);
    EXPECT_NE(ui.find("deleteImage"), nullptr);

    // Text mode: the message shows, the picture box hides, the picture stays.
    ui.click(ui.find("modeText"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("intermissionMessage") != nullptr; }));
    EXPECT_EQ(ui.find("imageGroup"), nullptr);
    EXPECT_EQ(ui.find("deleteImage"), nullptr);
    ui.typeInto("intermissionMessage", "Crêpes 2 €\nCafé 1 €");
    ui.click(ui.find("saveIntermission"));
    EXPECT_TRUE(noticeSays(ui, "Entracte mise à jour avec succès"));
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_EQ(stored().front().message, "Crêpes 2 €\nCafé 1 €");
    EXPECT_FALSE(stored().front().showImageFullScreen);
    EXPECT_EQ(QString::fromStdString(stored().front().imagePath), picture);

    // Closed and opened again: the stored values.
    ui.typeInto("intermissionTitle", "Pas enregistré");
    ui.click(ui.find("closeIntermission"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("intermissionDialog") == nullptr; }));
    ui.click(ui.find("intermissionButton"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("intermissionDialog") != nullptr; }));
    EXPECT_EQ(textOf(ui, "intermissionTitle"), "Pause buvette");

    // Deleted after its confirmation: both windows close, the box is empty.
    ui.click(ui.find("deleteIntermission"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("confirmYes") != nullptr; }));
    EXPECT_EQ(textOf(ui, "confirmYes"), "Oui, supprimer");
    ui.click(ui.find("confirmYes"));
    EXPECT_TRUE(noticeSays(ui, "Entracte supprimée avec succès"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("intermissionDialog") == nullptr; }));
    EXPECT_TRUE(stored().empty());
    ui.click(ui.find("intermissionButton"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("intermissionDialog") != nullptr; }));
    EXPECT_EQ(textOf(ui, "intermissionTitle"), "");
    EXPECT_EQ(ui.find("deleteIntermission"), nullptr);
    ui.expectNoQmlWarnings();
}

TEST(DrawsEditor, AnUnreadableDrawsBoxIsSaidAndNothingCanBeAdded) {
    WindowHarness ui;
    runStartup();
    ASSERT_TRUE(QDir().mkpath(AppContext::instance().documentsDir + "/numora_games.box"));
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    ASSERT_NE(openEditor(ui), nullptr);
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("boxErrorView") != nullptr; }));
    EXPECT_EQ(textOf(ui, "boxErrorTitle"), "Impossible de lire les tirages");
    EXPECT_EQ(ui.find("drawsEmptyView"), nullptr);
    EXPECT_EQ(ui.find("addDrawButton"), nullptr);
    EXPECT_EQ(ui.find("deleteMenuButton"), nullptr);
    EXPECT_NE(ui.find("intermissionButton"), nullptr) << "the intermission has a box of its own";
    ui.expectNoQmlWarnings();
}
