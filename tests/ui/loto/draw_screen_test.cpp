// The draw screen used as an organiser would, from the dashboard: numbers typed,
// clicked, drawn at random and taken back, the intermission, the quick options, leaving
// and coming back.
#include "support/draw_fixtures.h"
#include "support/draw_screen_actions.h"

#include "app/loto/loto_page_state.h"
#include "app/shared/startup.h"
#include "core/preference_keys.h"

#include <QDir>
#include <QImage>
#include <QQmlProperty>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace numora;
using namespace numora::testing;

namespace {

bool ballShows(WindowHarness& ui, const char* ball, int number) {
    QQuickItem* item = ui.find(ball);
    return item && QQmlProperty::read(item, "number").toInt() == number;
}

// Every value a QML property takes, in order: a poll on a loaded machine can miss one
// that lasts less than a turn of the event loop.
class PropertyHistory : public QObject {
    Q_OBJECT
public:
    PropertyHistory(QObject* target, const char* name) : m_property(target, QString::fromLatin1(name)) {
        m_property.connectNotifySignal(this, SLOT(record()));
    }
    QList<int> values() const { return m_values; }

private slots:
    void record() { m_values << m_property.read().toInt(); }

private:
    QQmlProperty m_property;
    QList<int> m_values;
};

} // namespace

TEST(DrawScreen, NumbersTypedClickedAndTakenBackLikeAnOrganiser) {
    WindowHarness ui;
    runStartup();
    putAll<Game>(kGamesBox, {programmeDraw(1, "Quine"), programmeDraw(2, "Carton plein")});
    AppContext::instance().store().closeAll();
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    LotoPageState* state = openDrawScreen(ui);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(textOf(ui, "drawTitle"), "Tirage 1 #0");
    EXPECT_EQ(textOf(ui, "drawType"), "Quine");

    enter(ui, "0");
    EXPECT_TRUE(noticeSays(ui, "Le numéro doit être compris entre 1 et 90"));
    EXPECT_EQ(textOf(ui, "numberEntryInput"), "0");
    QQmlProperty::write(ui.find("numberEntryInput"), "text", QString());
    enter(ui, "91");
    EXPECT_TRUE(noticeSays(ui, "Le numéro doit être compris entre 1 et 90"));
    QQmlProperty::write(ui.find("numberEntryInput"), "text", QString());
    enter(ui, "7");
    EXPECT_EQ(textOf(ui, "numberEntryInput"), "");
    enter(ui, "07");
    EXPECT_TRUE(noticeSays(ui, "Le numéro 07 a déjà été tiré"));
    QQmlProperty::write(ui.find("numberEntryInput"), "text", QString());
    enter(ui, "x");  // no letter gets into the field
    EXPECT_EQ(textOf(ui, "numberEntryInput"), "");

    ui.click(ui.find("boardCell:45"));
    enter(ui, "23");
    EXPECT_EQ(state->drawnNumbers(), (std::vector<int64_t>{7, 45, 23}));
    EXPECT_EQ(textOf(ui, "drawTitle"), "Tirage 1 #3");
    EXPECT_TRUE(ballShows(ui, "lastBall", 23));
    EXPECT_TRUE(ballShows(ui, "secondLastBall", 45));
    EXPECT_TRUE(ballShows(ui, "thirdLastBall", 7));
    // Turned over, a cell still shows its number in the middle of its own disc.
    QQuickItem* cell = ui.find("boardCell:45");
    ASSERT_TRUE(ui.waitFor([&] { return QQmlProperty::read(cell, "angle").toReal() == 180; }));
    QQuickItem* number = ui.find("boardCellNumber:45");
    ASSERT_NE(number, nullptr);
    const QPointF middle = number->mapToItem(cell, QPointF(number->width() / 2, number->height() / 2));
    EXPECT_NEAR(middle.x(), cell->width() / 2, 2);
    EXPECT_NEAR(middle.y(), cell->height() / 2, 2);

    ui.chooseMenuEntry("undoMenu", "Annuler dernier tirage");
    EXPECT_TRUE(noticeSays(ui, "Dernier tirage annulé (23)"));
    EXPECT_TRUE(ballShows(ui, "lastBall", 45));
    EXPECT_EQ(ui.find("thirdLastBall"), nullptr);
    EXPECT_EQ(storedGame(1).drawnNumbersList, (std::vector<int64_t>{7, 45}));
    enter(ui, "12");  // the focus came back to the field after the menu

    // Leaving asks first while a draw is in progress; "Annuler" stays.
    ui.click(ui.find("backButton"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("exitDialog") != nullptr; }));
    EXPECT_NE(ui.find("exitSavedNote"), nullptr);
    ui.click(ui.find("exitCancel"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("exitDialog") == nullptr; }));
    EXPECT_NE(ui.find("drawBoard"), nullptr);
    ui.click(ui.find("backButton"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("exitConfirm") != nullptr; }));
    ui.click(ui.find("exitConfirm"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("HomePage") != nullptr && ui.find("drawBoard") == nullptr; }));

    // Back again: the same board, and leaving right away asks nothing.
    state = openDrawScreen(ui);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->drawnNumbers(), (std::vector<int64_t>{7, 45, 12}));
    EXPECT_EQ(textOf(ui, "drawTitle"), "Tirage 1 #3");
    EXPECT_TRUE(ballShows(ui, "lastBall", 12));
    ui.click(ui.find("backButton"));
    EXPECT_TRUE(ui.waitFor([&] { return ui.find("drawBoard") == nullptr; }));
    EXPECT_EQ(ui.find("exitDialog"), nullptr);
    ui.expectNoQmlWarnings();
}

TEST(DrawScreen, IntermissionOptionsAndRandomDraw) {
    WindowHarness ui;
    runStartup();
    putAll<Intermission>(kIntermissionsBox, {Intermission("Pause buvette", "Crêpes et boissons", "", false)});
    AppContext::instance().store().closeAll();
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    LotoPageState* state = openDrawScreen(ui);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(textOf(ui, "drawTitle"), "Tirage 1 (libre) #0");
    EXPECT_EQ(ui.find("randomButtonButton"), nullptr);

    ui.chooseMenuEntry("mainMenu", "Options");
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("drawOptionsDialog") != nullptr; }));
    ui.click(ui.find("randomOptionSwitch"));
    EXPECT_EQ(AppContext::instance().preferences->getBool(prefs::kRandomButton), std::optional<bool>(true));
    ui.click(ui.find("optionsClose"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("drawOptionsDialog") == nullptr; }));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("randomButtonButton") != nullptr; }));
    ui.click(ui.find("randomButtonButton"));
    EXPECT_EQ(state->drawnCount(), 1);

    ui.click(ui.find("intermissionButtonButton"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("intermissionCard") != nullptr; }));
    EXPECT_EQ(ui.find("drawBoard"), nullptr);
    EXPECT_EQ(ui.find("numberEntry"), nullptr);
    // The floating buttons still work over the intermission.
    ui.click(ui.find("randomButtonButton"));
    EXPECT_EQ(state->drawnCount(), 2);
    ui.click(ui.find("endIntermissionButton"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("drawBoard") != nullptr; }));
    EXPECT_EQ(textOf(ui, "drawTitle"), "Tirage 1 (libre) #2");

    // In free draw the exit dialog has only its question.
    ui.click(ui.find("backButton"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("exitDialog") != nullptr; }));
    EXPECT_EQ(ui.find("exitSavedNote"), nullptr);
    QTest::keyClick(ui.window(), Qt::Key_Escape);
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("exitDialog") == nullptr; }));
    EXPECT_NE(ui.find("drawBoard"), nullptr);
    ui.expectNoQmlWarnings();
}

// Partners' logos take turns, from the last back to the first; a logo whose file has
// gone leaves its box empty, without an error.
TEST(DrawScreen, PartnerLogosTakeTurnsAndAMissingLogoLeavesAnEmptyBox) {
    WindowHarness ui;
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    QImage logo(80, 40, QImage::Format_RGB32);
    const QString home = QDir::homePath();
    logo.fill(Qt::darkGreen);
    ASSERT_TRUE(logo.save(home + "/first.png"));
    logo.fill(Qt::darkRed);
    ASSERT_TRUE(logo.save(home + "/second.png"));
    auto prefs = AppContext::instance().preferences;
    prefs->setString(prefs::kPicturePath, home + "/gone.png");
    prefs->setStringList(prefs::kPartnersLogoPathList, {home + "/first.png", home + "/gone.png", home + "/second.png"});
    ASSERT_NE(openDrawScreen(ui), nullptr);
    EXPECT_EQ(QQmlProperty::read(ui.find("associationLogo"), "source").toUrl(), QUrl());

    QQuickItem* carousel = ui.find("partnerCarousel");
    ASSERT_NE(carousel, nullptr);
    EXPECT_EQ(QQmlProperty::read(carousel, "shown").toInt(), 0);
    PropertyHistory shown(carousel, "shown");
    QQmlProperty::write(carousel, "interval", 600);
    ASSERT_TRUE(ui.waitFor([&] { return shown.values().size() >= 3; }, 9000));
    EXPECT_EQ(shown.values().mid(0, 3), QList<int>({1, 0, 1})) << "on again from the first";
    ui.expectNoQmlWarnings();
}

// A draw screen left alone draws nothing: no blinking cursor, no animation, no timer.
TEST(DrawScreen, AnIdleScreenDrawsNoFrames) {
    WindowHarness ui;
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    LotoPageState* state = openDrawScreen(ui);
    ASSERT_NE(state, nullptr);
    state->addNumber(45);  // a flip and a growing ball, which must come to rest
    const int frames = framesAtRest(ui, ui.window(), 3000);
    std::printf("frames drawn in 3 s of an idle draw screen: %d\n", frames);
    EXPECT_EQ(frames, 0);
    ui.expectNoQmlWarnings();
}

TEST(DrawScreen, EveningReportFromTheMenuOnceTheProgrammeIsDone) {
    WindowHarness ui;
    runStartup();
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    LotoPageState* state = openDrawScreen(ui);
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(state->programmeDone());  // no programme at all: only free draws
    ui.chooseMenuEntry("mainMenu", "Rapport de la soirée");
    ASSERT_TRUE(ui.waitFor([&] { return !ui.services.fileOpener->opened.isEmpty(); }, 20000));
    EXPECT_TRUE(ui.services.fileOpener->opened.first().contains("/rapport_soiree_"));
    ui.expectNoQmlWarnings();
}

#include "draw_screen_test.moc"

// While a dialog of the draw screen is shown, the keyboard is the dialog's: digits typed
// behind "Partie en cours" are never drawn, Enter chooses its main button and Escape its
// "Annuler", in the dialogs that have them.
TEST(DrawScreen, DialogsTakeTheKeyboard) {
    WindowHarness ui;
    runStartup();
    putAll<Game>(kGamesBox, {programmeDraw(1, "Quine"), programmeDraw(2, "Quine")});
    AppContext::instance().store().closeAll();
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    ui.click(ui.find("railLoto"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("gameProgressDialog") != nullptr; }));
    ui.settle(400);
    LotoPageState* state = drawState(ui);
    for (const char key : {'7', '4', '2', '9', '0'}) QTest::keyClick(ui.window(), key);
    ui.settle(200);
    EXPECT_EQ(state->drawnCount(), 0) << "nothing typed behind the dialog is drawn";
    EXPECT_NE(ui.find("gameProgressDialog"), nullptr);
    QTest::keyClick(ui.window(), Qt::Key_Return);
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("gameProgressDialog") == nullptr; })) << "Enter: « Commencer »";
    ui.settle(300);
    EXPECT_EQ(state->drawnCount(), 0);
    EXPECT_TRUE(storedGame(1).drawnNumbersList.empty());
    enter(ui, "7");
    EXPECT_EQ(state->drawnNumbers(), std::vector<int64_t>{7}) << "the entry field has the keyboard again";

    // "Édition de la partie": Escape is "Annuler", Enter "Valider".
    ui.chooseMenuEntry("mainMenu", "Editer les infos de la partie");
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("editGameDialog") != nullptr; }));
    ui.settle(300);
    QTest::keyClick(ui.window(), '5');
    QTest::keyClick(ui.window(), Qt::Key_Escape);
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("editGameDialog") == nullptr; }));
    ui.chooseMenuEntry("mainMenu", "Editer les infos de la partie");
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("editGameDialog") != nullptr; }));
    ui.typeInto("editPrize", "Jambon");
    QTest::keyClick(ui.window(), Qt::Key_Return);
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("editGameDialog") == nullptr; }));
    EXPECT_EQ(state->prizeLines(), QStringList{"Jambon"});
    EXPECT_EQ(state->drawnNumbers(), std::vector<int64_t>{7});

    // "Partie suivante": Escape stays on the draw; the way out asks, and Escape stays.
    ui.settle(300);
    ui.click(ui.find("nextGameButtonButton"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("gameProgressDialog") != nullptr; }));
    ui.settle(300);
    QTest::keyClick(ui.window(), Qt::Key_Escape);
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("gameProgressDialog") == nullptr; }));
    EXPECT_EQ(state->gameNumber(), 1);
    ui.click(ui.find("backButton"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("exitDialog") != nullptr; }));
    ui.settle(300);
    QTest::keyClick(ui.window(), '3');
    QTest::keyClick(ui.window(), Qt::Key_Escape);
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("exitDialog") == nullptr; }));
    EXPECT_NE(ui.find("drawBoard"), nullptr);
    EXPECT_EQ(state->drawnNumbers(), std::vector<int64_t>{7});
    ui.expectNoQmlWarnings();
}

// A number the disk refused: the way out tries it again and, refused again, says what is
// not written and asks; closing the window asks the same. Once the disk takes it, the
// way out writes it and goes on as usual.
TEST(DrawScreen, LeavingWithAnUnwrittenNumberTriesAgainAndAsks) {
    WindowHarness ui;
    runStartup();
    putAll<Game>(kGamesBox, {programmeDraw(1, "Quine")});
    AppContext::instance().store().closeAll();
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    LotoPageState* state = openDrawScreen(ui);
    ASSERT_NE(state, nullptr);
    AppContext::instance().store().setWriteGate([](const std::string&) { throw std::runtime_error("refused by the test"); });
    enter(ui, "5");
    EXPECT_TRUE(state->hasUnwrittenChanges());

    ui.click(ui.find("backButton"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("unwrittenDialog") != nullptr; }));
    EXPECT_TRUE(textOf(ui, "unwrittenFailures").startsWith("Le tirage n'a pas pu être enregistré : "));
    ui.settle(300);
    QTest::keyClick(ui.window(), Qt::Key_Escape);
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("unwrittenDialog") == nullptr; }));
    EXPECT_NE(ui.find("drawBoard"), nullptr);

    ui.window()->close();
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("unwrittenDialog") != nullptr; }));
    EXPECT_TRUE(ui.window()->isVisible()) << "the window stays while it asks";
    EXPECT_EQ(textOf(ui, "unwrittenLeave"), "Fermer quand même");
    ui.click(ui.find("unwrittenStay"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("unwrittenDialog") == nullptr; }));

    AppContext::instance().store().setWriteGate({});
    ui.click(ui.find("backButton"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("exitDialog") != nullptr; }));
    EXPECT_EQ(storedGame(1).drawnNumbersList, std::vector<int64_t>{5}) << "written on the way out";
    ui.settle(300);
    QTest::keyClick(ui.window(), Qt::Key_Return);  // "Quitter"
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("drawBoard") == nullptr; }));
    ui.expectNoQmlWarnings();
}
