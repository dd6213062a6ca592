// The card screen used as an organiser would: generate, look, sell, delete and undo.
#include "support/window_actions.h"

#include "app/shared/app_context.h"
#include "app/cards/card_generator_page_state.h"
#include "app/shared/startup.h"
#include "core/box_store.h"
#include "core/card_grid.h"
#include "core/exchange_file.h"
#include "core/preference_keys.h"
#include "core/prize.h"
#include "core/store_words.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QQmlProperty>
#include <QTest>

#include <gtest/gtest.h>

using namespace numora;
using namespace numora::testing;

namespace {

// The first page state among the window's QObject descendants, or nullptr before the cards screen
// exists.
CardGeneratorPageState* cardState(WindowHarness& ui) {
    return ui.window()->findChild<CardGeneratorPageState*>();
}

} // namespace

TEST(CardScreen, GenerateSellDeleteAndUndoLikeAPerson) {
    WindowHarness ui;
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    ui.click(ui.find("railCards"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("emptyView") != nullptr; }));

    ui.chooseMenuEntry("addMenu", "Générer un lot de cartons");
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("generationDialog") != nullptr; }));
    ui.typeInto("batchField", "2026-001");
    ui.typeInto("countField", "1500");
    // 1500 typed leaves 1000: the field holds the count at 1000 at most.
    EXPECT_EQ(QQmlProperty::read(ui.find("countField"), "text").toString(), "1000");
    ui.typeInto("countField", "12");
    ui.click(ui.find("generateButton"));
    // Waits for the twelfth line with a 15 s base timeout, scaled, then for the dialog to close.
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("cardLine:12") != nullptr; }, 15000));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("generationDialog") == nullptr; }));
    CardGeneratorPageState* state = cardState(ui);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->cardCount(), 12);

    // Look at a card: its heading, its drawing and its QR code appear.
    ui.click(ui.find("cardLine:3"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("detailHeading") != nullptr; }));
    // The heading joins the batch name and the card's number.
    EXPECT_EQ(QQmlProperty::read(ui.find("detailHeading"), "text").toString(), "N° Lot : 2026-001 - Carton # 3");
    EXPECT_TRUE(ui.waitFor([&] { return ui.find("cardQr") != nullptr; }));

    // Sell two cards.
    ui.click(ui.find("cardCheck:1"));
    ui.click(ui.find("cardCheck:2"));
    EXPECT_EQ(QQmlProperty::read(ui.find("selectionCounter"), "text").toString(), "2 / 12");
    ui.chooseMenuEntry("saleMenu", "Marquer le(s) carton(s) vendu(s)");
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("buyerDialog") != nullptr; }));
    EXPECT_EQ(QQmlProperty::read(ui.find("buyerDialogTitle"), "text").toString(), "Vente de 2 cartons");
    // A non-number total and no buyer name leave the dialog open.
    ui.typeInto("saleTotalInput", "abc");
    ui.click(ui.find("buyerSubmit"));
    EXPECT_NE(ui.find("buyerDialog"), nullptr);  // refused: no name, bad price
    ui.typeInto("buyerNameInput", "Marie Dupont");
    ui.typeInto("saleTotalInput", "5,00");
    ui.typeInto("saleGivenInput", "20");
    // The change is the money given less the total: 20 − 5.00 leaves 15.00.
    EXPECT_EQ(textOf(ui, "saleChange"), "À rendre : 15.00 €");
    ui.click(ui.find("buyerSubmit"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("buyerDialog") == nullptr; }));
    ASSERT_TRUE(ui.waitFor([&] { return !state->isBusy(); }));
    for (const LottoCard& card : state->cards())
        if (card.number <= 2) {
            EXPECT_EQ(card.state, "sold");
            // The 5.00 total is shared over the two cards sold, 2.5 each.
            EXPECT_EQ(card.price, std::optional<double>(2.5));
        }

    // Delete a card, then bring it back from the notice.
    ui.click(ui.find("cardCheck:5"));
    ui.chooseMenuEntry("deleteMenu", "Supprimer le carton sélectionné");
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("confirmYes") != nullptr; }));
    ui.click(ui.find("confirmYes"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("confirmationPopup") == nullptr; }));
    // The deletion is done once the count drops to 11; the notice's action then undoes it.
    ASSERT_TRUE(ui.waitFor([&] { return state->cardCount() == 11; }));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("noticeAction") != nullptr; }));
    ui.click(ui.find("noticeAction"));
    EXPECT_TRUE(ui.waitFor([&] { return state->cardCount() == 12; }));
    ui.expectNoQmlWarnings();
}

// The door: "3" and Enter propose the next three printed cards at the hall's price,
// Enter sells them under "Guichet"; the last sale and its change stay in view.
TEST(CardScreen, ADoorSaleOfThreeCardsTakesTheCountAndTwoKeyPresses) {
    WindowHarness ui;
    // Start-up runs first so the store can be seeded before the window opens; closing every box
    // afterwards makes the program open them afresh. Cards 1 to 8 are printed, 9 and 10 new.
    runStartup();
    {
        auto cards = AppContext::instance().store().openBox<LottoCard>(kCardsBox);
        for (int64_t number = 1; number <= 10; ++number) {
            LottoCard card(number, "LOT", "", number <= 8 ? "printed" : "new", "Asso", false);
            card.numbersList = generateCardNumbers();
            cards->put(card.id, card);
        }
        AppContext::instance().store().closeAll();
        // Prices by count: one card for 3.00, three for 8.00.
        AppContext::instance().preferences->setStringList(prefs::kPriceFormulas, {"1=3.00", "3=8.00"});
    }
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    ui.click(ui.find("railCards"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("cardLine:10") != nullptr; }));
    ui.click(ui.find("doorModeButton"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("doorSalePanel") != nullptr; }));
    // Door mode replaces the card list with its sale panel.
    EXPECT_EQ(ui.find("cardList"), nullptr);
    EXPECT_EQ(textOf(ui, "doorStock"), "8 cartons imprimés à vendre");
    // The entry must hold focus so that raw key presses reach it.
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("doorEntry")->hasActiveFocus(); }));

    QTest::keyClick(ui.window(), Qt::Key_3);
    QTest::keyClick(ui.window(), Qt::Key_Return);
    // Three cards match the three-card price: 8,00 € in all, and the total field is filled with
    // 8.00.
    ASSERT_TRUE(ui.waitFor([&] { return textOf(ui, "doorComputation") == "3 cartons : 8,00 € — total 8,00 €"; }));
    EXPECT_EQ(QQmlProperty::read(ui.find("doorTotalInput"), "text").toString(), "8.00");
    // The second Enter sells what was proposed.
    QTest::keyClick(ui.window(), Qt::Key_Return);
    // The lowest printed numbers go first, to the buyer "Guichet", paid in cash.
    ASSERT_TRUE(ui.waitFor([&] { return textOf(ui, "doorLastSale") == "Vendu : 3 cartons (n° 1, 2, 3) — 8.00 € — Espèces — Guichet"; }));
    // 8 printed cards less the 3 sold leave 5.
    EXPECT_EQ(textOf(ui, "doorStock"), "5 cartons imprimés à vendre");
    CardGeneratorPageState* state = cardState(ui);
    ASSERT_NE(state, nullptr);
    for (int64_t number : {1, 2, 3}) {
        // Each number must be found among the cards; the state checks below read it.
        const auto card = std::find_if(state->cards().begin(), state->cards().end(), [&](const LottoCard& c) { return c.number == number; });
        EXPECT_EQ(card->state, "sold");
        EXPECT_EQ(card->buyer, "Guichet");
    }

    // Cash handed over: the change shows before Enter and stays after the sale.
    ui.typeInto("doorEntry", "2\n");
    // Two cards with no two-card price are priced as twice one card: 2 × 3.00 = 6.00.
    ASSERT_TRUE(ui.waitFor([&] { return textOf(ui, "doorComputation") == "2 × 1 carton : 6,00 € — total 6,00 €"; }));
    ui.typeInto("doorGivenInput", "10");
    // 10 given less 6.00 leaves 4.00, shown before Enter is pressed.
    EXPECT_EQ(textOf(ui, "doorChange"), "À rendre : 4.00 €");
    QTest::keyClick(ui.window(), Qt::Key_Return);
    // The last change stays shown after the sale.
    ASSERT_TRUE(ui.waitFor([&] { return textOf(ui, "doorLastChange") == "À rendre : 4.00 €"; }));

    // More than the printed cards left: said, and nothing proposed.
    ui.typeInto("doorEntry", "9\n");
    // 5 printed cards less the 2 just sold leave 3, so 9 is refused and nothing is proposed.
    EXPECT_TRUE(ui.waitFor([&] { return textOf(ui, "doorRefusal") == "Il ne reste que 3 cartons imprimés non vendus."; }));
    ui.click(ui.find("doorModeButton"));
    // Leaving door mode brings the card list back.
    EXPECT_TRUE(ui.waitFor([&] { return ui.find("cardLine:1") != nullptr; }));
    ui.expectNoQmlWarnings();
}

// With eighty cards, deleting one and bringing it back leaves the list where it was.
TEST(CardScreen, TheListKeepsItsPlaceThroughDeleteAndUndo) {
    WindowHarness ui;
    // Eighty new cards are stored before the window opens, enough for the list to scroll.
    runStartup();
    {
        BoxStore& store = AppContext::instance().store();
        auto cards = store.openBox<LottoCard>(kCardsBox);
        for (int64_t number = 1; number <= 80; ++number) {
            LottoCard card(number, "LOT", "", "new", "Asso", false);
            card.numbersList = generateCardNumbers();
            cards->put(card.id, card);
        }
        store.closeAll();
    }
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    ui.click(ui.find("railCards"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("cardLine:1") != nullptr; }));
    // Lets the list lay out its rows before it is scrolled.
    ui.settle(300);
    CardGeneratorPageState* state = cardState(ui);
    QQuickItem* list = ui.find("cardList");
    ASSERT_NE(list, nullptr);
    scrollListTo(ui, list, 45);
    // The place is taken after scrolling to row 45 and must be above the top for the test to mean
    // anything.
    const ListPlace place(ui, list);
    ASSERT_TRUE(place.scrolled());

    // Card 50 is selected and deleted; card 49 is the row checked beside it.
    ui.click(ui.find("cardCheck:50"));
    ui.chooseMenuEntry("deleteMenu", "Supprimer le carton sélectionné");
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("confirmYes") != nullptr; }));
    ui.click(ui.find("confirmYes"));
    ASSERT_TRUE(ui.waitFor([&] { return state->cardCount() == 79; }));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("noticeAction") != nullptr; }));
    // Keeps the undo notice from timing out on a loaded machine before its action is clicked.
    holdShownNotice(ui);
    place.expectKept("delete", "cardLine:49");
    // Checked with listRow: a reused row let go by the list stays hidden but named, where find()
    // cannot tell.
    EXPECT_EQ(listRow(list, "cardLine:50"), nullptr);

    ui.click(ui.find("noticeAction"));
    ASSERT_TRUE(ui.waitFor([&] { return state->cardCount() == 80; }));
    // The undo must restore card 50 in view without moving the list.
    place.expectKept("undo", "cardLine:50");
    ui.expectNoQmlWarnings();
}

TEST(CardScreen, ManualEntryColoursCellsAndRefusesADuplicateNumberAndATypedLetter) {
    WindowHarness ui;
    // One card numbered 7 is stored first, so typing 7 later is a duplicate.
    runStartup();
    {
        LottoCard seven(7, "LOT", "", "new", "Asso", false);
        seven.numbersList = generateCardNumbers();
        AppContext::instance().store().openBox<LottoCard>(kCardsBox)->put(seven.id, seven);
        AppContext::instance().store().closeAll();
    }
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    ui.click(ui.find("railCards"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("cardLine:7") != nullptr; }));
    ui.chooseMenuEntry("addMenu", "Saisir un carton manuellement");
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("manualCardDialog") != nullptr; }));
    // The number the dialog proposes when it opens.
    EXPECT_EQ(QQmlProperty::read(ui.find("manualNumber"), "text").toString(), "2");
    ui.typeInto("manualCell:0:8", "90");
    ui.typeInto("manualCell:0:1", "9");
    const auto colour = [&](const char* cell) {
        QQuickItem* field = ui.find(cell);
        return QQmlProperty::read(QQmlProperty::read(field, "background").value<QObject*>(), "color").value<QColor>();
    };
    // The two typed cells take their own colours while the untouched cell beside them stays white.
    EXPECT_EQ(colour("manualCell:0:8"), QColor("#E8F5E9"));
    EXPECT_EQ(colour("manualCell:0:1"), QColor("#FFCDD2"));
    EXPECT_EQ(colour("manualCell:0:2"), QColor("white"));

    // Fifteen good numbers, five per row, each in its column.
    const std::vector<std::pair<const char*, const char*>> grid = {
        {"manualCell:0:0", "1"},  {"manualCell:0:1", "10"}, {"manualCell:0:2", "20"}, {"manualCell:0:3", "30"},
        {"manualCell:0:4", "40"}, {"manualCell:1:4", "41"}, {"manualCell:1:5", "50"}, {"manualCell:1:6", "60"},
        {"manualCell:1:7", "70"}, {"manualCell:1:8", "80"}, {"manualCell:2:0", "2"},  {"manualCell:2:2", "21"},
        {"manualCell:2:4", "42"}, {"manualCell:2:6", "61"}, {"manualCell:2:8", "81"}};
    // The 90 typed in row 0, column 8 is cleared first; left there, row 0 would hold six numbers.
    // Cell 0:1 is simply retyped with 10.
    ui.typeInto("manualCell:0:8", "");
    for (const auto& [cell, text] : grid) ui.typeInto(cell, text);
    CardGeneratorPageState* state = cardState(ui);
    ASSERT_NE(state, nullptr);

    // A number already stored is refused: the notice says so, the dialog stays and no card is
    // added.
    ui.typeInto("manualNumber", "7");
    ui.click(ui.find("createManualCard"));
    EXPECT_TRUE(noticeSays(ui, "Erreur : Le numéro de carton existe déjà"));
    EXPECT_NE(ui.find("manualCardDialog"), nullptr);
    EXPECT_EQ(state->cardCount(), 1);

    // A letter typed for a zero stops the card: it must not be stored without that cell.
    ui.typeInto("manualNumber", "8");
    // A letter O in place of a zero makes the cell invalid; the whole card is refused rather than
    // stored without it.
    ui.typeInto("manualCell:1:0", "4O");
    ui.click(ui.find("createManualCard"));
    EXPECT_TRUE(noticeSays(ui, "Erreur : Vérifiez que vous avez saisi 15 numéros valides dans les bonnes colonnes"));
    EXPECT_NE(ui.find("manualCardDialog"), nullptr);
    EXPECT_EQ(state->cardCount(), 1);

    // With that cell emptied, the fifteen numbers make a valid card.
    ui.typeInto("manualCell:1:0", "");
    ui.click(ui.find("createManualCard"));
    EXPECT_TRUE(noticeSays(ui, "Carton créé avec succès"));
    EXPECT_TRUE(ui.waitFor([&] { return ui.find("manualCardDialog") == nullptr; }));
    EXPECT_EQ(state->cardCount(), 2);
    // The store, opened anew, also holds two cards, so the card was written and not only listed.
    EXPECT_EQ(AppContext::instance().store().openBox<LottoCard>(kCardsBox)->length(), 2u);
    ui.expectNoQmlWarnings();
}

// A window resized while a batch yields to it lays out the list again and again; the
// list must never read a card the batch has moved.
TEST(CardScreen, ResizingTheWindowDuringABatchOfAThousand) {
    WindowHarness ui;
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    ui.click(ui.find("railCards"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("emptyView") != nullptr; }));
    CardGeneratorPageState* state = cardState(ui);
    ASSERT_NE(state, nullptr);
    // Twelve cards are made first so the list exists while the big batch runs.
    state->generateCards("RESIZE", 12);
    ASSERT_TRUE(ui.waitFor([&] { return !state->isBusy() && state->cardCount() == 12; }));
    // Every 50 cards the window changes size, as when it is moved to a projector.
    QStringList texts;
    // On each busy signal the progress text is kept; at every multiple of 50 the window changes
    // size: 50, 150, 250 and so on give 1280 by 800, while 100, 200 and so on, and 0 too, give
    // 1700 by 1000.
    QObject::connect(state, &CardGeneratorPageState::busyChanged, [&] {
        texts << state->progressText();
        if (state->progressCurrent() % 50 == 0)
            ui.window()->resize(state->progressCurrent() % 100 ? QSize(1280, 800) : QSize(1700, 1000));
    });
    QElapsedTimer batch;
    batch.start();
    state->generateCards("RESIZE", 1000);
    // The thousand cards get a 120 s base timeout, scaled.
    ASSERT_TRUE(ui.waitFor([&] { return !state->isBusy(); }, 120000));
    // The time is printed for information only; nothing is asserted on it.
    std::printf("1000 cards with the window drawing: %lld ms\n", batch.elapsed());
    // The 12 earlier cards plus the 1000 of the batch.
    EXPECT_EQ(state->cardCount(), 1012);
    // The progress text must have been seen for the first, the middle and the last card.
    EXPECT_TRUE(texts.contains("Création du carton 1 / 1000"));
    EXPECT_TRUE(texts.contains("Création du carton 500 / 1000"));
    EXPECT_TRUE(texts.contains("Création du carton 1000 / 1000"));
    EXPECT_TRUE(ui.waitFor([&] { return ui.find("cardList") != nullptr; }));
    ui.expectNoQmlWarnings();
}

// A cards box that cannot be read is said, never shown as an empty screen, and the
// repair brings back every card that still reads, keeping the damaged file aside.
TEST(CardScreen, AnUnreadableBoxIsSaidThenRepaired) {
    WindowHarness ui;
    // Three cards are stored, then the same box is opened untyped and a prize is put in it under
    // its own key, so it no longer opens as cards.
    runStartup();
    BoxStore& store = AppContext::instance().store();
    {
        auto cards = store.openBox<LottoCard>(kCardsBox);
        for (int64_t number : {1, 2, 3}) {
            LottoCard card(number, "LOT", "", "new", "Asso", false);
            card.numbersList = generateCardNumbers();
            cards->put(card.id, card);
        }
        store.closeAll();
        // A prize slipped into the cards box by an older tool: the box no longer opens as cards.
        auto untyped = store.openBox<Value>(kCardsBox);
        untyped->put("intruder", Value(CustomValue{std::any(Prize(std::nullopt, "Panier garni", "Épicerie", 25.0))}));
        store.closeAll();
    }
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    ui.click(ui.find("railCards"));
    // The error view shows instead of the empty view.
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("boxErrorView") != nullptr; }));
    EXPECT_EQ(ui.find("emptyView"), nullptr);
    // The add menu is hidden while the box cannot be read.
    EXPECT_EQ(ui.find("addMenuButton"), nullptr) << "nothing can be written to an unreadable box";
    EXPECT_EQ(QQmlProperty::read(ui.find("boxErrorTitle"), "text").toString(), "Impossible de lire les cartons");
    // The path shown ends with the cards box's file name.
    EXPECT_TRUE(QQmlProperty::read(ui.find("boxErrorPath"), "text").toString().endsWith("numora_cards.box"));

    ui.click(ui.find("repairBoxButton"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("cardLine:3") != nullptr; }));
    EXPECT_EQ(ui.find("boxErrorView"), nullptr);
    QQuickItem* notice = ui.find("noticeText");
    ASSERT_NE(notice, nullptr);
    // The notice counts the 3 cards recovered and the 1 unreadable entry; only the start of the
    // copy's name is checked, since the test does not fix what follows it.
    EXPECT_TRUE(QQmlProperty::read(notice, "text").toString().startsWith(
        "Réparation terminée : 3 enregistrement(s) récupéré(s), 1 illisible(s) gardé(s) seulement dans la copie "
        "numora_cards.box.damaged-"));
    // Exactly one damaged copy is left beside the box in the documents folder.
    const QStringList copies = QDir(AppContext::instance().documentsDir).entryList({"numora_cards.box.damaged-*"});
    EXPECT_EQ(copies.size(), 1);
    ui.expectNoQmlWarnings();
}

// A notice at the bottom of the window lifts the floating buttons above it.
TEST(CardScreen, ANoticeNeverCoversTheFloatingButtons) {
    WindowHarness ui;
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    ui.click(ui.find("railCards"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("emptyView") != nullptr; }));
    QQuickItem* button = ui.find("exchangeMenuButton");
    ASSERT_NE(button, nullptr);
    // Where the button's bottom rests before any notice shows.
    const qreal restingBottom = button->mapToScene(QPointF(0, button->height())).y();
    // The notice is sent on the state directly, with no action behind it.
    emit cardState(ui)->notice("Un message", "info");
    QQuickItem* notice = nullptr;
    // The assignment inside the condition keeps the bar found, for measuring below.
    ASSERT_TRUE(ui.waitFor([&] { return (notice = ui.find("noticeBar")) != nullptr; }));
    // The notice comes to rest, then the buttons rise above it, for a few frames that a
    // loaded machine draws late.
    ASSERT_TRUE(ui.waitFor([&] { return ui.popupsAtRest(); }));
    const auto buttonBottom = [&] { return button->mapToScene(QPointF(0, button->height())).y(); };
    // The button's bottom must come above the notice's top, strictly.
    EXPECT_TRUE(ui.waitFor([&] { return buttonBottom() < notice->mapToScene(QPointF(0, 0)).y(); }))
        << "button bottom " << buttonBottom() << ", notice top " << notice->mapToScene(QPointF(0, 0)).y();
    // It must also have risen from where it rested.
    EXPECT_LT(buttonBottom(), restingBottom);
    ui.expectNoQmlWarnings();
}

// While draw 1's board is under way: the sale dialog needs its total and asks when the
// cards were sold; a card that won asks before it is sold again; a file of cards asks
// what it replaces and when its sold cards were sold, before anything is stored.
TEST(CardScreen, SalesDuringABoardAndOverAWinningCardAskFirst) {
    WindowHarness ui;
    runStartup();
    // Draw 1 is stored as started, so a sale now falls during its board.
    Game first(1, "Tirage 1", "Quine", "", true, false, "started", {7}, "");
    std::vector<LottoCard> made;
    {
        auto cards = AppContext::instance().store().openBox<LottoCard>(kCardsBox);
        for (int64_t number = 1; number <= 4; ++number) {
            // Four printed cards; copies are kept to build the winning entry and the import file
            // later.
            LottoCard card(number, "LOT", "", "printed", "Asso", false);
            card.numbersList = generateCardNumbers();
            cards->put(card.id, card);
            made.push_back(card);
        }
        AppContext::instance().store().openBox<Game>(kGamesBox)->put(first.id, first);
        AppContext::instance().store().closeAll();
    }
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    ui.click(ui.find("railCards"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("cardLine:4") != nullptr; }));
    CardGeneratorPageState* state = cardState(ui);

    ui.click(ui.find("cardCheck:1"));
    ui.chooseMenuEntry("saleMenu", "Marquer le(s) carton(s) vendu(s)");
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("buyerDialog") != nullptr; }));
    // Since draw 1 is under way, the dialog says a card sold now plays from draw 2.
    EXPECT_EQ(textOf(ui, "soldSince"), "Depuis : ce carton jouera à partir du tirage 2");
    ui.typeInto("buyerNameInput", "Marie");
    ui.typeInto("saleTotalInput", "");
    ui.click(ui.find("buyerSubmit"));
    // An empty total and no answer to when they were sold each give their own error, and the
    // dialog stays.
    EXPECT_EQ(textOf(ui, "saleTotalError"), "Saisissez le total de la vente.");
    EXPECT_EQ(textOf(ui, "soldWhenError"), "Indiquez quand ils ont été vendus.");
    ui.typeInto("saleTotalInput", "3");
    // The form is scrolled so the soldSince item lies in view before it is clicked; clicking it
    // answers when the cards were sold.
    bringIntoView(ui, ui.find("soldSince"));
    ui.click(ui.find("soldSince"));
    ui.click(ui.find("buyerSubmit"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("buyerDialog") == nullptr; }));
    ASSERT_TRUE(ui.waitFor([&] { return !state->isBusy(); }));
    // The sale records draw 1 as the draw it took place during.
    EXPECT_EQ(state->cards()[0].soldDuringDraw, first.id);

    // Card 1 has won draw 1: asked before it is sold again.
    first.winningCards = {{made[0].id, 1}};
    first.winner = "1";
    AppContext::instance().store().openBox<Game>(kGamesBox)->put(first.id, first);
    ui.click(ui.find("cardCheck:1"));
    ui.chooseMenuEntry("saleMenu", "Marquer le(s) carton(s) vendu(s)");
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("resaleConfirmation") != nullptr; }));
    ui.click(ui.find("confirmNo"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("resaleConfirmation") == nullptr; }));
    // Answering no stops the sale: the buyer dialog never opens.
    EXPECT_EQ(ui.find("buyerDialog"), nullptr);

    // A file where card 1 is sold to someone else: the money and the win, then when.
    LottoCard elsewhere = made[0];
    elsewhere.state = "sold";
    elsewhere.buyer = "Paul";
    elsewhere.price = 4.0;
    const QString file = QDir::homePath() + "/cartons.json";
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray::fromStdString(exchangeArray({exchangeElement(elsewhere)})));
    }
    ui.services.chooser->nextFile = file;
    ui.chooseMenuEntry("exchangeMenu", "Importer les cartons");
    // The question comes after the file is read, with a 15 s base timeout, scaled.
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("importQuestionDialog") != nullptr; }, 15000));
    const QString question = textOf(ui, "importQuestionText");
    // The amount named is the 3.00 of the stored sale being replaced, not the file's 4.0.
    EXPECT_TRUE(question.startsWith("Ce fichier remplace 1 carton(s) vendu(s) pour 3.00 €")) << question.toStdString();
    EXPECT_TRUE(question.contains("Le carton 1 a gagné le tirage 1 « Tirage 1 »."));
    EXPECT_TRUE(question.endsWith("Le tirage 1 est en cours. Les 1 carton(s) vendu(s) de ce fichier l'ont-ils été avant son "
                                  "premier numéro ?"));
    // Until the question is answered, the first buyer is still stored.
    EXPECT_EQ(state->cards()[0].buyer, "Marie") << "nothing stored before the answer";
    // Answering that the sale was during draw 1 lets the import store the file's buyer and mark
    // card 1 as sold during draw 1.
    ui.click(ui.find("importSoldSince"));
    ASSERT_TRUE(ui.waitFor([&] { return state->cards()[0].buyer == "Paul"; }, 15000));
    EXPECT_EQ(state->cards()[0].soldDuringDraw, first.id);
    ui.expectNoQmlWarnings();
}
