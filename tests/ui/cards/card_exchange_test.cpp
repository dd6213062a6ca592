// The card screen's exchange entries used as an organiser would: export, delete, import.
#include "support/window_actions.h"

#include "app/shared/app_context.h"
#include "core/box_store.h"
#include "core/card_grid.h"
#include "core/lotto_card.h"
#include "core/store_words.h"

#include <QFile>
#include <QQmlProperty>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace numora;
using namespace numora::testing;

TEST(CardExchange, CardsExportedThroughTheMenuComeBackThroughIt) {
    WindowHarness ui;
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    auto box = AppContext::instance().store().openBox<LottoCard>(kCardsBox);
    for (int n = 1; n <= 5; ++n) {
        LottoCard card(n, "2026-001", "", n == 2 ? "sold" : "new", "Comité", false);
        card.numbersList = generateCardNumbers();
        box->put(card.id, card);
    }
    ui.click(ui.find("railCards"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("cardLine:5") != nullptr; }));

    QTemporaryDir dir;
    ui.services.chooser->nextDirectory = dir.path();
    ui.chooseMenuEntry("exchangeMenu", "Exporter les cartons");
    ASSERT_TRUE(noticeSays(ui, "5 cartons ont été exportés avec succès."));
    EXPECT_TRUE(ui.waitFor([&] { return ui.find("progressDialog") == nullptr; }));
    const QString file = dir.filePath("export_cartons_numroa.json");
    ASSERT_TRUE(QFile::exists(file));
    // The notice covers the delete button while it shows.
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("noticeBar") == nullptr; }));
    ui.settle(300);

    ui.chooseMenuEntry("deleteMenu", "! Supprimer tous les cartons !");
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("confirmYes") != nullptr; }));
    ui.click(ui.find("confirmYes"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("confirmationPopup") == nullptr; }));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("emptyView") != nullptr; }));

    ui.services.chooser->nextFile = file;
    ui.chooseMenuEntry("exchangeMenu", "Importer les cartons");
    ASSERT_TRUE(noticeSays(ui, "5 cartons ont été importés avec succès."));
    EXPECT_TRUE(ui.waitFor([&] { return ui.find("cardLine:5") != nullptr && ui.find("cardLine:1") != nullptr; }));
    EXPECT_TRUE(ui.waitFor([&] { return ui.find("progressDialog") == nullptr; }));
    EXPECT_EQ(box->length(), 5u);
    ui.expectNoQmlWarnings();
}
