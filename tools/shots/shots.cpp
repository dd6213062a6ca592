// Writes one PNG per screen, with sample data, in light and dark mode:
//   numora_shots OUTPUT_DIR
// Run by ./dev shots under Xvfb from a temporary home directory.
#include "sample_data.h"
#include "shots.h"

#include "app/app_context.h"
#include "app/card_generator_page_state.h"
#include "app/loto_app.h"
#include "app/numora_application.h"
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

namespace numora::shots {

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

// Runs `shoot` on a fresh root window of the given size, as a new start of the program
// would show it.
bool withWindow(const std::function<bool(QQuickWindow*)>& shoot, QSize size) {
    QQmlApplicationEngine engine;
    QQuickWindow* window = loadRootWindow(engine);
    if (!window) return false;
    window->setMinimumSize(QSize(1280, 800));
    window->resize(size);
    window->show();
    if (!QTest::qWaitForWindowExposed(window)) return false;
    return shoot(window);
}

} // namespace numora::shots

using namespace numora::shots;

namespace {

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
        ok = save(window, dir, QString::fromLatin1(name) + suffix) && ok;
        QMetaObject::invokeMethod(window, "goHome");
    }
    return ok;
}

bool shootCardScreen(const QString& dir, const QString& name) {
    return withWindow([&](QQuickWindow* window) {
        QMetaObject::invokeMethod(window, "openRoute", Q_ARG(QVariant, QStringLiteral("/cardgenerator")));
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

    bool ok = shootCardScreen(dir, "cards_empty");
    shots::fillSampleBoxes();
    const auto allRoutes = [&](const QString& suffix) {
        return withWindow([&](QQuickWindow* window) { return shootAllRoutes(window, dir, suffix); });
    };
    ok = allRoutes("") && ok;
    // Dark mode, with the money figures hidden as the setting allows.
    AppContext::instance().preferences->setString(prefs::kThemeMode, "dark");
    AppContext::instance().preferences->setBool(prefs::kShowFinancialData, false);
    ok = allRoutes("_dark") && ok;
    AppContext::instance().preferences->setString(prefs::kThemeMode, "light");
    ok = shots::shootDrawScreen(dir) && ok;
    shots::fillManyCards(10000);
    ok = shootCardScreen(dir, "cards_10000") && ok;
    shots::spoilCardsBox();
    ok = shootCardScreen(dir, "cards_unreadable") && ok;
    return ok ? 0 : 1;
}
