// One copy of the program per documents folder: a second one hands over to the first.
#include "app/shared/app_context.h"
#include "app/shared/instance_beacon.h"
#include "app/shared/startup.h"
#include "support/fake_services.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent>

#include <gtest/gtest.h>

using namespace numora;

TEST(InstanceBeacon, TheFirstCopyIsAskedToShowItself) {
    QTemporaryDir documents;
    InstanceBeacon first;
    ASSERT_TRUE(first.listen(documents.path()));
    // The spy is attached after listen succeeds and before the ask, so the single request is
    // counted.
    QSignalSpy shown(&first, &InstanceBeacon::showRequested);
    // The ask runs on another thread because it blocks for an answer, while this thread's event
    // loop, kept turning by qWaitFor, must accept the connection.
    QFuture<bool> asked = QtConcurrent::run([path = documents.path()] { return InstanceBeacon::askFirstCopyToShow(path); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked.isFinished(); }, 10000));
    EXPECT_TRUE(asked.result());
    EXPECT_EQ(shown.size(), 1);

    QTemporaryDir elsewhere;
    // A different folder gives a different socket name, so nobody answers and the ask gives up
    // after the short wait passed as 500, returning false.
    EXPECT_FALSE(InstanceBeacon::askFirstCopyToShow(elsewhere.path(), 500)) << "another folder, nobody answers";
}

TEST(InstanceBeacon, ASocketLeftByAKilledCopyIsTakenOver) {
    QTemporaryDir documents;
    // A plain file where this folder's socket would sit imitates what a killed copy leaves behind;
    // listen must still succeed over it.
    QFile stale(QDir::tempPath() + "/" + InstanceBeacon::socketName(documents.path()));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    InstanceBeacon first;
    EXPECT_TRUE(first.listen(documents.path()));
    QFile::remove(stale.fileName());
}

// The real program started a second time on the same folder brings this one forward and
// ends at once, without touching the boxes.
TEST(InstanceBeacon, ASecondProgramHandsOverAndEnds) {
    // Startup needs the fake services installed first, and it fills the documents folder in
    // AppContext that the beacon listens on.
    numora::testing::installTestServices();
    ASSERT_TRUE(runStartup().completed);
    InstanceBeacon first;
    ASSERT_TRUE(first.listen(AppContext::instance().documentsDir));
    QSignalSpy shown(&first, &InstanceBeacon::showRequested);

    QProcess second;
    // The real binary must find this beacon, ask it to show itself and exit with code 0.
    second.start(QStringLiteral(NUMORA_BINARY), {});
    ASSERT_TRUE(second.waitForStarted(10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(shown.size(), 1);
    // No box file in the folder shows the second copy ended before opening any box.
    EXPECT_TRUE(QDir(AppContext::instance().documentsDir).entryList({"*.box"}).isEmpty());
}
