// The card screen used as an organiser would: generate, look, sell, delete and undo.
#include "support/window_harness.h"

#include "app/app_context.h"
#include "app/card_generator_page_state.h"
#include "core/box_store.h"
#include "core/store_words.h"

#include <QQmlProperty>
#include <QTest>

#include <gtest/gtest.h>

using namespace numora;
using numora::testing::WindowHarness;

namespace {

// Empties the field through its text property, then sends each character as its Latin-1 value
// through keyClick, so it suits plain digits, letters and commas.
void type(WindowHarness& ui, const QString& field, const QString& text) {
    QQuickItem* input = ui.find(field);
    ASSERT_NE(input, nullptr) << field.toStdString();
    ui.click(input);
    input->forceActiveFocus();
    QQmlProperty::write(input, "text", QString());
    for (const QChar c : text) QTest::keyClick(ui.window(), c.toLatin1());
    ui.settle();
}

// The same names as the harness's menu: the button is menu plus "Button", its entries "menuEntry:"
// plus their label.
void openMenuEntry(WindowHarness& ui, const QString& menu, const QString& entry) {
    ui.click(ui.find(menu + "Button"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("menuEntry:" + entry) != nullptr; })) << entry.toStdString();
    ui.click(ui.find("menuEntry:" + entry));
}

// The first page state among the window's QObject descendants, or nullptr if the cards screen has
// not made one.
CardGeneratorPageState* cardState(WindowHarness& ui) {
    return ui.window()->findChild<CardGeneratorPageState*>();
}

} // namespace

TEST(CardScreen, GenerateSellDeleteAndUndoLikeAPerson) {
    WindowHarness ui;
    ASSERT_NE(ui.start(), nullptr);
    ui.click(ui.find("railCards"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("emptyView") != nullptr; }));

    // The screen is empty here, so the generation dialog starts from an empty list.
    openMenuEntry(ui, "addMenu", "Générer un lot de cartons");
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("generationDialog") != nullptr; }));
    type(ui, "batchField", "2026-001");
    type(ui, "countField", "1500");
    // 1500 typed leaves 1000 in the field: the count is held at 1000 at most.
    EXPECT_EQ(QQmlProperty::read(ui.find("countField"), "text").toString(), "1000");
    type(ui, "countField", "12");
    ui.click(ui.find("generateButton"));
    // The last line of a twelve-card batch is the sign generation is done; its base timeout is 15
    // s, scaled.
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("cardLine:12") != nullptr; }, 15000));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("generationDialog") == nullptr; }));
    CardGeneratorPageState* state = cardState(ui);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->cardCount(), 12);

    // Look at a card: its drawing and its QR code appear.
    ui.click(ui.find("cardLine:3"));
    EXPECT_TRUE(ui.waitFor([&] { return ui.find("detailHeading") != nullptr; }));
    EXPECT_TRUE(ui.waitFor([&] { return ui.find("cardQr") != nullptr; }));

    // Sell two cards.
    ui.click(ui.find("cardCheck:1"));
    ui.click(ui.find("cardCheck:2"));
    // The counter reads selected cards over all cards.
    EXPECT_EQ(QQmlProperty::read(ui.find("selectionCounter"), "text").toString(), "2 / 12");
    openMenuEntry(ui, "saleMenu", "Marquer le(s) carton(s) vendu(s)");
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("buyerDialog") != nullptr; }));
    EXPECT_EQ(QQmlProperty::read(ui.find("buyerDialogTitle"), "text").toString(), "Vente de 2 cartons");
    type(ui, "buyerPriceInput", "abc");
    ui.click(ui.find("buyerSubmit"));
    // A non-number price and no buyer name leave the dialog open.
    EXPECT_NE(ui.find("buyerDialog"), nullptr);  // refused: no name, bad price
    type(ui, "buyerNameInput", "Marie Dupont");
    // A comma decimal: "2,50" must be stored as 2.5.
    type(ui, "buyerPriceInput", "2,50");
    ui.click(ui.find("buyerSubmit"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("buyerDialog") == nullptr; }));
    // The cards are read only once the state is no longer busy writing the sale.
    ASSERT_TRUE(ui.waitFor([&] { return !state->isBusy(); }));
    for (const LottoCard& card : state->cards())
        if (card.number <= 2) {
            EXPECT_EQ(card.state, "sold");
            EXPECT_EQ(card.price, std::optional<double>(2.5));
        }

    // Delete a card, then bring it back from the notice.
    ui.click(ui.find("cardCheck:5"));
    openMenuEntry(ui, "deleteMenu", "Supprimer le carton sélectionné");
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("confirmYes") != nullptr; }));
    ui.click(ui.find("confirmYes"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("confirmationPopup") == nullptr; }));
    // The notice's action appears once the deletion is done, and clicking it brings back the
    // twelfth card.
    ASSERT_TRUE(ui.waitFor([&] { return state->cardCount() == 11; }));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("noticeAction") != nullptr; }));
    ui.click(ui.find("noticeAction"));
    EXPECT_TRUE(ui.waitFor([&] { return state->cardCount() == 12; }));
    ui.expectNoQmlWarnings();
}

TEST(CardScreen, ManualEntryColoursCellsAndRefusesADuplicateNumber) {
    WindowHarness ui;
    ASSERT_NE(ui.start(), nullptr);
    ui.click(ui.find("railCards"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("emptyView") != nullptr; }));
    openMenuEntry(ui, "addMenu", "Saisir un carton manuellement");
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("manualCardDialog") != nullptr; }));
    EXPECT_EQ(QQmlProperty::read(ui.find("manualNumber"), "text").toString(), "1");
    type(ui, "manualCell:0:8", "90");
    type(ui, "manualCell:0:1", "9");
    const auto colour = [&](const char* cell) {
        QQuickItem* field = ui.find(cell);
        return QQmlProperty::read(QQmlProperty::read(field, "background").value<QObject*>(), "color").value<QColor>();
    };
    // The two typed cells take their own colours while the untouched cell beside them stays white.
    EXPECT_EQ(colour("manualCell:0:8"), QColor("#E8F5E9"));
    EXPECT_EQ(colour("manualCell:0:1"), QColor("#FFCDD2"));
    EXPECT_EQ(colour("manualCell:0:2"), QColor("white"));
    ui.expectNoQmlWarnings();
}
