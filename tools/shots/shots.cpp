// Writes one PNG per screen, with sample data, in light and dark mode:
//   numora_shots OUTPUT_DIR
// Run by ./dev shots under Xvfb from a temporary home directory.
#include "sample_data.h"
#include "sample_logos.h"
#include "shots.h"

#include "app/shared/app_context.h"
#include "app/cards/card_generator_page_state.h"
#include "app/cards/door_sale.h"
#include "app/editor/editor_page_state.h"
#include "app/shared/loto_app.h"
#include "app/shared/numora_application.h"
#include "app/prizes/prize_editor_page_state.h"
#include "app/shared/qml_module_import.h"
#include "app/shared/root_window.h"
#include "app/shared/startup.h"
#include "core/preference_keys.h"
#include "platform/qt_services.h"

#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <tuple>

using namespace numora;

namespace numora::shots {

bool save(QQuickWindow* window, const QString& dir, const QString& name) {
    QTest::qWait(700);
    return saveImage(window->grabWindow(), dir, name);
}

bool saveImage(const QImage& image, const QString& dir, const QString& name) {
    const QString path = dir + "/" + name + ".png";
    if (!image.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// Runs `shoot` on a fresh root window of the given size, as a new start of the program
// would show it.
bool withWindow(const std::function<bool(QQuickWindow*)>& shoot, QSize size) {
    QQmlApplicationEngine engine;
    QQuickWindow* window = loadRootWindow(engine);
    if (!window) return false;
    window->resize(size);
    window->show();
    if (!QTest::qWaitForWindowExposed(window)) return false;
    return shoot(window);
}

} // namespace numora::shots

using namespace numora::shots;

namespace {

// The draws editor beyond its list: the form with unsaved edits, then the intermission
// dialog in its two display modes. It is left with a played draw shown and nothing unsaved.
bool shootEditorViews(QQuickWindow* window, EditorPageState* editor, const QString& dir, const QString& suffix) {
    editor->toggleDraw(1);
    editor->toggleDraw(3);
    editor->showDraw(3);
    editor->setProperty("prizeText", QStringLiteral("Bon d'achat 30 € chez le fleuriste"));
    editor->togglePrize(5);
    bool ok = save(window, dir, "draws_editor_banner" + suffix);
    editor->ignoreChanges();

    QObject* dialog = window->findChild<QObject*>(QStringLiteral("intermissionDialog"));
    if (!dialog) return false;
    QMetaObject::invokeMethod(dialog, "openDialog");
    ok = save(window, dir, "intermission_fullscreen" + suffix) && ok;
    editor->intermission()->setFullScreen(false);
    ok = save(window, dir, "intermission_text" + suffix) && ok;
    editor->intermission()->load();
    QMetaObject::invokeMethod(dialog, "close");
    // A draw already played, with its numbers and its winners; set back to "Prêt", it asks.
    editor->showDraw(1);
    editor->chooseState(QStringLiteral("ready"));
    ok = save(window, dir, "draws_editor_replay" + suffix) && ok;
    if (QObject* notice = window->findChild<QObject*>(QStringLiteral("stateNoticeDialog"))) QMetaObject::invokeMethod(notice, "close");
    return ok;
}

// The prizes editor (shown with one prize ticked and another in the form) with that form
// edited and not yet saved, then asking about those changes; left with nothing unsaved.
bool shootPrizeViews(QQuickWindow* window, PrizeEditorPageState* prizes, const QString& dir, const QString& suffix) {
    prizes->setProviderText(QStringLiteral("Électro Plus, rayon image"));
    prizes->setPriceText(QStringLiteral("299,90"));
    bool ok = save(window, dir, "prizes_form" + suffix);
    prizes->showPrize(1);
    ok = save(window, dir, "prizes_unsaved" + suffix) && ok;
    prizes->unsavedChanges()->stay();
    prizes->discardChanges();
    return ok;
}

// The batch dialog with both of its options on and a count that is no whole number of
// series; its fields are emptied again afterwards.
bool shootBatchDialog(QQuickWindow* window, CardGeneratorPageState* cards, const QString& dir, const QString& suffix) {
    QObject* dialog = window->findChild<QObject*>(QStringLiteral("generationDialog"));
    if (!dialog) return false;
    cards->setProperty("batchText", QStringLiteral("2026-002"));
    cards->setProperty("countText", QStringLiteral("50"));
    cards->setProperty("seriesOption", true);
    cards->setProperty("fairOption", true);
    QMetaObject::invokeMethod(dialog, "open");
    const bool ok = save(window, dir, "cards_batch_dialog" + suffix);
    QMetaObject::invokeMethod(dialog, "close");
    for (const char* text : {"batchText", "countText"}) cards->setProperty(text, QString());
    for (const char* option : {"seriesOption", "fairOption"}) cards->setProperty(option, false);
    return ok;
}

// The about dialog, then the licence and the privacy page it opens inside the program.
bool shootAboutDialogs(QQuickWindow* window, const QString& dir, const QString& suffix) {
    QObject* about = window->findChild<QObject*>(QStringLiteral("aboutDialog"));
    if (!about) return false;
    QMetaObject::invokeMethod(about, "open");
    bool ok = save(window, dir, "dashboard_about" + suffix);
    const std::tuple<const char*, const char*, const char*> pages[] = {
        {"licenceRequested", "licenceDialog", "dashboard_licence"}, {"privacyRequested", "privacyDialog", "dashboard_privacy"}};
    for (const auto& [request, dialogName, name] : pages) {
        QMetaObject::invokeMethod(about, request);
        ok = save(window, dir, QString::fromLatin1(name) + suffix) && ok;
        if (auto* dialog = window->findChild<QObject*>(QString::fromLatin1(dialogName))) QMetaObject::invokeMethod(dialog, "close");
    }
    QMetaObject::invokeMethod(about, "close");
    return ok;
}

// The sale dialog priced by the hall's formulas, paid in cash with change to give; then
// the door's sale with three cards proposed, after a sale made there.
bool shootSaleViews(QQuickWindow* window, CardGeneratorPageState* cards, const QString& dir, const QString& suffix) {
    QObject* dialog = window->findChild<QObject*>(QStringLiteral("buyerDialog"));
    if (!dialog) return false;
    cards->cancelSaleDialog();
    for (int row = 16; row < 20; ++row) cards->toggleCard(row);
    if (!cards->beginSale()) return false;
    QMetaObject::invokeMethod(dialog, "openForSale");
    for (const auto& [field, text] : {std::pair("buyerNameInput", "Claire Dubois"), std::pair("saleGivenInput", "20")})
        if (auto* input = window->findChild<QQuickItem*>(QString::fromLatin1(field))) input->setProperty("text", QString::fromUtf8(text));
    bool ok = save(window, dir, "cards_sale_dialog" + suffix);
    QMetaObject::invokeMethod(dialog, "close");
    cards->cancelSaleDialog();

    DoorSale* door = cards->door();
    door->setActive(true);
    door->submit(QStringLiteral("1"));
    door->setGivenText(QStringLiteral("5"));
    door->submit(QString());
    door->submit(QStringLiteral("3"));
    door->setGivenText(QStringLiteral("10"));
    ok = save(window, dir, "cards_door_sale" + suffix) && ok;
    door->setActive(false);

    // A file of cards that replaces sold ones, read while a board is under way.
    if (QObject* question = window->findChild<QObject*>(QStringLiteral("importQuestionDialog"))) {
        QMetaObject::invokeMethod(question, "ask",
                                  Q_ARG(QVariant, QStringLiteral("Ce fichier remplace 2 carton(s) vendu(s) pour 5.33 € : leur vente "
                                                                 "sera remboursée dans la caisse.\n\nLe tirage 3 est en cours. Les 4 "
                                                                 "carton(s) vendu(s) de ce fichier l'ont-ils été avant son premier "
                                                                 "numéro ?")),
                                  Q_ARG(QVariant, true),
                                  Q_ARG(QVariant, QStringLiteral("Avant son premier numéro : ils jouent dès ce tirage")),
                                  Q_ARG(QVariant, QStringLiteral("Depuis : ces cartons joueront à partir du tirage 4")));
        ok = save(window, dir, "cards_import_question" + suffix) && ok;
        QMetaObject::invokeMethod(question, "close");
    }
    return ok;
}

// The cash box under the dashboard's banners, its lines, and the count at closing.
bool shootCashBox(QQuickWindow* window, const QString& dir, const QString& suffix) {
    auto* scroller = window->findChild<QQuickItem*>(QStringLiteral("dashboardScroller"));
    auto* panel = window->findChild<QQuickItem*>(QStringLiteral("cashBoxPanel"));
    if (!scroller || !panel || !panel->isVisible()) return true;  // money hidden by the setting
    auto* flickable = scroller->property("contentItem").value<QQuickItem*>();
    flickable->setProperty("contentY", flickable->property("contentHeight").toReal() - flickable->height());
    bool ok = save(window, dir, "dashboard_cash" + suffix);
    if (QObject* lines = window->findChild<QObject*>(QStringLiteral("cashLinesDialog"))) {
        QMetaObject::invokeMethod(lines, "open");
        ok = save(window, dir, "dashboard_cash_lines" + suffix) && ok;
        QMetaObject::invokeMethod(lines, "close");
    }
    if (QObject* amount = window->findChild<QObject*>(QStringLiteral("cashAmountDialog"))) {
        QMetaObject::invokeMethod(amount, "openFor", Q_ARG(QVariant, true));
        if (auto* input = window->findChild<QQuickItem*>(QStringLiteral("cashAmountInput"))) input->setProperty("text", QStringLiteral("104,50"));
        ok = save(window, dir, "dashboard_cash_count" + suffix) && ok;
        QMetaObject::invokeMethod(amount, "close");
    }
    flickable->setProperty("contentY", 0);
    return ok;
}

bool shootAllRoutes(QQuickWindow* window, const QString& dir, const QString& suffix) {
    bool ok = save(window, dir, "dashboard" + suffix);
    ok = shootAboutDialogs(window, dir, suffix) && ok;
    ok = shootCashBox(window, dir, suffix) && ok;
    const std::pair<const char*, const char*> routes[] = {{"/cardgenerator", "cards"}, {"/prizes", "prizes"},
                                                          {"/editor", "draws_editor"}, {"/loto", "draw_screen"},
                                                          {"/settings", "settings"}};
    for (const auto& [route, name] : routes) {
        QMetaObject::invokeMethod(window, "openRoute", Q_ARG(QVariant, QString::fromLatin1(route)));
        QTest::qWait(300);
        // The card screen is shown with a sold card open and two cards ticked.
        if (auto* cards = window->findChild<CardGeneratorPageState*>()) {
            cards->toggleCard(5);
            cards->toggleCard(1);
            cards->showCard(2);
        }
        if (auto* editor = window->findChild<EditorPageState*>()) ok = shootEditorViews(window, editor, dir, suffix) && ok;
        auto* prizes = window->findChild<PrizeEditorPageState*>();
        if (prizes) {
            prizes->togglePrize(2);
            prizes->showPrize(0);
        }
        ok = save(window, dir, QString::fromLatin1(name) + suffix) && ok;
        if (auto* cards = window->findChild<CardGeneratorPageState*>()) {
            ok = shootBatchDialog(window, cards, dir, suffix) && ok;
            ok = shootSaleViews(window, cards, dir, suffix) && ok;
        }
        if (prizes) ok = shootPrizeViews(window, prizes, dir, suffix) && ok;
        // The settings go on below the fold: the logos, then down to the danger zone.
        if (auto* scroller = window->findChild<QQuickItem*>("settingsScroller")) {
            auto* flickable = scroller->property("contentItem").value<QQuickItem*>();
            auto* content = flickable->property("contentItem").value<QQuickItem*>();
            const qreal bottom = flickable->property("contentHeight").toReal() - flickable->height();
            if (auto* logos = window->findChild<QQuickItem*>("logoAdd")) {
                flickable->setProperty("contentY", std::min(bottom, logos->mapToItem(content, QPointF()).y() - 90));
                ok = save(window, dir, QString::fromLatin1(name) + "_logos" + suffix) && ok;
            }
            if (auto* draws = window->findChild<QQuickItem*>("autoDrawSecondsBox")) {
                flickable->setProperty("contentY", std::min(bottom, draws->mapToItem(content, QPointF()).y() - 300));
                ok = save(window, dir, QString::fromLatin1(name) + "_draws" + suffix) && ok;
            }
            if (auto* nicknames = window->findChild<QObject*>("traditionalCallsDialog")) {
                QMetaObject::invokeMethod(nicknames, "openEditor");
                ok = save(window, dir, QString::fromLatin1(name) + "_nicknames" + suffix) && ok;
                QMetaObject::invokeMethod(nicknames, "close");
            }
            flickable->setProperty("contentY", bottom);
            ok = save(window, dir, QString::fromLatin1(name) + "_lower" + suffix) && ok;
            if (auto* page = window->findChild<QQuickItem*>("SettingsPage")) {
                QMetaObject::invokeMethod(page, "pickColor", Q_ARG(QVariant, QStringLiteral("theme")));
                ok = save(window, dir, QString::fromLatin1(name) + "_color_picker" + suffix) && ok;
            }
        }
        QMetaObject::invokeMethod(window, "goHome");
        // The screen left goes once its page is destroyed, later on a busy machine: until then
        // its state would be taken for the next screen's, and shot again while it dies.
        ok = QTest::qWaitFor([window] {
            return !window->findChild<CardGeneratorPageState*>() && !window->findChild<EditorPageState*>() &&
                   !window->findChild<PrizeEditorPageState*>();
        }) && ok;
    }
    return ok;
}

bool shootScreen(const QString& route, const QString& dir, const QString& name) {
    return withWindow([&](QQuickWindow* window) {
        QMetaObject::invokeMethod(window, "openRoute", Q_ARG(QVariant, route));
        return save(window, dir, name);
    });
}

} // namespace

int main(int argc, char* argv[]) {
    NumoraApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: numora_shots OUTPUT_DIR\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(dir);

    registerPlatformServices();
    AppContext::instance().bindServices();
    runStartup();
    // The welcome dialog has its own picture; the screens are shown as on later starts.
    LotoApp::runFirstLaunchStep();

    bool ok = shootScreen(QStringLiteral("/cardgenerator"), dir, "cards_empty");
    ok = shootScreen(QStringLiteral("/editor"), dir, "draws_editor_empty") && ok;
    AppContext::instance().preferences->setString(prefs::kThemeMode, "dark");
    ok = shootScreen(QStringLiteral("/editor"), dir, "draws_editor_empty_dark") && ok;
    AppContext::instance().preferences->setString(prefs::kThemeMode, "light");
    ok = shootScreen(QStringLiteral("/prizes"), dir, "prizes_empty") && ok;
    AppContext::instance().preferences->setString(prefs::kThemeMode, "dark");
    ok = shootScreen(QStringLiteral("/prizes"), dir, "prizes_empty_dark") && ok;
    AppContext::instance().preferences->setString(prefs::kThemeMode, "light");
    shots::fillSampleBoxes();
    shots::fillSampleLogos();
    AppContext::instance().preferences->setStringList(prefs::kPriceFormulas, {"1=3.00", "3=8.00", "6=15.00"});
    const auto allRoutes = [&](const QString& suffix, QSize size = QSize(1600, 900)) {
        return withWindow([&](QQuickWindow* window) { return shootAllRoutes(window, dir, suffix); }, size);
    };
    ok = allRoutes("") && ok;
    for (const QSize size : kLaptopWindowSizes)
        ok = allRoutes(QStringLiteral("_%1x%2").arg(size.width()).arg(size.height()), size) && ok;
    // Dark mode, with the money figures hidden as the setting allows.
    AppContext::instance().preferences->setString(prefs::kThemeMode, "dark");
    AppContext::instance().preferences->setBool(prefs::kDarkTheme, true);
    AppContext::instance().preferences->setBool(prefs::kShowFinancialData, false);
    ok = allRoutes("_dark") && ok;
    AppContext::instance().preferences->setString(prefs::kThemeMode, "light");
    AppContext::instance().preferences->setBool(prefs::kDarkTheme, false);
    // A theme colour of the organiser's choosing, on every screen.
    AppContext::instance().preferences->setString(prefs::kColorTheme, "ff009688");
    ok = allRoutes("_teal") && ok;
    AppContext::instance().preferences->remove(prefs::kColorTheme);
    ok = shots::shootDrawScreen(dir) && ok;
    ok = shots::shootFreeDraws(dir) && ok;
    ok = shots::shootHallDisplay(dir) && ok;
    ok = shots::shootHallMoments(dir) && ok;
    shots::fillManyCards(10000);
    ok = shootScreen(QStringLiteral("/cardgenerator"), dir, "cards_10000") && ok;
    shots::spoilCardsBox();
    ok = shootScreen(QStringLiteral("/cardgenerator"), dir, "cards_unreadable") && ok;
    AppContext::instance().preferences->setString(prefs::kThemeMode, "dark");
    AppContext::instance().preferences->setBool(prefs::kDarkTheme, true);
    ok = shootScreen(QStringLiteral("/cardgenerator"), dir, "cards_unreadable_dark") && ok;
    return ok ? 0 : 1;
}
