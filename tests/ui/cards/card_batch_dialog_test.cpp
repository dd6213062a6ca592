// The batch dialog's options in the real window: what it says before it starts, and
// the series it makes.
#include "support/window_actions.h"

#include "app/cards/card_generator_page_state.h"

#include <QQmlProperty>

#include <gtest/gtest.h>

using namespace numora;
using namespace numora::testing;

// Checking the series option shows the rounding before anything is generated, and a sharing cap
// that cannot be met disables Générer.
TEST(CardBatchDialog, SeriesAreRoundedUpSaidFirstAndAnUnreachableCapStopsGenerer) {
    WindowHarness ui;
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    ui.click(ui.find("railCards"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("emptyView") != nullptr; }));

    ui.chooseMenuEntry("addMenu", "Générer un lot de cartons");
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("generationDialog") != nullptr; }));
    ui.typeInto("batchField", "2026-S");
    ui.typeInto("countField", "7");
    // No rounding text until the series option is checked.
    EXPECT_EQ(ui.find("seriesCountText"), nullptr);
    ui.click(ui.find("seriesOption"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("seriesCountText") != nullptr; }));
    // Seven cards with series are rounded up to whole series of six: two series, twelve cards.
    EXPECT_EQ(textOf(ui, "seriesCountText"), "Le nombre sera arrondi à 12 cartons (2 séries).");
    ui.click(ui.find("generateButton"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("cardLine:12") != nullptr; }, 15000));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("generationDialog") == nullptr; }));
    auto* state = ui.window()->findChild<CardGeneratorPageState*>();
    ASSERT_NE(state, nullptr);
    ASSERT_EQ(state->cardCount(), 12);
    // Each card's batch carries its series after the typed name: the first in series 1, the last
    // in series 2.
    EXPECT_EQ(state->cards().front().batch, "2026-S - série 1");
    EXPECT_EQ(state->cards().back().batch, "2026-S - série 2");

    // The options stay chosen; a cap that six cards cannot meet is said at once.
    ui.chooseMenuEntry("addMenu", "Générer un lot de cartons");
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("generationDialog") != nullptr; }));
    // Reopening the dialog keeps the series option chosen from the last batch.
    EXPECT_TRUE(QQmlProperty::read(ui.find("seriesOption"), "checked").toBool());
    ui.click(ui.find("seriesOption"));
    ui.click(ui.find("fairOption"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("maxSharedField") != nullptr; }));
    // The fair option's sharing cap starts at 10.
    EXPECT_EQ(QQmlProperty::read(ui.find("maxSharedField"), "value").toInt(), 10);
    EXPECT_EQ(ui.find("generationProblem"), nullptr);
    // Set on the state directly, not through the field; the problem text names 7 cards, the count
    // typed earlier, not the rounded 12.
    state->setProperty("maxSharedNumbers", 0);
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("generationProblem") != nullptr; }));
    EXPECT_EQ(textOf(ui, "generationProblem"),
              "Impossible de respecter au plus 0 numéros communs entre deux cartons pour 7 cartons.");
    // While the problem shows, Générer cannot be clicked.
    EXPECT_FALSE(QQmlProperty::read(ui.find("generateButton"), "enabled").toBool());
    ui.expectNoQmlWarnings();
}
