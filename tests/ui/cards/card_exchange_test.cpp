// The card screen's exchange entries used as an organiser would: export, delete, import.
#include "support/window_actions.h"

#include "app/shared/app_context.h"
#include "core/box_store.h"
#include "core/card_grid.h"
#include "core/exchange_file.h"
#include "core/lotto_card.h"
#include "core/store_words.h"

#include <QFile>
#include <QQmlProperty>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThreadPool>

#include <gtest/gtest.h>

using namespace numora;
using namespace numora::testing;

// Cards are put straight into the store after start-up; the list shows them once the cards rail is
// clicked. Card 2 is sold, the other four new, and all five are exported.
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
    // The fake chooser answers the export's folder question with the temporary directory.
    ui.services.chooser->nextDirectory = dir.path();
    ui.chooseMenuEntry("exchangeMenu", "Exporter les cartons");
    ASSERT_TRUE(noticeSays(ui, "5 cartons ont été exportés avec succès."));
    EXPECT_TRUE(ui.waitFor([&] { return ui.find("progressDialog") == nullptr; }));
    // The exporter writes this file name in the chosen directory.
    const QString file = dir.filePath("export_cartons_numroa.json");
    ASSERT_TRUE(QFile::exists(file));
    // The notice covers the delete button while it shows.
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("noticeBar") == nullptr; }));
    ui.settle(300);

    ui.chooseMenuEntry("deleteMenu", "! Supprimer tous les cartons !");
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("confirmYes") != nullptr; }));
    ui.click(ui.find("confirmYes"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("confirmationPopup") == nullptr; }));
    // Deleting all cards leaves the empty view, so the import starts from nothing.
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("emptyView") != nullptr; }));

    ui.services.chooser->nextFile = file;
    ui.chooseMenuEntry("exchangeMenu", "Importer les cartons");
    ASSERT_TRUE(noticeSays(ui, "5 cartons ont été importés avec succès."));
    // Both ends of the list must show again, not just one row.
    EXPECT_TRUE(ui.waitFor([&] { return ui.find("cardLine:5") != nullptr && ui.find("cardLine:1") != nullptr; }));
    EXPECT_TRUE(ui.waitFor([&] { return ui.find("progressDialog") == nullptr; }));
    // The same box handle opened before the export now holds the five imported cards.
    EXPECT_EQ(box->length(), 5u);
    ui.expectNoQmlWarnings();
}

TEST(CardExchange, AnnulerOnTheProgressDialogStopsTheImportBeforeAnythingIsWritten) {
    WindowHarness ui;
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    auto box = AppContext::instance().store().openBox<LottoCard>(kCardsBox);
    ui.click(ui.find("railCards"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("emptyView") != nullptr; }));

    QTemporaryDir dir;
    // One card in the exchange format the importer reads; QFile closes at the end of the block, so
    // the file is complete before the import.
    const QString file = dir.filePath("cartons.json");
    {
        LottoCard card(1, "2026-001", "", "new", "Comité", false);
        card.numbersList = generateCardNumbers();
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray::fromStdString(exchangeArray({exchangeElement(card)})));
    }
    // The worker that reads the file waits behind a task of ours, so the dialog stays in
    // its reading step for as long as the test needs.
    QThreadPool* pool = QThreadPool::globalInstance();
    // The old thread count is kept so it can be put back; with one thread and our task blocking on
    // the semaphore, the reader queues behind it.
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    QSemaphore release;
    pool->start([&release] { release.acquire(); });

    ui.services.chooser->nextFile = file;
    ui.chooseMenuEntry("exchangeMenu", "Importer les cartons");
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("progressCancel") != nullptr; }));
    ui.click(ui.find("progressCancel"));
    // The result is kept rather than asserted at once: an assertion returning here would leave the
    // pool's only thread blocked on a semaphore about to go out of scope.
    const bool told = noticeSays(ui, "Import des cartons annulé : aucun carton n'a été importé.");
    release.release();
    // Lets the queued reader finish once released, up to 10 s, before the thread count is
    // restored.
    pool->waitForDone(10000);
    pool->setMaxThreadCount(threads);
    ASSERT_TRUE(told);
    EXPECT_TRUE(ui.waitFor([&] { return ui.find("progressDialog") == nullptr; }));
    ui.settle(300);
    // Cancelled in its reading step, the import wrote no card and the screen stays empty.
    EXPECT_EQ(box->length(), 0u);
    EXPECT_NE(ui.find("emptyView"), nullptr);
    ui.expectNoQmlWarnings();
}
