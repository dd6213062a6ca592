// The prizes editor used as an organiser would, from the dashboard's rail.
#include "support/window_actions.h"

#include "app/shared/app_context.h"
#include "app/prizes/prize_editor_page_state.h"
#include "app/shared/startup.h"
#include "core/box_store.h"
#include "core/lotto_card.h"
#include "core/store_words.h"

#include <QQmlProperty>

#include <gtest/gtest.h>

using namespace numora;
using namespace numora::testing;

namespace {

// Stores prizes named as given, numbered from 1, before the program starts.
void storePrizes(const std::vector<std::string>& names) {
    runStartup();
    BoxStore& store = AppContext::instance().store();
    auto prizes = store.openBox<Prize>(kPrizesBox);
    int64_t number = 0;
    for (const std::string& name : names) {
        Prize prize(std::nullopt, name, "Mairie", 10.0, "", PrizeStatus::draft, ++number);
        prizes->put(prize.id, prize);
    }
    store.closeAll();
}

std::optional<Prize> stored(const std::string& name) {
    for (const Prize& prize : AppContext::instance().store().openBox<Prize>(kPrizesBox)->values())
        if (prize.name == name) return prize;
    return std::nullopt;
}

QString tileValue(WindowHarness& ui, const char* tile) {
    QQuickItem* item = ui.find(tile);
    auto* label = item ? item->findChild<QQuickItem*>("tileValue") : nullptr;
    return label ? QQmlProperty::read(label, "text").toString() : QStringLiteral("<absent>");
}

void openPrizes(WindowHarness& ui) {
    ui.click(ui.find("railPrizes"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("PrizeEditorPage") != nullptr; }));
    ui.settle(300);
}

QString priceShownFor(WindowHarness& ui, const QString& name) {
    QQuickItem* row = ui.find("prizeRow:" + name);
    auto* price = row ? row->findChild<QQuickItem*>("priceLine") : nullptr;
    return price ? QQmlProperty::read(price, "text").toString() : QStringLiteral("<absent>");
}

// The notice showing stays until its action is clicked: a loaded machine can take longer
// than its 5 seconds between two steps of a test, which is not what the test is about.
void holdShownNotice(WindowHarness& ui) {
    for (QObject* timer : ui.window()->findChildren<QObject*>(QStringLiteral("noticeTimer")))
        if (timer->property("running").toBool()) timer->setProperty("interval", 600000);
}

} // namespace

TEST(PrizeScreen, MakeAPrizeGiveItAPriceAndTheDashboardCountsIt) {
    WindowHarness ui;
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    EXPECT_EQ(tileValue(ui, "tileExpenses"), "0.00€");
    openPrizes(ui);
    ASSERT_NE(ui.find("emptyView"), nullptr);

    ui.click(ui.find("addPrizeButton"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("prizeRow:Nouveau lot") != nullptr; }));
    EXPECT_EQ(textOf(ui, "prizeNumberInput"), "1");
    EXPECT_EQ(textOf(ui, "prizePriceInput"), "0.0");
    EXPECT_EQ(ui.find("changesBanner"), nullptr);

    ui.typeInto("prizeNameInput", "Panier garni");
    ui.typeInto("prizePriceInput", "12,50");
    ASSERT_NE(ui.find("changesBanner"), nullptr);
    ui.click(ui.find("saveChanges"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("changesBanner") == nullptr; }));
    EXPECT_EQ(priceShownFor(ui, "Panier garni"), "12.50 €");
    EXPECT_EQ(textOf(ui, "prizePriceInput"), "12.5");

    // A price that is no number: said under the field, the form kept, nothing written.
    ui.typeInto("prizePriceInput", "douze");
    ui.click(ui.find("saveChanges"));
    EXPECT_TRUE(ui.waitFor([&] { return ui.find("prizePriceError") != nullptr; }));
    EXPECT_EQ(textOf(ui, "prizePriceError"), "Veuillez entrer un prix valide");
    EXPECT_NE(ui.find("changesBanner"), nullptr);
    EXPECT_EQ(textOf(ui, "prizePriceInput"), "douze");
    EXPECT_EQ(stored("Panier garni")->purchasePrice, 12.5);

    ui.typeInto("prizePriceInput", "20");
    EXPECT_EQ(ui.find("prizePriceError"), nullptr);
    ui.click(ui.find("saveChanges"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("changesBanner") == nullptr; }));
    ui.click(ui.find("backButton"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("statsCard") != nullptr; }));
    EXPECT_TRUE(ui.waitFor([&] { return tileValue(ui, "tileExpenses") == "20.00€"; }));
    EXPECT_EQ(tileValue(ui, "tilePrizes"), "1");
    ui.expectNoQmlWarnings();
}

TEST(PrizeScreen, ChangesAreNeverDroppedWhenAnotherPrizeIsChosenOrTheScreenIsLeft) {
    WindowHarness ui;
    storePrizes({"Velo", "Panier"});
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    openPrizes(ui);
    ui.click(ui.find("prizeRow:Velo"));
    ui.typeInto("prizeNameInput", "Velo rouge");

    ui.click(ui.find("prizeRow:Panier"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("unsavedChangesDialog") != nullptr; }));
    ui.click(ui.find("unsavedStay"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("unsavedChangesDialog") == nullptr; }));
    EXPECT_EQ(textOf(ui, "prizeNameInput"), "Velo rouge");
    EXPECT_NE(ui.find("changesBanner"), nullptr);

    ui.click(ui.find("prizeRow:Panier"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("unsavedDiscard") != nullptr; }));
    ui.click(ui.find("unsavedDiscard"));
    ASSERT_TRUE(ui.waitFor([&] { return textOf(ui, "prizeNameInput") == "Panier"; }));
    // The question fades out over the screen; the next clicks wait until it has gone.
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("unsavedChangesDialog") == nullptr; }));
    EXPECT_EQ(ui.find("changesBanner"), nullptr);
    EXPECT_TRUE(stored("Velo"));

    ui.typeInto("prizeProviderInput", "Epicerie");
    ui.click(ui.find("backButton"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("unsavedSave") != nullptr; }));
    EXPECT_NE(ui.find("PrizeEditorPage"), nullptr);
    ui.click(ui.find("unsavedSave"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("statsCard") != nullptr; }));
    EXPECT_EQ(stored("Panier")->provider, "Epicerie");
    ui.expectNoQmlWarnings();
}

TEST(PrizeScreen, DeleteTheTickedPrizeThenEverythingAndUndoEachInTurn) {
    WindowHarness ui;
    storePrizes({"A", "B", "C"});
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    openPrizes(ui);
    PrizeEditorPageState* state = ui.window()->findChild<PrizeEditorPageState*>();
    ASSERT_NE(state, nullptr);

    // A ticked, B shown: the ticked one goes.
    ui.click(ui.find("prizeCheck:A"));
    ui.click(ui.find("prizeRow:B"));
    EXPECT_EQ(textOf(ui, "selectionCounter"), "1 / 3");
    ui.chooseMenuEntry("deleteMenu", "Supprimer le lot sélectionné");
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("confirmYes") != nullptr; }));
    ui.click(ui.find("confirmYes"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("prizeRow:A") == nullptr; }));
    EXPECT_NE(ui.find("prizeRow:B"), nullptr);
    ASSERT_TRUE(noticeSays(ui, "1 lot(s) supprimé(s)"));
    holdShownNotice(ui);

    // A second deletion while the first notice shows (started from the state: through the
    // menus it could outlast the notice's 5 seconds on a slow machine): its notice waits.
    state->requestDelete(true);
    state->confirmDelete();
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("emptyView") != nullptr; }));
    EXPECT_EQ(textOf(ui, "noticeText"), "1 lot(s) supprimé(s)");

    ui.click(ui.find("noticeAction"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("prizeRow:A") != nullptr; }));
    ASSERT_TRUE(noticeSays(ui, "Tous les lots ont été supprimés"));
    holdShownNotice(ui);
    ui.click(ui.find("noticeAction"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("prizeRow:C") != nullptr; }));
    EXPECT_TRUE(noticeSays(ui, "Suppression annulée"));
    EXPECT_EQ(state->prizeCount(), 3);
    EXPECT_EQ(AppContext::instance().store().openBox<Prize>(kPrizesBox)->length(), 3u);
    ui.expectNoQmlWarnings();
}

TEST(PrizeScreen, SearchAndChipsNarrowTheList) {
    WindowHarness ui;
    storePrizes({"Panier garni", "Velo", "Bon d'achat"});
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    openPrizes(ui);
    ui.typeInto("searchField", "panier mairie");
    EXPECT_EQ(textOf(ui, "selectionCounter"), "0 / 1");
    EXPECT_NE(ui.find("prizeRow:Panier garni"), nullptr);
    ui.click(ui.find("clearSearch"));
    EXPECT_EQ(textOf(ui, "selectionCounter"), "0 / 3");
    ui.click(ui.find("chip:Validé"));
    EXPECT_NE(ui.find("noMatchView"), nullptr);
    ui.click(ui.find("chip:Brouillon"));
    EXPECT_EQ(textOf(ui, "selectionCounter"), "0 / 3");
    ui.expectNoQmlWarnings();
}

TEST(PrizeScreen, ANewPrizeSlidesIntoViewAtTheEndOfALongList) {
    WindowHarness ui;
    std::vector<std::string> names;
    for (int i = 1; i <= 40; ++i) names.push_back("Lot " + std::to_string(i));
    storePrizes(names);
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    openPrizes(ui);
    ui.click(ui.find("addPrizeButton"));
    QQuickItem* list = ui.find("prizeList");
    ASSERT_NE(list, nullptr);
    QQuickItem* row = nullptr;
    ASSERT_TRUE(ui.waitFor([&] { return (row = ui.find("prizeRow:Nouveau lot")) != nullptr; }));
    ui.settle(500);
    const qreal top = row->mapToItem(list, QPointF(0, 0)).y();
    EXPECT_GE(top, 0);
    EXPECT_LE(top + row->height(), list->height() + 1);
    EXPECT_EQ(textOf(ui, "prizeNumberInput"), "41");
    ui.expectNoQmlWarnings();
}

// A prizes box that cannot be read is said, never shown as an empty list to fill again.
TEST(PrizeScreen, AnUnreadableBoxIsSaidAndNothingCanBeEdited) {
    WindowHarness ui;
    runStartup();
    {
        BoxStore& store = AppContext::instance().store();
        store.openBox<Value>(kPrizesBox)->put(
            "intruder", Value(CustomValue{std::any(LottoCard(1, "LOT", "", "new", "Asso", false))}));
        store.closeAll();
    }
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    openPrizes(ui);
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("boxErrorView") != nullptr; }));
    EXPECT_EQ(textOf(ui, "boxErrorTitle"), "Impossible de lire les lots");
    EXPECT_EQ(ui.find("emptyView"), nullptr);
    EXPECT_EQ(ui.find("addPrizeButton"), nullptr);
    EXPECT_EQ(ui.find("deleteMenuButton"), nullptr);
    ui.expectNoQmlWarnings();
}
