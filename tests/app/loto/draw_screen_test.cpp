// The draw screen's board, entry, sounds, intermission and options, against real boxes
// and preferences in a throw-away home.
#include "app/shared/app_context.h"
#include "app/loto/loto_page_state.h"
#include "app/shared/startup.h"
#include "core/preference_keys.h"
#include "support/draw_fixtures.h"
#include "support/fake_services.h"

#include <QDir>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace numora;
using namespace numora::testing;

namespace {

// An audio player whose loading or playing fails, as on a machine without a sound card.
class FailingAudioPlayer : public AudioPlayer {
public:
    // When failLoad is set, load hands its callback an error text instead of an empty string. When
    // failPlay is set, play throws after being counted, so a failure is still seen as one attempt.
    bool failLoad = false;
    bool failPlay = false;
    // Counts every call to play, including those that throw, so a test can tell whether any sound
    // was tried at all.
    int plays = 0;
    void play(const QString&) override {
        ++plays;
        if (failPlay) throw std::runtime_error("AudioPlayer: AudioError: lecture impossible");
    }
    // Calls done at once, before load returns, so whatever the state does with the outcome happens
    // inside the load call itself.
    void load(const QString&, std::function<void(const QString&)> done) override {
        done(failLoad ? QStringLiteral("AudioPlayer: aucune sortie audio") : QString());
    }
};

// Each test runs against freshly installed test services and a completed startup. The returned
// handles are kept in services so tests can read the fakes, for example services.audio->played.
class DrawScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        services = installTestServices();
        runStartup();
    }
    // Closing every box after each test leaves the store closed for the next test's startup.
    void TearDown() override { AppContext::instance().store().closeAll(); }

    // Keeps only argument 0 of each notice emission, the text. Argument 1 carries a level such as
    // "error", which tests read separately.
    static std::vector<QString> noticesOf(const QSignalSpy& spy) {
        std::vector<QString> texts;
        for (const auto& call : spy) texts.push_back(call.at(0).toString());
        return texts;
    }
    // Closes every box so the next LotoPageState has to read back what was written, which is how
    // these tests check persistence.
    static void reopen() { AppContext::instance().store().closeAll(); }

    TestServices services;
};

} // namespace

// With no stored programme the state falls back to a free draw. The title ends in "#0", the count
// of drawn numbers; after 12 numbers a programmed draw reads "#12". Board rows 0 to 89 hold
// numbers 1 to 90.
TEST_F(DrawScreenTest, AnEmptyProgrammeOpensAFreeDrawOfFullCards) {
    LotoPageState state;
    EXPECT_TRUE(state.isFreeDraw());
    EXPECT_EQ(state.gameTitle(), "Tirage 1 (libre) #0");
    EXPECT_EQ(state.gameType(), "Carton plein");
    EXPECT_TRUE(state.prizeLines().isEmpty());
    EXPECT_EQ(state.lastNumber(), 0);
    EXPECT_TRUE(state.currentGame()->freeDraw);
    EXPECT_TRUE(stored<Game>(kGamesBox).empty()) << "a free draw is written once it has a number";
    EXPECT_EQ(state.board()->rowCount(), 90);
    EXPECT_EQ(state.board()->index(0).data(DrawBoardModel::NumberRole).toInt(), 1);
    EXPECT_EQ(state.board()->index(89).data(DrawBoardModel::NumberRole).toInt(), 90);
}

// Seven is drawn first, so both "7" and "07" reach the already-drawn check. The notice echoes the
// text as typed, "07" included. Empty and overflowing input are refused with no notice at all.
TEST_F(DrawScreenTest, TypedNumbersAreCheckedBeforeAnythingChanges) {
    LotoPageState state;
    state.addNumber(7);
    QSignalSpy notices(&state, &LotoPageState::notice);
    const struct { const char* typed; bool accepted; const char* notice; } cases[] = {
        {"0", false, "Le numéro doit être compris entre 1 et 90"},
        {"91", false, "Le numéro doit être compris entre 1 et 90"},
        {"07", false, "Le numéro 07 a déjà été tiré"},
        {"7", false, "Le numéro 7 a déjà été tiré"},
        {"", false, nullptr},
        {"99999999999999999999999", false, nullptr},
        {"12", true, nullptr},
    };
    for (const auto& c : cases) {
        // Cleared for each case so only that case's notices are compared.
        notices.clear();
        // Snapshot taken so every refused entry can be shown to leave the drawn numbers unchanged.
        const auto before = state.drawnNumbers();
        EXPECT_EQ(state.submitEntry(c.typed), c.accepted) << c.typed;
        if (c.notice) {
            EXPECT_EQ(noticesOf(notices), std::vector<QString>{c.notice}) << c.typed;
        } else {
            EXPECT_TRUE(notices.isEmpty()) << c.typed;
        }
        if (!c.accepted) {
            EXPECT_EQ(state.drawnNumbers(), before) << c.typed;
        }
    }
    // Of all the cases only "12" was accepted, and it is appended after the 7 drawn by hand.
    EXPECT_EQ(state.drawnNumbers(), (std::vector<int64_t>{7, 12}));
}

// The three balls shift with each new number. Zero means there is no ball yet: after 45 then 8,
// last is 8, second is 45 and third is 0.
TEST_F(DrawScreenTest, BallsFollowTheLastThreeNumbersAndTheTitleCounts) {
    putAll<Game>(kGamesBox, {programmeDraw(3, "Quine")});
    LotoPageState state;
    const struct { int number; int last, second, third; } steps[] = {
        {45, 45, 0, 0}, {8, 8, 45, 0}, {90, 90, 8, 45}, {1, 1, 90, 8}};
    for (const auto& s : steps) {
        state.addNumber(s.number);
        EXPECT_EQ(state.lastNumber(), s.last);
        EXPECT_EQ(state.secondLastNumber(), s.second);
        EXPECT_EQ(state.thirdLastNumber(), s.third);
    }
    // Eight more numbers bring the count to 12. A programmed draw's title has no "(libre)" tag.
    for (int n : {2, 3, 4, 5, 6, 7, 9, 10}) state.addNumber(n);
    EXPECT_EQ(state.gameTitle(), "Tirage 3 #12");
    // A drawn cell takes the default drawn colour from the preferences; an undrawn one such as 46
    // shows 0xFF2196F3.
    EXPECT_EQ(state.cellColor(45), QColor::fromRgba(prefs::kColorDrawedNumbersDefault));
    EXPECT_EQ(state.cellColor(46), QColor::fromRgba(0xFF2196F3));
    EXPECT_TRUE(state.drawInProgress());
}

// Undo removes the number from the balls, the board colour and the stored draw, and emits a notice
// naming the number.
TEST_F(DrawScreenTest, UndoTakesBackTheLastNumberOnScreenAndInTheDraw) {
    putAll<Game>(kGamesBox, {programmeDraw(1, "Quine")});
    {
        LotoPageState state;
        QSignalSpy notices(&state, &LotoPageState::notice);
        for (int n : {5, 17, 23}) state.addNumber(n);
        state.undoLastNumber();
        EXPECT_EQ(state.drawnNumbers(), (std::vector<int64_t>{5, 17}));
        EXPECT_EQ(state.lastNumber(), 17);
        EXPECT_EQ(state.secondLastNumber(), 5);
        EXPECT_EQ(state.thirdLastNumber(), 0);
        EXPECT_EQ(state.cellColor(23), QColor::fromRgba(0xFF2196F3));
        // Flipped and drawn are tracked apart: 23 stays turned after undo but is painted as
        // undrawn.
        EXPECT_TRUE(state.board()->isFlipped(23));  // stays turned, shows blue
        EXPECT_EQ(noticesOf(notices).back(), "Dernier tirage annulé (23)");
        // The undo is written through to stored game 1 at once, not only kept on screen.
        EXPECT_EQ(storedGame(1).drawnNumbersList, (std::vector<int64_t>{5, 17}));
        // Drawn again, it changes colour without a new turn.
        state.addNumber(23);
        EXPECT_EQ(state.cellColor(23), QColor::fromRgba(prefs::kColorDrawedNumbersDefault));
        // Undone again, so the stored list is back to 5 and 17 before the reopen.
        state.undoLastNumber();
    }
    // After the reopen, 23 is not flipped because the board is rebuilt from the stored list only.
    // drawInProgress is false for a draw read back from disk.
    reopen();
    LotoPageState again;
    EXPECT_EQ(again.drawnNumbers(), (std::vector<int64_t>{5, 17}));
    EXPECT_EQ(again.lastNumber(), 17);
    EXPECT_EQ(again.secondLastNumber(), 5);
    EXPECT_FALSE(again.drawInProgress());
    EXPECT_FALSE(again.board()->isFlipped(23));

    // Undo down to nothing, then once more: nothing happens.
    again.undoLastNumber();
    // Two undos empty the list, and the spy is created only after them. The third undo, on an
    // empty draw, emits nothing and stores an empty list.
    again.undoLastNumber();
    QSignalSpy notices(&again, &LotoPageState::notice);
    again.undoLastNumber();
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_TRUE(storedGame(1).drawnNumbersList.empty());
}

// With two programme draws, draw 1 is the one reopened. Title count, balls taken from the end of
// the stored list, and board flags are all rebuilt. The stored game is marked started with state
// "started".
TEST_F(DrawScreenTest, AReopenedDrawShowsExactlyWhatItShowed) {
    putAll<Game>(kGamesBox, {programmeDraw(1, "Quine"), programmeDraw(2, "Double Quine")});
    {
        LotoPageState state;
        for (int n : {61, 2, 33, 78}) state.addNumber(n);
    }
    reopen();
    LotoPageState state;
    EXPECT_FALSE(state.isFreeDraw());
    EXPECT_EQ(state.gameTitle(), "Tirage 1 #4");
    EXPECT_EQ(state.gameType(), "Quine");
    EXPECT_EQ(state.drawnNumbers(), (std::vector<int64_t>{61, 2, 33, 78}));
    EXPECT_EQ(state.lastNumber(), 78);
    EXPECT_EQ(state.secondLastNumber(), 33);
    EXPECT_EQ(state.thirdLastNumber(), 2);
    for (int n : {61, 2, 33, 78}) EXPECT_TRUE(state.board()->isDrawn(n) && state.board()->isFlipped(n)) << n;
    EXPECT_FALSE(state.drawInProgress());
    const Game stored = storedGame(1);
    EXPECT_TRUE(stored.started);
    EXPECT_EQ(stored.state, "started");
}

// Ninety random draws give ninety distinct numbers from 1 to 90. A 91st returns 0 with no notice
// and leaves the count at 90.
TEST_F(DrawScreenTest, AfterNinetyNumbersTheRandomDrawGivesZero) {
    LotoPageState state;
    std::set<int> drawn;
    for (int i = 0; i < 90; ++i) {
        const int n = state.randomDraw();
        EXPECT_TRUE(n >= 1 && n <= 90);
        // insert(...).second is false only for a repeat, so this flags any number drawn twice.
        EXPECT_TRUE(drawn.insert(n).second) << n;
    }
    QSignalSpy notices(&state, &LotoPageState::notice);
    EXPECT_EQ(state.randomDraw(), 0);
    EXPECT_EQ(state.drawnCount(), 90);
    EXPECT_TRUE(notices.isEmpty());
    // A click on a number already drawn changes nothing either.
    state.addNumber(12);
    EXPECT_EQ(state.drawnCount(), 90);
}

// A failed write keeps the number on screen and emits an "error" notice. Only the fixed prefix of
// that notice is checked; the rest of it is not compared.
TEST_F(DrawScreenTest, ADrawsBoxThatCannotBeWrittenKeepsTheNumberOnScreenAndSaysSo) {
    putAll<Game>(kGamesBox, {programmeDraw(1, "Quine")});
    LotoPageState state;
    state.addNumber(4);
    // Closing the boxes after the first number makes the write of 9 fail while 4 stays stored.
    AppContext::instance().store().closeAll();  // every write now fails
    QSignalSpy notices(&state, &LotoPageState::notice);
    state.addNumber(9);
    EXPECT_EQ(state.drawnNumbers(), (std::vector<int64_t>{4, 9}));
    ASSERT_FALSE(notices.isEmpty());
    EXPECT_EQ(notices.first().at(1).toString(), "error");
    EXPECT_TRUE(notices.first().at(0).toString().startsWith(
        "Le numéro 9 reste affiché mais n'a pas pu être enregistré dans le tirage : "))
        << qPrintable(notices.first().at(0).toString());
    // A failed write does not block later numbers.
    state.addNumber(10);  // and the next number still works
    EXPECT_EQ(state.lastNumber(), 10);
}

// When play throws on the first number, the number is still stored. Sound is then turned off:
// audioError is set, the preference is written false, and turning it back on is refused. plays
// stays at 1 because 43 tries no sound.
TEST_F(DrawScreenTest, AFailingSoundIsSwitchedOffAfterTheNumberIsStored) {
    auto player = std::make_shared<FailingAudioPlayer>();
    player->failPlay = true;
    AppContext::instance().audioPlayer = player;
    putAll<Game>(kGamesBox, {programmeDraw(1, "Quine")});
    LotoPageState state;
    // Ready right after construction because the fake load reports success immediately.
    ASSERT_TRUE(state.sounds()->audioReady());
    QSignalSpy notices(&state, &LotoPageState::notice);
    state.addNumber(42);
    EXPECT_EQ(storedGame(1).drawnNumbersList, (std::vector<int64_t>{42}));
    EXPECT_EQ(noticesOf(notices), std::vector<QString>{"Les effets sonores ont été désactivés suite à une erreur"});
    EXPECT_FALSE(state.sounds()->soundEnabled());
    EXPECT_TRUE(state.sounds()->audioError());
    EXPECT_EQ(AppContext::instance().preferences->getBool(prefs::kSoundEffects), std::optional<bool>(false));
    // Off for good on this screen: the switch refuses, no further sound is tried.
    state.sounds()->setSoundEnabled(true);
    EXPECT_FALSE(state.sounds()->soundEnabled());
    state.addNumber(43);
    EXPECT_EQ(player->plays, 1);
}

// A failed load turns the sound off without any notice, even though the preference was true, and
// writes the preference false. No play is attempted afterwards.
TEST_F(DrawScreenTest, WithoutAnAudioDeviceTheSoundIsOffSilently) {
    auto player = std::make_shared<FailingAudioPlayer>();
    player->failLoad = true;
    AppContext::instance().audioPlayer = player;
    AppContext::instance().preferences->setBool(prefs::kSoundEffects, true);
    LotoPageState state;
    QSignalSpy notices(&state, &LotoPageState::notice);
    // Processes events for 10 ms so any work the state queued after the load has run before the
    // checks.
    QTest::qWait(10);
    EXPECT_FALSE(state.sounds()->audioReady());
    EXPECT_TRUE(state.sounds()->audioError());
    EXPECT_FALSE(state.sounds()->soundEnabled());
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(AppContext::instance().preferences->getBool(prefs::kSoundEffects), std::optional<bool>(false));
    state.addNumber(5);
    EXPECT_EQ(player->plays, 0);
}

// Only the first number is heard; switching the sound off stops the second. It also writes the
// preference false.
TEST_F(DrawScreenTest, TheDrawSoundPlaysForEachNumberWhileTheSoundIsOn) {
    LotoPageState state;
    state.addNumber(1);
    state.sounds()->setSoundEnabled(false);
    state.addNumber(2);
    EXPECT_EQ(services.audio->played, QStringList{LotoSounds::kDrawSound});
    EXPECT_EQ(AppContext::instance().preferences->getBool(prefs::kSoundEffects), std::optional<bool>(false));
}

// All three quick options default to false. Each setter writes its preference, and a fresh state
// reads them back as true.
TEST_F(DrawScreenTest, QuickOptionsWriteTheirPreferences) {
    auto prefs = AppContext::instance().preferences;
    LotoPageState state;
    EXPECT_FALSE(state.announceWinners());
    EXPECT_FALSE(state.showRandomButton());
    EXPECT_FALSE(state.showCheckButton());
    state.setAnnounceWinners(true);
    state.setShowRandomButton(true);
    state.setShowCheckButton(true);
    EXPECT_EQ(prefs->getBool(prefs::kNotifyWinners), std::optional<bool>(true));
    EXPECT_EQ(prefs->getBool(prefs::kRandomButton), std::optional<bool>(true));
    EXPECT_EQ(prefs->getBool(prefs::kCheckButton), std::optional<bool>(true));
    LotoPageState again;
    EXPECT_TRUE(again.announceWinners() && again.showRandomButton() && again.showCheckButton());
}

// The drawn colour is read as an ARGB hex string such as "ffe91e63". A missing picture gives an
// empty logoSource. Only the partner logo that loads as an image is kept, as a file URL; the junk
// and absent files are dropped.
TEST_F(DrawScreenTest, SettingsGiveTheColourAndOnlyReadableLogos) {
    const QString dir = QDir::homePath();
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(dir + "/logo.png"));
    QFile junk(dir + "/junk.png");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    junk.close();
    auto prefs = AppContext::instance().preferences;
    prefs->setString(prefs::kColorDrawedNumbers, "ffe91e63");
    prefs->setString(prefs::kPicturePath, dir + "/missing.png");
    prefs->setStringList(prefs::kPartnersLogoPathList, {dir + "/logo.png", dir + "/junk.png", dir + "/gone.png"});
    LotoPageState state;
    EXPECT_EQ(state.drawnColor(), QColor::fromRgba(0xFFE91E63));
    EXPECT_EQ(state.logoSource(), "");
    EXPECT_EQ(state.partnerLogoSources(), QStringList{QUrl::fromLocalFile(dir + "/logo.png").toString()});

    // A value that is not hex, such as "green", falls back to the default colour.
    prefs->setString(prefs::kColorDrawedNumbers, "green");
    EXPECT_EQ(LotoPageState().drawnColor(), QColor::fromRgba(prefs::kColorDrawedNumbersDefault));
}

// The ids make "a-first" sort before "b-second", though it is put after it. Every show picks
// "a-first": it is not full screen, so pictureLayout is false.
TEST_F(DrawScreenTest, TheIntermissionIsAlwaysTheFirstOfTheBox) {
    Intermission first("Pause", "Buvette ouverte", "/nowhere/picture.jpg", false);
    first.id = "a-first";
    Intermission second("Autre", "", "", true);
    second.id = "b-second";
    putAll<Intermission>(kIntermissionsBox, {second, first});
    LotoPageState state;
    EXPECT_TRUE(state.intermissionAvailable());
    state.addNumber(8);
    for (int round = 0; round < 2; ++round) {
        state.showRandomIntermission();
        ASSERT_TRUE(state.showingIntermission());
        EXPECT_EQ(state.intermission().value("title").toString(), "Pause");
        // An image not to be shown full screen: the orange card, without the image.
        EXPECT_FALSE(state.intermission().value("pictureLayout").toBool());
        state.endIntermission();
        EXPECT_FALSE(state.showingIntermission());
    }
    // The board is untouched throughout, and a number drawn meanwhile is kept.
    state.showRandomIntermission();
    state.randomDraw();
    state.endIntermission();
    EXPECT_EQ(state.drawnCount(), 2);
}

// pictureLayout is true only when there is a path and the intermission is full screen. imageSource
// stays empty because none of the paths exist.
TEST_F(DrawScreenTest, OnlyAFullScreenIntermissionWithAPictureHasThePictureLayout) {
    const struct { const char* path; bool fullScreen; bool picture; } cases[] = {
        {"/x/p.jpg", true, true}, {"/x/p.jpg", false, false}, {"", true, false}, {"", false, false}};
    for (const auto& c : cases) {
        // The box is deleted each round so it holds exactly this case's intermission.
        AppContext::instance().store().deleteBoxFromDisk(kIntermissionsBox);
        putAll<Intermission>(kIntermissionsBox, {Intermission("T", "M", c.path, c.fullScreen)});
        LotoPageState state;
        state.showRandomIntermission();
        EXPECT_EQ(state.intermission().value("pictureLayout").toBool(), c.picture) << c.path << c.fullScreen;
        EXPECT_EQ(state.intermission().value("imageSource").toString(), "");  // no such file
        reopen();
    }
}

// With an empty intermissions box, showRandomIntermission leaves nothing showing.
TEST_F(DrawScreenTest, WithoutIntermissionsTheButtonHasNothingToShow) {
    LotoPageState state;
    EXPECT_FALSE(state.intermissionAvailable());
    state.showRandomIntermission();
    EXPECT_FALSE(state.showingIntermission());
}

// A LottoCard stored in the games box makes that box unreadable as games. The state falls back to
// a free draw and flags both itself and the box. After events run it emits exactly one notice, and
// numbers can still be added.
TEST_F(DrawScreenTest, AnUnreadableDrawsBoxLeavesAFreeDrawAndSaysSo) {
    putAll<Game>(kGamesBox, {programmeDraw(1, "Quine")});
    reopen();
    // A card where draws are expected: the draws box no longer opens.
    AppContext::instance().store().openBox<Value>(kGamesBox)->put(
        "intruder", Value(CustomValue{std::any(LottoCard(1, "", "", "new", "", false))}));
    reopen();
    LotoPageState state;
    QSignalSpy notices(&state, &LotoPageState::notice);
    EXPECT_TRUE(state.isFreeDraw());
    EXPECT_TRUE(state.anyBoxUnreadable());
    EXPECT_TRUE(state.gamesBox()->unreadable());
    QTest::qWait(10);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices.first().at(0).toString().startsWith("Impossible de lire les tirages"));
    state.addNumber(3);
    EXPECT_EQ(state.lastNumber(), 3);
}
