// Writes one PNG per screen, with sample data, in light and dark mode:
//   numora_shots OUTPUT_DIR
// Run by ./dev shots under Xvfb from a temporary home directory.
#include "sample_data.h"

#include "app/app_context.h"
#include "app/card_generator_page_state.h"
#include "app/loto_app.h"
#include "app/numora_application.h"
#include "app/prize_editor_page_state.h"
#include "app/qml_module_import.h"
#include "app/root_window.h"
#include "app/startup.h"
#include "core/preference_keys.h"
#include "platform/qt_services.h"

#include <QDir>
#include <QQuickWindow>
#include <QTest>

#include <cstdio>
#include <functional>

using namespace numora;

namespace {

bool save(QQuickWindow* window, const QString& dir, const QString& name) {
    QTest::qWait(700);
    const QString path = dir + "/" + name + ".png";
    if (!window->grabWindow().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

bool shootAllRoutes(QQuickWindow* window, const QString& dir, const QString& suffix) {
    bool ok = save(window, dir, "dashboard" + suffix);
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
        // The prizes editor with one prize ticked and another one in the form, then
        // with that form edited and not yet saved, then asking about those changes.
        auto* prizes = window->findChild<PrizeEditorPageState*>();
        if (prizes) {
            prizes->togglePrize(2);
            prizes->showPrize(0);
        }
        ok = save(window, dir, QString::fromLatin1(name) + suffix) && ok;
        if (prizes) {
            prizes->setProviderText(QStringLiteral("Électro Plus, rayon image"));
            prizes->setPriceText(QStringLiteral("299,90"));
            ok = save(window, dir, QStringLiteral("prizes_form") + suffix) && ok;
            // Another prize chosen meanwhile: the question before the changes could be lost.
            prizes->showPrize(1);
            ok = save(window, dir, QStringLiteral("prizes_unsaved") + suffix) && ok;
            prizes->unsavedChanges()->stay();
            prizes->discardChanges();
        }
        QMetaObject::invokeMethod(window, "goHome");
    }
    return ok;
}

// Runs `shoot` on a fresh root window, as a new start of the program would show it.
bool withWindow(const std::function<bool(QQuickWindow*)>& shoot) {
    QQmlApplicationEngine engine;
    QQuickWindow* window = loadRootWindow(engine);
    if (!window) return false;
    window->setMinimumSize(QSize(1280, 800));
    window->resize(1600, 900);
    window->show();
    if (!QTest::qWaitForWindowExposed(window)) return false;
    return shoot(window);
}

bool shootScreen(const QString& dir, const char* route, const QString& name) {
    return withWindow([&](QQuickWindow* window) {
        QMetaObject::invokeMethod(window, "openRoute", Q_ARG(QVariant, QString::fromLatin1(route)));
        return save(window, dir, name);
    });
}

bool shootCardScreen(const QString& dir, const QString& name) { return shootScreen(dir, "/cardgenerator", name); }

void setDark(bool dark) {
    AppContext::instance().preferences->setString(prefs::kThemeMode, dark ? "dark" : "light");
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

    bool ok = shootCardScreen(dir, "cards_empty");
    ok = shootScreen(dir, "/prizes", "prizes_empty") && ok;
    setDark(true);
    ok = shootScreen(dir, "/prizes", "prizes_empty_dark") && ok;
    setDark(false);
    shots::fillSampleBoxes();
    const auto allRoutes = [&](const QString& suffix) {
        return withWindow([&](QQuickWindow* window) { return shootAllRoutes(window, dir, suffix); });
    };
    ok = allRoutes("") && ok;
    // Dark mode, with the money figures hidden as the setting allows.
    setDark(true);
    AppContext::instance().preferences->setBool(prefs::kShowFinancialData, false);
    ok = allRoutes("_dark") && ok;
    setDark(false);
    shots::fillManyCards(10000);
    ok = shootCardScreen(dir, "cards_10000") && ok;
    shots::spoilCardsBox();
    ok = shootCardScreen(dir, "cards_unreadable") && ok;
    return ok ? 0 : 1;
}
