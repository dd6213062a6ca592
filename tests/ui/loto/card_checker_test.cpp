// The card checker in the real window: a card's printed QR code, read back from the PDF
// by zbarimg, typed into the checker as a hand-held scanner types it, picks the card and
// draws it with its marks; a forged code and a scanner set for another keyboard layout
// are refused in red; the card shown to the hall; no camera, no camera button.
#include "support/camera_frames.h"
#include "support/draw_fixtures.h"
#include "support/draw_screen_actions.h"
#include "support/pdf_tools.h"

#include "app/loto/card_checker.h"
#include "app/loto/loto_page_state.h"
#include "app/shared/startup.h"

#include "app/loto/camera_scan.h"
#include <QQmlProperty>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace numora;
using namespace numora::testing;

namespace {

// The card's page as the program prints it, and the text of the QR code zbarimg reads on it.
std::string printedPayload(const LottoCard& card, const QTemporaryDir& dir) {
    CardPdfDocument document({}, QStringLiteral("https://numora.example.org"));
    const PageCard page{&card, renderQrPicture(qrPayload(card.number, card.numbersList)).image};
    document.addPage({&page, 1}, [](const QString&) {});
    const QString pdf = dir.filePath("card.pdf");
    QFile file(pdf);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(document.finish());
    file.close();
    const std::vector<std::string> codes = pdftools::decodeQrOfCard(pdf, 1, 0, dir.filePath("page"));
    return codes.size() == 1 ? codes.front() : std::string();
}

// A scanner types the text key by key into whatever has the focus, then Enter.
void scan(WindowHarness& ui, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        QTest::sendKeyEvent(QTest::Click, ui.window(), Qt::Key_unknown, text.mid(i, 1), Qt::NoModifier);
    QTest::keyClick(ui.window(), Qt::Key_Return);
    ui.settle(100);
}

bool marked(WindowHarness& ui, int row, int column) {
    QQuickItem* cell = ui.find(QStringLiteral("cardCell:%1:%2").arg(row).arg(column));
    return cell && QQmlProperty::read(cell, "marked").toBool();
}

} // namespace

TEST(CardCheckerWindow, AScannedCardIsDrawnWithItsMarksAndAForgedOneIsRefused) {
    REQUIRE_TOOL("zbarimg");
    REQUIRE_TOOL("pdftoppm");
    WindowHarness ui;
    runStartup();
    putAll<LottoCard>(kCardsBox, {cardWithRows(12, "sold", kRows12, "Dupont")});
    putAll<Game>(kGamesBox, {programmeDraw(1, "Quine")});
    QTemporaryDir dir;
    const LottoCard card = storedCard(12);
    const std::string payload = printedPayload(card, dir);
    ASSERT_EQ(payload, qrPayload(12, card.numbersList)) << "the printed code reads back";
    AppContext::instance().store().closeAll();

    ASSERT_NE(ui.startPastWelcome(), nullptr);
    ASSERT_NE(openDrawScreen(ui), nullptr);
    for (const char* number : {"1", "10", "20", "30", "40", "2"}) enter(ui, number);

    ui.click(ui.find("checkerButtonButton"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("checkerField") != nullptr; }));
    ui.settle(200);
    EXPECT_EQ(ui.find("checkerCameraButton") != nullptr, cameraPresent())
        << "the camera button only with a camera";

    // The scanner types into the field that has the focus at opening: nobody clicks.
    scan(ui, QString::fromStdString(payload));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("checkerCard") != nullptr; }));
    EXPECT_EQ(textOf(ui, "checkerField"), "12");
    EXPECT_EQ(textOf(ui, "checkerAnswer"), "Carton gagnant !");
    EXPECT_EQ(textOf(ui, "checkerCardInfo"), "Acheteur : Dupont    État : Vendu    Lignes complètes : 1");
    for (int column : {0, 1, 2, 3, 4}) EXPECT_TRUE(marked(ui, 0, column)) << column;
    EXPECT_TRUE(marked(ui, 1, 0));
    EXPECT_FALSE(marked(ui, 1, 1));
    EXPECT_NE(ui.find("completeRow:0"), nullptr);
    EXPECT_EQ(ui.find("completeRow:1"), nullptr);

    // Shown to the hall: with no audience window, on this screen, the dialog shrunk.
    ui.click(ui.find("checkerShowHall"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("hallCheckedCard") != nullptr; }));
    EXPECT_EQ(textOf(ui, "hallCheckedAnswer"), "Carton gagnant !");
    EXPECT_EQ(ui.find("checkerField"), nullptr);
    ui.click(ui.find("checkerShowHall"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("hallCheckedCard") == nullptr && ui.find("checkerField"); }));

    // A forged card: the number is ours, the grid is not.
    Grid forged = card.numbersList;
    forged[2][0] = 7;
    ui.find("checkerField")->forceActiveFocus();
    scan(ui, QString::fromStdString(qrPayload(12, forged)));
    EXPECT_EQ(ui.find("checkerCard"), nullptr) << "nothing is marked";
    EXPECT_TRUE(textOf(ui, "checkerRefusal").startsWith("Carton refusé : ses numéros ne sont pas ceux du carton n°12"));
    EXPECT_EQ(QQmlProperty::read(ui.find("checkerRefusal"), "color").value<QColor>(), QColor("#b71c1c"));

    // A QWERTY scanner on a French keyboard: digits come out as &é"'.
    scan(ui, QStringLiteral("&é\"'"));
    EXPECT_EQ(textOf(ui, "checkerRefusal"), "Code illisible : vérifiez la disposition du clavier du lecteur");

    // The number typed by hand, the list narrowing, then a click on the card.
    ui.typeInto("checkerField", "1");
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("checkerMatch:12") != nullptr; }));
    ui.click(ui.find("checkerMatch:12"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("checkerCard") != nullptr; }));

    ui.click(ui.find("checkerShowHall"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("hallCheckedCard") != nullptr; }));
    ui.click(ui.find("checkerClose"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("checkerDialog") == nullptr && ui.find("hallCheckedCard") == nullptr; }))
        << "the hall goes back to the board when the dialog closes";
    ui.expectNoQmlWarnings();
}
