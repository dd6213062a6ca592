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
    // Starts the program's setup first so the store can be opened, then closes the store again
    // before the window is started, as the tests do before startPastWelcome.
    runStartup();
    BoxStore& store = AppContext::instance().store();
    auto prizes = store.openBox<Prize>(kPrizesBox);
    int64_t number = 0;
    for (const std::string& name : names) {
        // Every prize gets provider "Mairie", price 10.0 and the draft status; numbers follow the
        // list's order, so {"A", "B", "C"} gives 1, 2 and 3. The shared provider is what the
        // two-word search below relies on.
        Prize prize(std::nullopt, name, "Mairie", 10.0, "", PrizeStatus::draft, ++number);
        prizes->put(prize.id, prize);
    }
    store.closeAll();
}

// Reads the stored box, not the screen's state, so it shows what was written; the first prize with
// that name wins, and nullopt when there is none.
std::optional<Prize> stored(const std::string& name) {
    for (const Prize& prize : AppContext::instance().store().openBox<Prize>(kPrizesBox)->values())
        if (prize.name == name) return prize;
    return std::nullopt;
}

// Returns "<absent>" when either the tile or its label is missing, so a failed lookup shows up as
// a readable mismatch in the expectation rather than a null dereference.
QString tileValue(WindowHarness& ui, const char* tile) {
    QQuickItem* item = ui.find(tile);
    auto* label = item ? item->findChild<QQuickItem*>("tileValue") : nullptr;
    return label ? QQmlProperty::read(label, "text").toString() : QStringLiteral("<absent>");
}

// Waits for the editor page, then settles 300 ms so its opening transition is over before the next
// click.
void openPrizes(WindowHarness& ui) {
    ui.click(ui.find("railPrizes"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("PrizeEditorPage") != nullptr; }));
    ui.settle(300);
}

// Same "<absent>" rule as tileValue, for the price line inside a prize's row.
QString priceShownFor(WindowHarness& ui, const QString& name) {
    QQuickItem* row = ui.find("prizeRow:" + name);
    auto* price = row ? row->findChild<QQuickItem*>("priceLine") : nullptr;
    return price ? QQmlProperty::read(price, "text").toString() : QStringLiteral("<absent>");
}

} // namespace

TEST(PrizeScreen, MakeAPrizeGiveItAPriceAndTheDashboardCountsIt) {
    WindowHarness ui;
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    // With no prize stored the expenses tile shows zero; after the 20 € save below it reads
    // "20.00€".
    EXPECT_EQ(tileValue(ui, "tileExpenses"), "0.00€");
    openPrizes(ui);
    ASSERT_NE(ui.find("emptyView"), nullptr);

    ui.click(ui.find("addPrizeButton"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("prizeRow:Nouveau lot") != nullptr; }));
    // In an empty list the new prize takes number 1 and a price of 0; no banner yet, since nothing
    // has been edited.
    EXPECT_EQ(textOf(ui, "prizeNumberInput"), "1");
    EXPECT_EQ(textOf(ui, "prizePriceInput"), "0.0");
    EXPECT_EQ(ui.find("changesBanner"), nullptr);

    ui.typeInto("prizeNameInput", "Panier garni");
    // Typed with a decimal comma, "12,50" is saved as 12.5: the row shows "12.50 €" and the field
    // "12.5" after the save.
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
    // The refused save left the stored price at its last good value.
    EXPECT_EQ(stored("Panier garni")->purchasePrice, 12.5);

    ui.typeInto("prizePriceInput", "20");
    // The error goes as soon as the field holds a number, before any save.
    EXPECT_EQ(ui.find("prizePriceError"), nullptr);
    ui.click(ui.find("saveChanges"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("changesBanner") == nullptr; }));
    ui.click(ui.find("backButton"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("statsCard") != nullptr; }));
    EXPECT_TRUE(ui.waitFor([&] { return tileValue(ui, "tileExpenses") == "20.00€"; }));
    // The dashboard counts the single prize and sums its price as the expenses.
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

    // Choosing another prize with an unsaved edit asks first; "unsavedStay" keeps the edited form
    // and its banner.
    ui.click(ui.find("prizeRow:Panier"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("unsavedChangesDialog") != nullptr; }));
    ui.click(ui.find("unsavedStay"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("unsavedChangesDialog") == nullptr; }));
    EXPECT_EQ(textOf(ui, "prizeNameInput"), "Velo rouge");
    EXPECT_NE(ui.find("changesBanner"), nullptr);

    ui.click(ui.find("prizeRow:Panier"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("unsavedDiscard") != nullptr; }));
    // "unsavedDiscard" shows the chosen prize and drops the edit: "Velo" is still stored under its
    // old name.
    ui.click(ui.find("unsavedDiscard"));
    ASSERT_TRUE(ui.waitFor([&] { return textOf(ui, "prizeNameInput") == "Panier"; }));
    // The question fades out over the screen; the next clicks wait until it has gone.
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("unsavedChangesDialog") == nullptr; }));
    EXPECT_EQ(ui.find("changesBanner"), nullptr);
    EXPECT_TRUE(stored("Velo"));

    ui.typeInto("prizeProviderInput", "Epicerie");
    ui.click(ui.find("backButton"));
    // Leaving with an unsaved edit asks too, and the page stays until answered; "unsavedSave"
    // writes the edit and then leaves.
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
    // A is ticked while B is the one shown; the counter reads ticked over listed, "1 / 3".
    ui.click(ui.find("prizeRow:B"));
    EXPECT_EQ(textOf(ui, "selectionCounter"), "1 / 3");
    // The deletion takes the ticked prize, A, not the one in the form.
    ui.chooseMenuEntry("deleteMenu", "Supprimer le lot sélectionné");
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("confirmYes") != nullptr; }));
    ui.click(ui.find("confirmYes"));
    ASSERT_TRUE(ui.waitFor([&] { return listRow(ui.find("prizeList"), "prizeRow:A") == nullptr; }));
    EXPECT_NE(ui.find("prizeRow:B"), nullptr);
    ASSERT_TRUE(noticeSays(ui, "1 lot(s) supprimé(s)"));
    holdShownNotice(ui);
    // A second deletion while the first notice shows: its notice waits.
    ui.chooseMenuEntry("deleteMenu", "! Supprimer tous les lots !");
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("confirmYes") != nullptr; }));
    ui.click(ui.find("confirmYes"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("emptyView") != nullptr; }));
    // The notice of the second deletion waits, so the first one's is still shown and its action
    // undoes the first deletion.
    EXPECT_EQ(textOf(ui, "noticeText"), "1 lot(s) supprimé(s)");

    ui.click(ui.find("noticeAction"));
    ASSERT_TRUE(ui.waitFor([&] { return listRow(ui.find("prizeList"), "prizeRow:A") != nullptr; }));
    ASSERT_TRUE(noticeSays(ui, "Tous les lots ont été supprimés"));
    holdShownNotice(ui);
    // The second notice's action then brings back B and C, leaving all three in both the state and
    // the store.
    ui.click(ui.find("noticeAction"));
    ASSERT_TRUE(ui.waitFor([&] { return listRow(ui.find("prizeList"), "prizeRow:C") != nullptr; }));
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
    // "panier mairie" keeps only "Panier garni": every prize has the provider "Mairie", but only
    // this one also matches "panier", so each word must match somewhere in the prize.
    ui.typeInto("searchField", "panier mairie");
    EXPECT_EQ(textOf(ui, "selectionCounter"), "0 / 1");
    EXPECT_NE(ui.find("prizeRow:Panier garni"), nullptr);
    ui.click(ui.find("clearSearch"));
    EXPECT_EQ(textOf(ui, "selectionCounter"), "0 / 3");
    // All three are stored as draft, so the "Validé" chip matches none and "Brouillon" matches all
    // three.
    ui.click(ui.find("chip:Validé"));
    EXPECT_NE(ui.find("noMatchView"), nullptr);
    ui.click(ui.find("chip:Brouillon"));
    EXPECT_EQ(textOf(ui, "selectionCounter"), "0 / 3");
    ui.expectNoQmlWarnings();
}

TEST(PrizeScreen, ANewPrizeSlidesIntoViewAtTheEndOfALongList) {
    WindowHarness ui;
    std::vector<std::string> names;
    // Forty prizes numbered 1 to 40, so the one added takes 41.
    for (int i = 1; i <= 40; ++i) names.push_back("Lot " + std::to_string(i));
    storePrizes(names);
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    openPrizes(ui);
    ui.click(ui.find("addPrizeButton"));
    QQuickItem* list = ui.find("prizeList");
    ASSERT_NE(list, nullptr);
    QQuickItem* row = nullptr;
    // The row is kept from inside the wait so the check below can read its place.
    ASSERT_TRUE(ui.waitFor([&] { return (row = ui.find("prizeRow:Nouveau lot")) != nullptr; }));
    // It slides for 300 ms, which a loaded machine draws in fewer, later frames.
    EXPECT_TRUE(ui.waitFor([&] { return rowInView(list, row); }))
        << "top " << row->mapToItem(list, QPointF(0, 0)).y() << " in a list of " << list->height();
    EXPECT_EQ(textOf(ui, "prizeNumberInput"), "41");
    ui.expectNoQmlWarnings();
}

// With sixty prizes, the prize being worked on stays in view through a save, a deletion
// and its undo.
TEST(PrizeScreen, TheListKeepsItsPlaceThroughSaveDeleteAndUndo) {
    WindowHarness ui;
    std::vector<std::string> names;
    for (int i = 1; i <= 60; ++i) names.push_back("Lot " + std::to_string(i));
    storePrizes(names);
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    openPrizes(ui);
    QQuickItem* list = ui.find("prizeList");
    ASSERT_NE(list, nullptr);
    // The list is scrolled down to the 46th entry, and that place is recorded so each step below
    // can check that the row in use is still in view.
    scrollListTo(ui, list, 46);
    const ListPlace place(ui, list);
    ASSERT_TRUE(place.scrolled());

    ui.click(ui.find("prizeRow:Lot 50"));
    ui.typeInto("prizeNameInput", "Lot 50 bis");
    ui.click(ui.find("saveChanges"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("changesBanner") == nullptr; }));
    place.expectKept("save", "prizeRow:Lot 50 bis");

    // Lot 51 is ticked while Lot 50 bis stays in the form, so the deletion takes a neighbour of
    // the row being worked on.
    ui.click(ui.find("prizeCheck:Lot 51"));
    ui.chooseMenuEntry("deleteMenu", "Supprimer le lot sélectionné");
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("confirmYes") != nullptr; }));
    ui.click(ui.find("confirmYes"));
    ASSERT_TRUE(noticeSays(ui, "1 lot(s) supprimé(s)"));
    holdShownNotice(ui);
    EXPECT_EQ(listRow(list, "prizeRow:Lot 51"), nullptr);
    place.expectKept("delete", "prizeRow:Lot 50 bis");

    ui.click(ui.find("noticeAction"));
    ASSERT_TRUE(ui.waitFor([&] { return listRow(list, "prizeRow:Lot 51") != nullptr; }));
    place.expectKept("undo", "prizeRow:Lot 51");
    ui.expectNoQmlWarnings();
}

// A status chosen in the menu is an edit of the form like the others: the list, its chips
// and an export keep the stored status until "Sauvegarder", and "Ignorer" takes it back.
TEST(PrizeScreen, AnUnsavedStatusIsAnUnsavedEdit) {
    WindowHarness ui;
    storePrizes({"Velo", "Panier"});
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    openPrizes(ui);
    auto* state = ui.window()->findChild<PrizeEditorPageState*>();
    ASSERT_NE(state, nullptr);
    // Opens the status menu, picks the entry and waits for the menu to close, so the next step
    // does not click through it.
    const auto chooseStatus = [&](const QString& label) {
        ui.click(ui.find("prizeStatusMenu"));
        ASSERT_TRUE(ui.waitFor([&] { return ui.find("statusEntry:" + label) != nullptr; }));
        ui.click(ui.find("statusEntry:" + label));
        ASSERT_TRUE(ui.waitFor([&] { return ui.find("statusEntry:" + label) == nullptr; }));
    };
    // Reads the state's list, which an export writes; pending is returned when the name is
    // missing, a status none of these stored prizes has, so a miss shows up as a mismatch.
    const auto storedStatusInList = [&](const std::string& name) {
        for (const Prize& prize : state->prizes())
            if (prize.name == name) return prize.status;
        return PrizeStatus::pending;
    };

    ui.click(ui.find("chip:Brouillon"));
    ui.click(ui.find("prizeRow:Velo"));
    chooseStatus("Validé");
    EXPECT_NE(ui.find("changesBanner"), nullptr);
    EXPECT_EQ(textOf(ui, "selectionCounter"), "0 / 2") << "the chip still lists it: its badge says Brouillon";
    EXPECT_NE(ui.find("prizeRow:Velo"), nullptr);
    EXPECT_EQ(storedStatusInList("Velo"), PrizeStatus::draft) << "what an export writes";

    ui.click(ui.find("discardChanges"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("changesBanner") == nullptr; }));
    // Discarding brings the menu back to the stored draft status, at index 0.
    EXPECT_EQ(QQmlProperty::read(ui.find("prizeStatusMenu"), "currentIndex").toInt(), 0);
    EXPECT_EQ(stored("Velo")->status, PrizeStatus::draft);

    chooseStatus("Validé");
    ui.click(ui.find("saveChanges"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("changesBanner") == nullptr; }));
    EXPECT_EQ(stored("Velo")->status, PrizeStatus::validated);
    // Saved as validated, Velo leaves the "Brouillon" chip's list, so only Panier is counted.
    EXPECT_EQ(textOf(ui, "selectionCounter"), "0 / 1") << "saved, it leaves the chip's list";
    EXPECT_EQ(listRow(ui.find("prizeList"), "prizeRow:Velo"), nullptr);
    ui.expectNoQmlWarnings();
}

// A prizes box that cannot be read is said, never shown as an empty list to fill again.
TEST(PrizeScreen, AnUnreadableBoxIsSaidAndNothingCanBeEdited) {
    WindowHarness ui;
    runStartup();
    {
        BoxStore& store = AppContext::instance().store();
        // A lotto card is put under the prizes box's name through an untyped box, so reading it
        // back as prizes fails.
        store.openBox<Value>(kPrizesBox)->put(
            "intruder", Value(CustomValue{std::any(LottoCard(1, "LOT", "", "new", "Asso", false))}));
        store.closeAll();
    }
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    openPrizes(ui);
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("boxErrorView") != nullptr; }));
    EXPECT_EQ(textOf(ui, "boxErrorTitle"), "Impossible de lire les lots");
    // Said in French; the store's own words only behind "Détails".
    EXPECT_EQ(textOf(ui, "boxErrorReason"),
              "Le fichier ne contient pas les lots : ce n'est pas le bon fichier (celui d'une autre boîte de "
              "Numora, peut-être).");
    // The store's own message stays hidden until "Détails" is clicked.
    EXPECT_EQ(ui.find("boxErrorText"), nullptr);
    ui.click(ui.find("boxErrorDetails"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("boxErrorText") != nullptr; }));
    EXPECT_TRUE(textOf(ui, "boxErrorText").contains("holds a value that is not a Prize"))
        << textOf(ui, "boxErrorText").toStdString();
    // Neither the empty list nor the add and delete controls are shown, so nothing can be written
    // over the box that could not be read.
    EXPECT_EQ(ui.find("emptyView"), nullptr);
    EXPECT_EQ(ui.find("addPrizeButton"), nullptr);
    EXPECT_EQ(ui.find("deleteMenuButton"), nullptr);
    ui.expectNoQmlWarnings();
}
