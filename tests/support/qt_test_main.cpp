// Test entry for everything that needs Qt: every test gets a throw-away home directory
// of its own, so nothing a test writes can touch a real user's files or the next test,
// whether the tests run one per process or all in one.
#include "app/shared/numora_application.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

class FreshHomePerTest : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { makeHome(); }
    void OnTestEnd(const ::testing::TestInfo&) override { m_home.reset(); }

    void makeHome() {
        m_home = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/numora-test-home-XXXXXX"));
        const QByteArray path = m_home->path().toUtf8();
        setenv("HOME", path.constData(), 1);
        setenv("XDG_CONFIG_HOME", (path + "/.config").constData(), 1);
        setenv("XDG_DATA_HOME", (path + "/.local/share").constData(), 1);
        setenv("XDG_CACHE_HOME", (path + "/.cache").constData(), 1);
        setenv("XDG_RUNTIME_DIR", (path + "/.runtime").constData(), 1);
        QDir().mkpath(m_home->path() + QStringLiteral("/.runtime"));
        QFile::setPermissions(m_home->path() + QStringLiteral("/.runtime"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

private:
    std::unique_ptr<QTemporaryDir> m_home;
};

} // namespace

int main(int argc, char** argv) {
    // The graphics stack settles its caches once per process; they must outlive every home.
    QTemporaryDir caches(QDir::tempPath() + QStringLiteral("/numora-test-caches-XXXXXX"));
    setenv("MESA_SHADER_CACHE_DIR", caches.path().toUtf8().constData(), 1);
    auto* homes = new FreshHomePerTest;  // owned by gtest's listener list
    homes->makeHome();                   // the application object already wants one
    numora::NumoraApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(homes);
    return RUN_ALL_TESTS();
}
