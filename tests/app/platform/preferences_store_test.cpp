// The typed preferences file: types kept apart, atomic rewrites, damaged files set aside.
#include "platform/preferences_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace numora;

// The first store is gone before the second opens the same path, so every value must come back
// from the file; the "sub" directory does not exist yet, so the first write has to create it.
TEST(PreferencesStore, KeepsEachTypeApartAndSurvivesReopening) {
    QTemporaryDir dir;
    const QString file = dir.path() + "/sub/preferences.json";
    {
        PreferencesStore prefs(file);
        prefs.setBool("flag", true);
        prefs.setString("name", "Comité des fêtes");
        prefs.setDouble("price", 2.0);
        prefs.setStringList("logos", {"/a.png", "/b.png"});
    }
    PreferencesStore prefs(file);
    EXPECT_EQ(prefs.getBool("flag"), true);
    EXPECT_EQ(prefs.getString("name"), QString("Comité des fêtes"));
    EXPECT_EQ(prefs.getDouble("price"), 2.0);
    EXPECT_EQ(prefs.getStringList("logos"), QStringList({"/a.png", "/b.png"}));
    // Another type or a missing key reads as nothing.
    EXPECT_EQ(prefs.getString("flag"), std::nullopt);
    EXPECT_EQ(prefs.getBool("name"), std::nullopt);
    EXPECT_EQ(prefs.getStringList("name"), std::nullopt);
    EXPECT_EQ(prefs.getDouble("missing"), std::nullopt);

    // Each check reads a freshly opened store, so remove and clear must both reach the file
    // straight away.
    prefs.remove("flag");
    EXPECT_EQ(PreferencesStore(file).getBool("flag"), std::nullopt);
    prefs.clear();
    EXPECT_EQ(PreferencesStore(file).getString("name"), std::nullopt);
}

// The content stops in mid-value, so it cannot be parsed; the store then reports a load problem,
// reads as empty and keeps the old bytes under the same path with ".damaged" added.
TEST(PreferencesStore, ADamagedFileIsSetAsideAndTheStoreStartsEmpty) {
    QTemporaryDir dir;
    const QString file = dir.path() + "/preferences.json";
    QFile damaged(file);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("{\"firstLaunch\": fal");
    damaged.close();

    PreferencesStore prefs(file);
    EXPECT_FALSE(prefs.loadProblem().isEmpty());
    EXPECT_EQ(prefs.getBool("firstLaunch"), std::nullopt);
    QFile aside(file + ".damaged");
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), QByteArray("{\"firstLaunch\": fal"));

    // After the file has been set aside, the next write makes a new one at the original path that
    // a fresh store can read.
    prefs.setBool("firstLaunch", false);
    EXPECT_EQ(PreferencesStore(file).getBool("firstLaunch"), false);
}

TEST(PreferencesStore, AFailedWriteIsReportedAndKeepsTheValueForThisRun) {
    QTemporaryDir dir;
    // A directory where the file should be: the rewrite cannot replace it.
    const QString file = dir.path() + "/preferences.json";
    // mkpath makes a directory at the file's own path, so no file can be written there.
    ASSERT_TRUE(QDir().mkpath(file));
    PreferencesStore prefs(file);
    // The write throws, yet the same store still returns the new value, which it keeps in memory
    // even though the file was not written.
    EXPECT_THROW(prefs.setBool("soundEffects", false), std::runtime_error);
    EXPECT_EQ(prefs.getBool("soundEffects"), false);
}
