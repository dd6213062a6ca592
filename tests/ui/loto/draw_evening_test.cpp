// A whole evening on the draw screen, as the organiser plays it: a programme of three
// draws (the second keeping the numbers), sold and unsold cards, winners announced at
// the numbers that make them, the card checker, the program closed and started again in
// the middle of a draw, the summary and free draws.
#include "support/draw_fixtures.h"
#include "support/window_actions.h"

#include "app/loto/loto_page_state.h"
#include "app/shared/startup.h"
#include "core/preference_keys.h"

#include <QQmlProperty>
#include <QTest>

#include <gtest/gtest.h>

using namespace numora;
using namespace numora::testing;

namespace {

void enter(WindowHarness& ui, int number) {
    for (const QChar c : QString::number(number)) QTest::keyClick(ui.window(), c.toLatin1());
    QTest::keyClick(ui.window(), Qt::Key_Return);
    ui.settle(30);
}

// Enters the numbers; the first one that brings a winner ends the run, with the pop-up
// open. Returns that number, or 0.
int enterUntilWinner(WindowHarness& ui, const std::vector<int>& numbers) {
    for (int n : numbers) {
        enter(ui, n);
        if (ui.find("winnerDialog")) return n;
    }
    return 0;
}

QStringList winnerLines(WindowHarness& ui) {
    QStringList lines;
    for (int i = 0; QQuickItem* line = ui.find("winnerLine:" + QString::number(i)); ++i)
        lines << QQmlProperty::read(line, "text").toString();
    return lines;
}

void closeWinners(WindowHarness& ui) {
    ui.click(ui.find("winnerOk"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("winnerDialog") == nullptr; }));
    ui.settle(200);
}

QString check(WindowHarness& ui, int card) {
    ui.typeInto("checkerField", QString::number(card) + "\n");
    ui.settle(200);
    return textOf(ui, "checkerAnswer");
}

void nextDraw(WindowHarness& ui, const QString& title, const QString& button) {
    ui.click(ui.find("nextGameButtonButton"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("gameProgressDialog") != nullptr; }));
    EXPECT_EQ(textOf(ui, "progressTitle"), title);
    EXPECT_EQ(textOf(ui, "progressConfirm"), button);
    ui.click(ui.find("progressConfirm"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("gameProgressDialog") == nullptr; }));
    ui.settle(300);
}

void openDrawScreen(WindowHarness& ui, const QString& expectedTitle) {
    ui.click(ui.find("railLoto"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("gameProgressDialog") != nullptr; }));
    EXPECT_EQ(textOf(ui, "progressTitle"), "Partie en cours");
    EXPECT_EQ(textOf(ui, "progressConfirm"), "Commencer");
    ui.click(ui.find("progressConfirm"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("gameProgressDialog") == nullptr; }));
    ui.settle(300);
    EXPECT_EQ(textOf(ui, "drawTitle"), expectedTitle);
}

} // namespace

TEST(DrawEvening, AProgrammeOfThreeDrawsThenFreeDraws) {
    {
        WindowHarness ui;
        runStartup();
        LottoCard unsold = cardWithRows(5, "printed", kRows12);
        putAll<LottoCard>(kCardsBox, {cardWithRows(12, "sold", kRows12, "Dupont"),
                                      cardWithRows(47, "Vendu", kRows47, "Martin"), unsold});
        putAll<Game>(kGamesBox, {programmeDraw(1, "Quine"), programmeDraw(2, "Double Quine", false),
                                 programmeDraw(3, "Carton plein")});
        AppContext::instance().store().closeAll();
        ASSERT_NE(ui.startPastWelcome(), nullptr);
        openDrawScreen(ui, "Tirage 1 #0");
        // A first start leaves the announcements off: the organiser turns them on.
        ui.chooseMenuEntry("mainMenu", "Options");
        ASSERT_TRUE(ui.waitFor([&] { return ui.find("drawOptionsDialog") != nullptr; }));
        ui.click(ui.find("announceOptionSwitch"));
        ui.click(ui.find("optionsClose"));
        ASSERT_TRUE(ui.waitFor([&] { return ui.find("drawOptionsDialog") == nullptr; }));
        ui.settle(200);

        // Draw 1, a quine: card 12 wins at 40, card 5 (unsold) never does.
        EXPECT_EQ(enterUntilWinner(ui, {1, 10, 20, 30, 40, 4}), 40);
        EXPECT_EQ(winnerLines(ui), QStringList{"Carton: #12 - propriétaire: Dupont"});
        closeWinners(ui);
        EXPECT_EQ(enterUntilWinner(ui, {77, 78}), 0) << "a winner is announced once";

        ui.click(ui.find("checkerButtonButton"));
        ASSERT_TRUE(ui.waitFor([&] { return ui.find("checkerDialog") != nullptr; }));
        EXPECT_EQ(check(ui, 12), "Carton gagnant !");
        EXPECT_EQ(check(ui, 47), "Carton non gagnant");
        EXPECT_EQ(check(ui, 5), "Carton non gagnant");
        ui.click(ui.find("checkerClose"));
        ASSERT_TRUE(ui.waitFor([&] { return ui.find("checkerDialog") == nullptr; }));

        // Draw 2 keeps the numbers; a double quine.
        nextDraw(ui, "Partie suivante", "Démarrer la partie");
        EXPECT_EQ(textOf(ui, "drawTitle"), "Tirage 2 #7");
        EXPECT_EQ(textOf(ui, "drawType"), "Double Quine");
        EXPECT_EQ(enterUntilWinner(ui, {2, 11, 21, 31, 13, 23}), 0);
        EXPECT_EQ(storedGame(2).drawnNumbersList, (std::vector<int64_t>{2, 11, 21, 31, 13, 23}));
    }
    {
        // The program closed in the middle of draw 2, then started again.
        WindowHarness ui;
        ASSERT_NE(ui.start(), nullptr);
        openDrawScreen(ui, "Tirage 2 #13");
        EXPECT_EQ(enterUntilWinner(ui, {33, 41}), 41);
        EXPECT_EQ(winnerLines(ui), QStringList{"Carton: #12 - propriétaire: Dupont"});
        closeWinners(ui);

        // Draw 3 starts on an empty board; a full card.
        nextDraw(ui, "Partie suivante", "Démarrer la partie");
        EXPECT_TRUE(noticeSays(ui, "Tirage remis à 0"));
        EXPECT_EQ(textOf(ui, "drawTitle"), "Tirage 3 #0");
        EXPECT_EQ(enterUntilWinner(ui, {4, 13, 23, 33, 40, 5, 14, 24, 34, 44, 6, 15, 25, 35, 45}), 45);
        EXPECT_EQ(winnerLines(ui), QStringList{"Carton: #47 - propriétaire: Martin"});
        closeWinners(ui);

        // Every draw done: the summary, then free draws.
        nextDraw(ui, "Résumé des parties", "Continuer en tirage libre");
        EXPECT_EQ(textOf(ui, "drawTitle"), "Tirage 4 (libre) #0");
        EXPECT_EQ(ui.find("nextGameButtonButton"), nullptr);
        enter(ui, 9);
        ui.chooseMenuEntry("freeDrawMenu", "Tirage suivant (conserver numéros)");
        EXPECT_EQ(textOf(ui, "drawTitle"), "Tirage 5 (libre) #1");
        ui.chooseMenuEntry("freeDrawMenu", "Tirage suivant (remise à 0)");
        EXPECT_EQ(textOf(ui, "drawTitle"), "Tirage 6 (libre) #0");

        ui.chooseMenuEntry("mainMenu", "Editer les infos de la partie");
        ASSERT_TRUE(ui.waitFor([&] { return ui.find("editGameDialog") != nullptr; }));
        EXPECT_EQ(textOf(ui, "editNumber"), "6");
        ui.typeInto("editPrize", "Jambon");
        ui.click(ui.find("editValidate"));
        ASSERT_TRUE(ui.waitFor([&] { return ui.find("editGameDialog") == nullptr; }));
        EXPECT_EQ(QQmlProperty::read(ui.find("prizeLine:0")->childItems().at(1), "text").toString(), "Jambon");

        // Free draw 6, a full card: card 12 wins it.
        EXPECT_EQ(enterUntilWinner(ui, {1, 10, 20, 30, 40, 2, 11, 21, 31, 41, 3, 12, 22, 32, 42}), 42);
        EXPECT_EQ(winnerLines(ui), QStringList{"Carton: #12 - propriétaire: Dupont"});
        closeWinners(ui);

        const Game first = storedGame(1), second = storedGame(2), third = storedGame(3);
        EXPECT_EQ(first.winner, "12");
        EXPECT_EQ(second.winner, "12");
        EXPECT_EQ(third.winner, "47");
        EXPECT_TRUE(first.done && second.done && third.done);
        EXPECT_EQ(third.drawnNumbersList.size(), 15u) << "free draws leave the last draw as it was";
        EXPECT_FALSE(storedCard(5).winner);
        // Each free draw with something in it is a record of its own.
        const Game fourth = storedGame(4), fifth = storedGame(5), sixth = storedGame(6);
        EXPECT_TRUE(fourth.freeDraw && fourth.done);
        EXPECT_EQ(fourth.drawnNumbersList, std::vector<int64_t>{9});
        EXPECT_TRUE(fifth.freeDraw && fifth.done);
        EXPECT_TRUE(sixth.freeDraw && !sixth.done);
        EXPECT_EQ(sixth.title, "Tirage 6 (libre)");
        EXPECT_EQ(sixth.prize, "Jambon");
        EXPECT_EQ(sixth.winner, "12");
        EXPECT_EQ(sixth.drawnNumbersList.size(), 15u);
        ui.expectNoQmlWarnings();
    }
    {
        // Started again in the middle of free draw 6: its board and its winner come back.
        WindowHarness ui;
        ASSERT_NE(ui.start(), nullptr);
        ui.click(ui.find("railLoto"));
        ASSERT_TRUE(ui.waitFor([&] { return ui.find("drawTitle") != nullptr; }));
        ui.settle(300);
        EXPECT_EQ(textOf(ui, "drawTitle"), "Tirage 6 (libre) #15");
        EXPECT_EQ(ui.find("gameProgressDialog"), nullptr);
        ui.click(ui.find("checkerButtonButton"));
        ASSERT_TRUE(ui.waitFor([&] { return ui.find("checkerDialog") != nullptr; }));
        EXPECT_EQ(check(ui, 12), "Carton gagnant !");
        ui.click(ui.find("checkerClose"));
        ui.expectNoQmlWarnings();
    }
}

// The evening's record off the straight path, with boxes written outside the program:
// a win the program did not live to record, and a programme edited mid-evening.
TEST(DrawEvening, AWinLeftUnrecordedIsFoundAtOpeningAndAnEditedProgrammeChangesNoBoard) {
    WindowHarness ui;
    runStartup();
    putAll<LottoCard>(kCardsBox, {cardWithRows(12, "sold", kRows12, "Dupont"), cardWithRows(47, "sold", kRows47, "Martin")});
    Game first = programmeDraw(1, "Quine");
    first.start();
    first.finish();
    first.drawnNumbersList = {4, 13, 23, 33};
    first.play.startBoard = std::vector<int64_t>{};
    Game second = programmeDraw(2, "Quine");
    second.start();
    second.drawnNumbersList = {1, 10, 20, 30, 40};  // card 12's first row; the program ended before its winner
    second.play.startBoard = std::vector<int64_t>{};
    second.resetGame = false;                       // unticked in the editor meanwhile
    putAll<Game>(kGamesBox, {first, second, programmeDraw(3, "Quine")});
    AppContext::instance().store().closeAll();
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    AppContext::instance().preferences->setBool(prefs::kNotifyWinners, true);
    ui.click(ui.find("railLoto"));
    // Over the progress dialog, the win found again.
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("winnerDialog") != nullptr; }));
    EXPECT_TRUE(noticeSays(ui, "Gagnant(s) retrouvé(s) à l'ouverture et enregistré(s) : carton(s) 12"));
    EXPECT_EQ(winnerLines(ui), QStringList{"Carton: #12 - propriétaire: Dupont"});
    closeWinners(ui);
    ui.click(ui.find("progressConfirm"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("gameProgressDialog") == nullptr; }));
    ui.settle(300);
    EXPECT_EQ(textOf(ui, "drawTitle"), "Tirage 2 #5") << "draw 1's numbers stay out of draw 2's board";
    EXPECT_EQ(storedGame(2).winner, "12");
    EXPECT_TRUE(storedCard(12).winner);
    // 40 with draw 1's numbers would complete card 47's first row: not on this board.
    EXPECT_EQ(enterUntilWinner(ui, {50}), 0);
    EXPECT_EQ(storedGame(2).winner, "12");
    ui.expectNoQmlWarnings();
}
