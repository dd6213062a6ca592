// The hall's voice: each number called after its draw sound, calls queued and never
// cut, a number taken back not called, the win announced, and every audio fault met
// with the draw going on and the organiser told once; the traditional nicknames after
// their numbers. Also the recorded calls.
#include "app/shared/app_context.h"
#include "app/loto/call_queue.h"
#include "app/loto/loto_page_state.h"
#include "app/loto/spoken_call_files.h"
#include "app/shared/startup.h"
#include "app/shared/traditional_calls_file.h"
#include "core/preference_keys.h"
#include "support/draw_fixtures.h"
#include "support/fake_services.h"
#include "wav_file.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>

using namespace numora;
using namespace numora::testing;

namespace {

// A player whose sounds last until the test ends them, as a real one's last a while.
class ScriptedAudioPlayer : public AudioPlayer {
public:
    QStringList started;
    QStringList stopped;
    QString failWith;  // every play fails with this reason when set
    void play(const QString& source) override { started << source; }
    void playThen(const QString& source, std::function<void(const QString&)> finished) override {
        if (!failWith.isEmpty()) {
            finished(failWith);
            return;
        }
        started << source;
        m_playing = {source, std::move(finished)};
    }
    void stop(const QString& source) override {
        if (m_playing.first != source) return;
        stopped << source;
        endCurrent();
    }
    // The sound playing comes to its end; the next one starts from the event loop.
    void endCurrent() {
        auto finished = std::exchange(m_playing, {}).second;
        if (finished) finished(QString());
        QTest::qWait(1);
    }
    bool playing() const { return bool(m_playing.second); }

private:
    std::pair<QString, std::function<void(const QString&)>> m_playing;
};

QString call(int number) { return spoken_calls::resource(spoken_calls::numberFile(number)); }
QString winCall(int rows) { return spoken_calls::resource(*spoken_calls::winFile(rows)); }

class HallVoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        services = installTestServices();
        runStartup();
        AppContext::instance().audioPlayer = player;
        AppContext::instance().preferences->setBool(prefs::kVoiceCalls, true);
    }
    void TearDown() override { AppContext::instance().store().closeAll(); }
    // Lets every waiting sound play to its end.
    void playAll() {
        for (int guard = 0; player->playing() && guard < 100; ++guard) player->endCurrent();
    }

    TestServices services;
    std::shared_ptr<ScriptedAudioPlayer> player = std::make_shared<ScriptedAudioPlayer>();
};

} // namespace

TEST_F(HallVoiceTest, EachNumberIsCalledAfterItsSoundAndCallsNeverCutEachOther) {
    LotoPageState state;
    ASSERT_TRUE(state.sounds()->voiceCalls());
    state.addNumber(42);
    state.addNumber(7);  // typed while 42 is still being said
    EXPECT_EQ(player->started, QStringList{LotoSounds::kDrawSound}) << "one sound at a time";
    playAll();
    EXPECT_EQ(player->started, (QStringList{LotoSounds::kDrawSound, call(42), LotoSounds::kDrawSound, call(7)}));
    EXPECT_TRUE(player->stopped.isEmpty());
    // Without the draw sound, the call alone.
    state.sounds()->setSoundEnabled(false);
    player->started.clear();
    state.addNumber(8);
    playAll();
    EXPECT_EQ(player->started, QStringList{call(8)});
}

TEST_F(HallVoiceTest, ANumberTakenBackIsNotCalled) {
    LotoPageState state;
    state.addNumber(42);
    state.addNumber(43);
    state.undoLastNumber();  // 43's sounds are still waiting behind 42's
    playAll();
    EXPECT_EQ(player->started, (QStringList{LotoSounds::kDrawSound, call(42)}));
    // Taken back while it is being said: the call is cut.
    player->started.clear();
    state.addNumber(44);
    player->endCurrent();  // the draw sound; the call begins
    ASSERT_EQ(player->started.last(), call(44));
    state.undoLastNumber();
    EXPECT_EQ(player->stopped, QStringList{call(44)});
    EXPECT_FALSE(player->playing());
}

// Card 12 completes its first row with 45, its second with 46, the card with 47.
struct WinCase {
    const char* type;
    int winningNumber;
    int rows;
};
class HallVoiceWinTest : public HallVoiceTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(HallVoiceWinTest, ANewWinnerIsAnnouncedByItsKindRightAfterTheNumber) {
    const WinCase c = GetParam();
    putAll<Game>(kGamesBox, {programmeDraw(1, c.type)});
    putAll<LottoCard>(kCardsBox, {cardWithRows(12, "sold", {{1, 12, 23, 34, 45}, {2, 13, 24, 35, 46}, {3, 14, 25, 36, 47}})});
    LotoPageState state;
    for (int n : {1, 12, 23, 34, 45, 2, 13, 24, 35, 46, 3, 14, 25, 36, 47}) state.addNumber(n);
    playAll();
    const qsizetype at = player->started.indexOf(call(c.winningNumber));
    ASSERT_GE(at, 0);
    EXPECT_EQ(player->started.mid(at, 3), (QStringList{call(c.winningNumber), LotoSounds::kDrawSound, winCall(c.rows)}));
    EXPECT_EQ(player->started.count(winCall(c.rows)), 1) << "a card is announced once";
}

INSTANTIATE_TEST_SUITE_P(Kinds, HallVoiceWinTest,
                         ::testing::Values(WinCase{"Quine", 45, 1}, WinCase{"Double Quine", 46, 2},
                                           WinCase{"Carton plein", 47, 3}));

TEST_F(HallVoiceTest, WithTheSwitchOffNothingIsSaid) {
    AppContext::instance().preferences->setBool(prefs::kVoiceCalls, false);
    LotoPageState state;
    EXPECT_FALSE(state.sounds()->voiceCalls());
    state.addNumber(42);
    playAll();
    EXPECT_EQ(player->started, QStringList{LotoSounds::kDrawSound});
}

TEST_F(HallVoiceTest, WithoutAnAudioDeviceTheVoiceGoesOffAndTheOrganiserIsToldOnce) {
    struct NoDevice : SilentAudioPlayer {
        void load(const QString&, std::function<void(const QString&)> done) override {
            done(QStringLiteral("AudioPlayer: AudioError: aucune sortie audio"));
        }
    };
    AppContext::instance().audioPlayer = std::make_shared<NoDevice>();
    LotoPageState state;
    QSignalSpy notices(&state, &LotoPageState::notice);
    QTest::qWait(10);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices.at(0).at(0).toString(), "Annonce vocale désactivée : aucune sortie audio n'est disponible");
    EXPECT_FALSE(state.sounds()->voiceCalls());
    EXPECT_EQ(AppContext::instance().preferences->getBool(prefs::kVoiceCalls), std::optional<bool>(false));
    state.addNumber(42);
    EXPECT_EQ(state.lastNumber(), 42);
    // The switch stays off on this screen; the next opening says nothing more.
    state.sounds()->setVoiceCalls(true);
    EXPECT_FALSE(state.sounds()->voiceCalls());
    LotoPageState again;
    QSignalSpy quiet(&again, &LotoPageState::notice);
    QTest::qWait(10);
    EXPECT_TRUE(quiet.isEmpty());
}

TEST_F(HallVoiceTest, ACallThatCannotBePlayedSilencesTheVoiceOnceAndTheDrawGoesOn) {
    putAll<Game>(kGamesBox, {programmeDraw(1, "Quine")});
    LotoPageState state;
    QSignalSpy notices(&state, &LotoPageState::notice);
    player->failWith = QStringLiteral("AudioPlayer: AudioError: lecture impossible");
    state.addNumber(42);
    state.addNumber(43);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices.at(0).at(0).toString(), "L'annonce vocale a été désactivée suite à une erreur audio");
    EXPECT_FALSE(state.sounds()->voiceCalls());
    EXPECT_FALSE(state.sounds()->soundEnabled());
    EXPECT_EQ(storedGame(1).drawnNumbersList, (std::vector<int64_t>{42, 43}));
}

TEST_F(HallVoiceTest, AMissingCallIsSkippedAndTheNextSoundFollows) {
    CallQueue queue;
    QSignalSpy missing(&queue, &CallQueue::missingFile);
    queue.add({{QStringLiteral(":/Numora/assets/sounds/calls/none.wav"), 1}, {LotoSounds::kDrawSound, 2}});
    EXPECT_EQ(missing.size(), 1);
    EXPECT_EQ(player->started, QStringList{LotoSounds::kDrawSound});
    player->endCurrent();
    EXPECT_TRUE(queue.idle());
}

// With the traditional calls on, a number that has a recorded nickname is followed by
// it; one without, or one whose nickname the association wrote itself, is called alone.
TEST_F(HallVoiceTest, ATraditionalNicknameFollowsItsNumberWhenItHasARecording) {
    const auto nickname = [](int n) { return spoken_calls::resource(spoken_calls::nicknameFile(n)); };
    ASSERT_EQ(traditional_calls::builtIn()[11], "les jambes");
    ASSERT_TRUE(traditional_calls::builtIn()[6].empty());
    {
        LotoPageState state;
        EXPECT_FALSE(state.sounds()->traditionalCalls()) << "off by default";
        state.addNumber(11);
        playAll();
        EXPECT_EQ(player->started, (QStringList{LotoSounds::kDrawSound, call(11)}));
        state.sounds()->setTraditionalCalls(true);
        EXPECT_TRUE(AppContext::instance().preferences->getBool(prefs::kTraditionalCalls).value_or(false));
        player->started.clear();
        for (int n : {22, 6}) state.addNumber(n);
        playAll();
        EXPECT_EQ(player->started,
                  (QStringList{LotoSounds::kDrawSound, call(22), nickname(22), LotoSounds::kDrawSound, call(6)}));
    }
    // The association's own table: 44 as the program has it, 33 in its own words.
    Nicknames own = traditional_calls::builtIn();
    own[33] = "le Christ";
    traditional_calls::save(own);
    player->started.clear();
    LotoPageState state;
    for (int n : {33, 44}) state.addNumber(n);
    playAll();
    EXPECT_EQ(player->started,
              (QStringList{LotoSounds::kDrawSound, call(33), LotoSounds::kDrawSound, call(44), nickname(44)}));
}

// Every call is there, is heard and is short: 42 is the one the hall hears most often
// said aloud as an example, and all must end before the next number usually comes.
TEST(SpokenCalls, EveryCallIsANonSilentRecordingUnderTwoAndAHalfSeconds) {
    QStringList files;
    for (int n = 1; n <= 90; ++n) files << spoken_calls::numberFile(n);
    for (int rows = 1; rows <= spoken_calls::kWinKinds; ++rows) files << *spoken_calls::winFile(rows);
    for (int n = 1; n <= 90; ++n)
        if (!traditional_calls::builtIn()[size_t(n)].empty()) files << spoken_calls::nicknameFile(n);
    ASSERT_GT(files.size(), 93 + 30) << "the nicknames the program comes with";
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        QFile resource(spoken_calls::resource(file));
        ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
        const std::optional<MonoSound> sound = readWav(resource.readAll());
        ASSERT_TRUE(sound.has_value());
        EXPECT_GT(sound->seconds(), 0.2);
        EXPECT_LT(sound->seconds(), 2.5);
        double energy = 0;
        for (double s : sound->samples) energy += s * s;
        EXPECT_GT(std::sqrt(energy / double(sound->samples.size())), 0.05) << "a voice, not silence";
    }
}
