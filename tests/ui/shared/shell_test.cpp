// The application shell as a person meets it: first start, routes, theme memory.
#include "support/window_harness.h"

#include "app/shared/app_context.h"
#include "app/shared/loto_app.h"
#include "app/shared/user_manual.h"
#include "core/preference_keys.h"
#include "platform/service_registry.h"

#include <QDir>

#include <QFile>
#include <QFileInfo>
#include <QQmlProperty>
#include <QTest>

#include <gtest/gtest.h>

#include <tuple>

using namespace numora;
using numora::testing::WindowHarness;

// Two scoped harnesses run one after another, and the first is destroyed before the second starts.
// Preferences live in the AppContext singleton and outlive both, so the second block sees what the
// first start wrote.
TEST(Shell, FirstStartOpensAMaximisedWindowWritesDefaultsAndWelcomesOnce) {
    {
        WindowHarness ui;
        QQuickWindow* window = ui.start();
        ASSERT_NE(window, nullptr);
        EXPECT_GE(window->width(), 1280);
        EXPECT_GE(window->height(), 800);
        // As small as a netbook's screen, and no smaller than the screens are laid out for.
        EXPECT_EQ(window->minimumSize(), QSize(1024, 600));
        EXPECT_TRUE(window->windowStates() & Qt::WindowMaximized);

        QFile log(AppContext::instance().documentsDir + "/numora.log");
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        const QString firstLine = QString::fromUtf8(log.readLine());
        // The timestamp has three digits of milliseconds and may carry three more, so both
        // precisions are accepted. The pattern is anchored at both ends and ends with the newline,
        // so nothing else may share the first line.
        EXPECT_TRUE(QRegularExpression(
                        R"(^\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}(\d{3})?\] \[INIT-001\] Initialisation de l'application\.\.\.\n$)")
                        .match(firstLine)
                        .hasMatch())
            << firstLine.toStdString();

        // These are the defaults the first start wrote. kFirstLaunch already reads false because
        // that start has passed. The colour is ARGB hex: ff is opaque alpha, then 21, 96 and f3,
        // which is the same value the dark-mode test expects as primary().
        auto prefs = AppContext::instance().preferences;
        EXPECT_EQ(prefs->getBool(prefs::kFirstLaunch), false);
        EXPECT_EQ(prefs->getBool(prefs::kSoundEffects), true);
        EXPECT_EQ(prefs->getBool(prefs::kCheckButton), true);
        EXPECT_EQ(prefs->getBool(prefs::kNotifyWinners), false);
        EXPECT_EQ(prefs->getBool(prefs::kRandomButton), false);
        EXPECT_EQ(prefs->getBool(prefs::kDarkTheme), false);
        EXPECT_EQ(prefs->getString(prefs::kColorTheme), QString("ff2196f3"));
        EXPECT_EQ(prefs->getString(prefs::kPicturePath), QString(""));

        // The welcome dialog appears asynchronously, so the test polls for its close button before
        // clicking it.
        ASSERT_TRUE(ui.waitFor([&] { return ui.find("welcomeCloseButton") != nullptr; }));
        ui.click(ui.find("welcomeCloseButton"));
        EXPECT_TRUE(ui.waitFor([&] { return ui.find("firstLaunchDialog") == nullptr; }));
        ui.expectNoQmlWarnings();
    }
    {
        // A second start writes nothing and welcomes nobody: a changed setting survives.
        AppContext::instance().preferences->setBool(prefs::kSoundEffects, false);
        WindowHarness ui;
        ASSERT_NE(ui.start(), nullptr);
        // Without a pause, checking that firstLaunchDialog is absent would pass before any dialog
        // could have appeared.
        ui.settle(500);
        EXPECT_EQ(ui.find("firstLaunchDialog"), nullptr);
        EXPECT_NE(ui.find("statsCard"), nullptr);
        EXPECT_EQ(AppContext::instance().preferences->getBool(prefs::kSoundEffects), false);
        ui.expectNoQmlWarnings();
    }
}

// Each screen's "?" opens the manual's page about it, written out where a browser reads it.
TEST(Shell, EveryRailEntryOpensItsScreenWhoseHelpOpensItsPageOfTheManual) {
    WindowHarness ui;
    ASSERT_NE(ui.startPastWelcome(), nullptr);
    const QStringList& opened = ui.services.fileOpener->opened;
    // Each tuple holds the rail entry's object name, the page object it must open, and the manual
    // file that page's help button opens.
    const std::tuple<const char*, const char*, const char*> routes[] = {
        {"railSettings", "SettingsPage", "reglages.html"},     {"railCards", "CardGeneratorPage", "cartons.html"},
        {"railPrizes", "PrizeEditorPage", "lots.html"},        {"railEditor", "EditorPage", "tirages.html"},
        {"railLoto", "LotoPage", "ecran-de-tirage.html"}};
    for (const auto& [entry, page, manualPage] : routes) {
        ui.click(ui.find(entry));
        ASSERT_TRUE(ui.waitFor([&] { return ui.find(page) != nullptr && ui.find("helpButton") != nullptr; })) << page;
        ui.click(ui.find("helpButton"));
        // The fake fileOpener records each opened path, so a non-empty list means the help click
        // has been handled.
        ASSERT_TRUE(ui.waitFor([&] { return !opened.isEmpty(); })) << page;
        EXPECT_EQ(opened.last(), manualFolder() + "/" + manualPage) << page;
        EXPECT_TRUE(QFileInfo::exists(opened.last())) << page;
        // The list is cleared so the next iteration's wait needs a new opening and cannot pass on
        // this one.
        ui.services.fileOpener->opened.clear();
        ui.click(ui.find("backButton"));
        ASSERT_TRUE(ui.waitFor([&] { return ui.find(page) == nullptr && ui.find("statsCard") != nullptr; })) << page;
    }
    ui.click(ui.find("railManual"));
    // There is no wait here, so the manual entry must record its path during the click itself.
    // Because the list was cleared in the last iteration, it must hold exactly the index page.
    ASSERT_EQ(opened, QStringList{manualFolder() + "/index.html"});
    EXPECT_TRUE(QFileInfo::exists(opened.first()));
    // The manual is opened as a local file, never through the URL opener.
    EXPECT_TRUE(ui.services.urlOpener->opened.isEmpty());
    ui.expectNoQmlWarnings();
}

TEST(Shell, DarkModeChosenSurvivesARestart) {
    {
        WindowHarness ui;
        QQuickWindow* window = ui.startPastWelcome();
        ASSERT_NE(window, nullptr);
        auto* app = window->findChild<LotoApp*>();
        ASSERT_NE(app, nullptr);
        EXPECT_FALSE(app->themeSwitcher()->dark());
        app->themeSwitcher()->setMode("dark");
        EXPECT_TRUE(ui.waitFor([&] { return QQmlProperty::read(window, "appliedDark").toBool(); }));
        // The pause lets the mode change finish before the harness is torn down.
        ui.settle(300);
        ui.expectNoQmlWarnings();
    }
    WindowHarness ui;
    // The second harness uses plain start(), because the welcome was already dismissed on an
    // earlier start.
    QQuickWindow* window = ui.start();
    ASSERT_NE(window, nullptr);
    // This is read without waiting, so the stored dark mode must already be applied when start()
    // returns.
    EXPECT_TRUE(QQmlProperty::read(window, "appliedDark").toBool());
    EXPECT_EQ(window->findChild<LotoApp*>()->themeSwitcher()->primary(), QColor(0x21, 0x96, 0xF3));
    ui.expectNoQmlWarnings();
}

namespace {
// A Documents folder that cannot hold the program's folder: a plain file stands in its way.
class BlockedDocuments : public StandardDirectories {
public:
    // The method creates the temp folder and an empty file named Numora inside it. Anything that
    // later tries to make a Numora folder there finds a file in its place. Each call opens the
    // file for writing again.
    QString documentsPath() const override {
        const QString path = QDir::tempPath() + "/numora-blocked-documents";
        QFile file(path + "/Numora");
        QDir().mkpath(path);
        file.open(QIODevice::WriteOnly);
        return path;
    }
};
} // namespace

TEST(Shell, AStartThatFailsStillOpensTheRootAndSaysWhatHappened) {
    WindowHarness ui;
    // The replacement is registered after the harness exists, and bindServices then makes
    // AppContext use it. Both steps must happen before start(), or the real Documents folder would
    // be used.
    ServiceRegistry::instance().add<StandardDirectories>(channel::kStandardDirectories,
                                                         std::make_shared<BlockedDocuments>());
    AppContext::instance().bindServices();
    ASSERT_NE(ui.start(), nullptr);
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("errorDialog") != nullptr; }));
    EXPECT_TRUE(QQmlProperty::read(ui.find("errorDialogMessage"), "text")
                    .toString()
                    .startsWith("Une erreur est survenue lors du démarrage (ERR-001)."));
    ui.click(ui.find("errorDialogOk"));
    EXPECT_TRUE(ui.waitFor([&] { return ui.find("errorDialog") == nullptr; }));
    // Once the error is dismissed, the home screen with statsCard is still shown.
    EXPECT_NE(ui.find("statsCard"), nullptr);
    ui.expectNoQmlWarnings();
}
