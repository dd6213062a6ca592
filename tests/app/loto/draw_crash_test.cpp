// The draw screen killed in the middle of a draw, right after a number that made a
// winner: a child process runs the screen's state against the real boxes, says when the
// number has been taken, and is killed with SIGKILL. The screen opened again finds
// every number, every winner and every mark, and the evening goes on from there.
#include "app/shared/app_context.h"
#include "app/loto/loto_page_state.h"
#include "app/shared/startup.h"
#include "core/preference_keys.h"
#include "support/draw_fixtures.h"
#include "support/fake_services.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace numora;
using namespace numora::testing;

namespace {

const std::vector<std::vector<int64_t>> kCrashRows47 = {{5, 14, 23, 33, 40}, {6, 15, 25, 35, 45}, {7, 16, 26, 36, 46}};

// Runs `numbers` through a draw screen in a child process and kills it once the last one
// has been taken.
void drawThenKill(const std::vector<int>& numbers) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    std::fflush(stdout);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ready[0]);
        LotoPageState state;
        for (int n : numbers) state.addNumber(n);
        const char done = 1;
        if (::write(ready[1], &done, 1) != 1) ::_exit(3);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char done = 0;
    const bool heard = ::read(ready[0], &done, 1) == 1;
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(ready[0]);
    ASSERT_TRUE(heard) << "the child ended before taking its numbers";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

} // namespace

TEST(DrawCrash, AKilledDrawComesBackWithItsNumbersAndWinners) {
    installTestServices();
    runStartup();
    AppContext::instance().preferences->setBool(prefs::kNotifyWinners, true);
    putAll<LottoCard>(kCardsBox, {cardWithRows(12, "sold", kRows12, "Dupont"), cardWithRows(47, "sold", kCrashRows47, "Martin")});
    putAll<Game>(kGamesBox, {programmeDraw(1, "Quine"), programmeDraw(2, "Quine", false), programmeDraw(3, "Quine")});
    {
        // Draw 1 is played to its end; draw 2 keeps its numbers.
        LotoPageState state;
        for (int n : {1, 10, 20, 30, 40}) state.addNumber(n);
        state.showGameProgressDialog(true);
        state.confirmProgress();
    }
    AppContext::instance().store().closeAll();  // the child takes the boxes

    drawThenKill({5, 14, 23, 33});  // 33 completes card 47's row with 40 kept from draw 1

    LotoPageState state;
    EXPECT_EQ(state.currentGame()->number, 2);
    EXPECT_EQ(state.drawnNumbers(), (std::vector<int64_t>{1, 10, 20, 30, 40, 5, 14, 23, 33}));
    EXPECT_EQ(state.lastNumber(), 33);
    EXPECT_EQ(state.winningCardNumbers(), (std::vector<int64_t>{12, 47}));
    EXPECT_EQ(storedGame(2).winner, "12, 47");
    EXPECT_EQ(storedGame(2).drawnNumbersList, (std::vector<int64_t>{5, 14, 23, 33}));
    EXPECT_EQ(storedGame(1).winner, "12");
    EXPECT_TRUE(storedCard(12).winner);
    EXPECT_TRUE(storedCard(47).winner);
    state.checker()->open();
    state.checker()->submit("47");
    EXPECT_EQ(state.checker()->answer(), "winning");

    // The evening goes on: no winner announced twice, then the next draw.
    QSignalSpy announced(&state, &LotoPageState::winnersAnnounced);
    state.addNumber(50);
    EXPECT_TRUE(announced.isEmpty());
    EXPECT_EQ(storedGame(2).winner, "12, 47");
    state.showGameProgressDialog(true);
    state.confirmProgress();
    EXPECT_EQ(state.currentGame()->number, 3);
    EXPECT_EQ(state.drawnCount(), 0);
}
