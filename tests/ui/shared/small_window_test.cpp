// The screens in a laptop's small window: a netbook's 1024 x 600, and a 1366 x 768 screen
// less its desktop panel. The draw screen's entry field and buttons stay in reach, and
// every form longer than the window scrolls down to its last field under the wheel.
#include "support/draw_fixtures.h"
#include "support/draw_screen_actions.h"

#include "app/cards/card_generator_page_state.h"
#include "app/editor/editor_page_state.h"
#include "app/prizes/prize_editor_page_state.h"
#include "app/shared/startup.h"
#include "core/preference_keys.h"

#include <QQmlProperty>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>

using namespace numora;
using namespace numora::testing;

namespace {

const QSize kNetbook(1024, 600);

// The window as a volunteer leaves it after un-maximising it and making it this small.
bool resizeTo(WindowHarness& ui, QSize size) {
    ui.window()->setWindowStates(Qt::WindowNoState);
    ui.window()->resize(size);
    const bool done = ui.waitFor([&] { return ui.window()->size() == size; });
    ui.settle(400);
    return done;
}

QRectF sceneRect(QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

bool contains(const QRectF& outer, const QRectF& inner) { return outer.adjusted(-0.5, -0.5, 0.5, 0.5).contains(inner); }

std::string describe(const QRectF& r) {
    return QStringLiteral("(%1, %2) %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

QQuickItem* flickableAround(QQuickItem* item) {
    for (QQuickItem* up = item ? item->parentItem() : nullptr; up; up = up->parentItem())
        if (up->inherits("QQuickFlickable")) return up;
    return nullptr;
}

// Turns the mouse wheel over the form, notch after notch, until it goes no further.
void wheelToTheEnd(WindowHarness& ui, QQuickItem* form) {
    const QPointF at = form->mapToScene(QPointF(form->width() / 2, form->height() / 2));
    static ulong timestamp = 0;
    qreal before = -1;
    for (int notch = 0; notch < 80 && QQmlProperty::read(form, "contentY").toReal() != before; ++notch) {
        before = QQmlProperty::read(form, "contentY").toReal();
        QWheelEvent wheel(at, ui.window()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        wheel.setTimestamp(timestamp += 200);
        QCoreApplication::sendEvent(ui.window(), &wheel);
        ui.waitFor([&] { return !QQmlProperty::read(form, "moving").toBool(); });
        ui.settle(50);
    }
}

// Wheels down the scrolling area holding this item: then it is wholly shown, in the window.
void expectWheelBringsIntoView(WindowHarness& ui, const QString& name) {
    QQuickItem* item = ui.find(name);
    ASSERT_NE(item, nullptr) << name.toStdString();
    QQuickItem* scroller = flickableAround(item);
    ASSERT_NE(scroller, nullptr) << name.toStdString();
    wheelToTheEnd(ui, scroller);
    const QRectF rect = sceneRect(item);
    EXPECT_TRUE(contains(sceneRect(scroller), rect)) << describe(rect) << " in " << describe(sceneRect(scroller));
    EXPECT_TRUE(contains(QRectF(QPointF(), QSizeF(ui.window()->size())), rect)) << describe(rect);
}

} // namespace

// With every button the draw screen can show (the automatic draw, undo, random draw,
// card checker, intermission, next draw, menu), nothing lies outside the window or over
// another control, and the hall's view keeps clear of them.
TEST(SmallWindow, TheDrawScreensEntryAndButtonsStayInReach) {
    WindowHarness ui;
    runStartup();
    putAll<Game>(kGamesBox, {programmeDraw(1, "Quine", true), programmeDraw(2, "Carton plein")});
    putAll<Intermission>(kIntermissionsBox, {Intermission("Pause buvette", "Crêpes et boissons", "", false)});
    AppContext::instance().store().closeAll();
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    // Past the first start, which writes the defaults.
    auto prefs = AppContext::instance().preferences;
    prefs->setBool(prefs::kRandomButton, true);
    prefs->setBool(prefs::kCheckButton, true);
    ASSERT_NE(openDrawScreen(ui), nullptr);
    enter(ui, "45");

    for (const QSize size : {kNetbook, QSize(1366, 728)}) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        ASSERT_TRUE(resizeTo(ui, size));
        const QRectF window{QPointF(), QSizeF(size)};
        QQuickItem* entry = ui.find("numberEntry");
        QQuickItem* actions = ui.find("drawActions");
        ASSERT_NE(entry, nullptr);
        ASSERT_NE(actions, nullptr);
        EXPECT_TRUE(contains(window, sceneRect(entry))) << describe(sceneRect(entry));

        std::vector<QRectF> controls = {sceneRect(entry)};
        for (QQuickItem* button : actions->childItems()) {
            if (!button->isVisible()) continue;
            const QRectF rect = sceneRect(button);
            EXPECT_TRUE(contains(window, rect)) << button->objectName().toStdString() << " " << describe(rect);
            EXPECT_FALSE(rect.intersects(sceneRect(entry))) << button->objectName().toStdString();
            controls.push_back(rect);
        }
        EXPECT_GE(controls.size(), 8u) << "the entry and the seven buttons";

        QQuickItem* board = ui.find("drawBoard");
        ASSERT_NE(board, nullptr);
        EXPECT_TRUE(contains(window, sceneRect(board))) << describe(sceneRect(board));
        for (const char* shown : {"lastBall", "associationLogo", "drawTitle"}) {
            QQuickItem* item = ui.find(shown);
            ASSERT_NE(item, nullptr) << shown;
            for (const QRectF& control : controls)
                EXPECT_FALSE(sceneRect(item).intersects(control)) << shown << " " << describe(sceneRect(item));
        }
    }
    // A number typed at the smallest size still reaches the board.
    ASSERT_TRUE(resizeTo(ui, kNetbook));
    // The quick options hold every switch in the window, the last one taking a click.
    QObject* options = ui.window()->findChild<QObject*>(QStringLiteral("drawOptionsDialog"));
    ASSERT_NE(options, nullptr);
    QMetaObject::invokeMethod(options, "open");
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("checkOption") != nullptr && ui.popupsAtRest(); }));
    for (const char* option : {"soundOption", "checkOptionSwitch", "liveBoardOptionSwitch", "optionsClose"}) {
        QQuickItem* item = ui.find(option);
        if (!item) continue;  // the live board is not built everywhere
        EXPECT_TRUE(contains(QRectF(QPointF(), QSizeF(kNetbook)), sceneRect(item))) << option << " " << describe(sceneRect(item));
    }
    const bool checkShown = drawState(ui)->showCheckButton();
    ui.click(ui.find("checkOptionSwitch"));
    EXPECT_NE(drawState(ui)->showCheckButton(), checkShown);
    QMetaObject::invokeMethod(options, "close");
    ASSERT_TRUE(ui.waitFor([&] { return ui.popupsAtRest(); }));
    enter(ui, "12");
    EXPECT_EQ(drawState(ui)->lastNumber(), 12);
}

// Each editor's form, the settings and the dashboard's rail, at 1024 x 600: the wheel
// brings the last field wholly into the window.
TEST(SmallWindow, EveryFormScrollsDownToItsLastField) {
    WindowHarness ui;
    runStartup();
    Game played(1, "Tirage 1", "Quine", "", true, true, "done", {5, 12, 47, 88, 3, 9, 21, 33, 64, 71}, "", true,
                "2, 1", {"p-bike"});
    putAll<Game>(kGamesBox, {played});
    putAll<Prize>(kPrizesBox,
                  {Prize(std::string("p-bike"), "Vélo électrique", "Cycles Ève", 450.25, "", PrizeStatus::validated, 1)});
    putAll<LottoCard>(kCardsBox, {cardWithRows(1, "sold", kRows12, "Hélène Mercier")});
    AppContext::instance().store().closeAll();
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    ASSERT_TRUE(resizeTo(ui, kNetbook));
    expectWheelBringsIntoView(ui, "aboutButton");

    struct Form {
        const char* rail;
        const char* page;
        std::function<void()> show;  // the record the form shows
        const char* lastField;
    };
    const Form forms[] = {
        {"railEditor", "EditorPage", [&] { ui.window()->findChild<EditorPageState*>()->showDraw(0); }, "winnerCard"},
        {"railPrizes", "PrizeEditorPage", [&] { ui.window()->findChild<PrizeEditorPageState*>()->showPrize(0); },
         "prizeInfoInput"},
        {"railCards", "CardGeneratorPage", [&] { ui.window()->findChild<CardGeneratorPageState*>()->showCard(0); },
         "buyerSection"},
        {"railSettings", "SettingsPage", [] {}, "resetSettingsButton"},
    };
    for (const Form& form : forms) {
        SCOPED_TRACE(form.page);
        ui.click(ui.find(form.rail));
        ASSERT_TRUE(ui.waitFor([&] { return ui.find(form.page) != nullptr; }));
        ui.settle(300);
        form.show();
        ASSERT_TRUE(ui.waitFor([&] { return ui.find(form.lastField) != nullptr; }));
        ui.settle(800);  // the card's QR code comes a moment later and lays the panel out again
        expectWheelBringsIntoView(ui, form.lastField);
        QMetaObject::invokeMethod(ui.window(), "goHome");
        ASSERT_TRUE(ui.waitFor([&] { return ui.find(form.page) == nullptr; }));
        ui.settle(300);
    }
}
