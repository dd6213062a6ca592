// The draws editor's operations against real boxes in a throw-away home.
#include "app/shared/app_context.h"
#include "app/editor/draw_list_model.h"
#include "app/editor/editor_page_state.h"
#include "app/shared/startup.h"
#include "core/box_store.h"
#include "core/intermission.h"
#include "core/store_words.h"
#include "support/fake_services.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <set>

using namespace numora;

namespace {

// Describes one draw to seed into the games box before the editor opens; the defaults give a ready
// Quine with no prize text, so `{1}` alone is a complete draw.
struct StoredDraw {
    int64_t number;
    std::string state = "ready";
    std::string type = "Quine";
    std::string prize = "";
    std::string title = "";  // "Tirage {number}" when empty
};

// Each test installs fresh test services and runs startup before building any editor. Boxes are
// opened and closed around every seeding step, so an `EditorPageState` built afterwards reads the
// stored data rather than a box left open by the test.
class DrawsEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Kept on the fixture so tests can steer the fake chooser (`nextFile`) and the fake file
        // opener (`opened`, `answer`).
        services = numora::testing::installTestServices();
        runStartup();
    }
    // Closing every box after each test keeps an open box from carrying into the next one.
    void TearDown() override { AppContext::instance().store().closeAll(); }

    static BoxStore& store() { return AppContext::instance().store(); }

    // Stores the draws before the screen opens, in an order the box does not keep.
    static void storeDraws(const std::vector<StoredDraw>& draws) {
        // A `started` or `done` draw is built with the started flag set, and a `done` one also
        // with the done flag. For example `{3, "done"}` becomes state "done", started and done
        // true, title "Tirage 3".
        auto box = store().openBox<Game>(kGamesBox);
        for (const StoredDraw& d : draws) {
            Game game(d.number, d.title.empty() ? "Tirage " + std::to_string(d.number) : d.title, d.type, d.prize,
                      d.state == "started" || d.state == "done", d.state == "done", d.state, {}, "");
            // Only begun draws get drawn numbers, so tests can tell a draw that kept its numbers
            // from one whose numbers were cleared.
            if (d.state == "started" || d.state == "done") game.drawnNumbersList = {42, 7, 90};
            box->put(game.id, game);
        }
        // Closing here makes the editor built next open the box itself and load what was written.
        store().closeAll();
    }
    // Seeds one prize with the id its constructor chose from `std::nullopt`. The returned id is
    // what tests put into a draw's `prizeIds` or compare with a saved one.
    static std::string storePrize(const std::string& name, double price) {
        auto box = store().openBox<Prize>(kPrizesBox);
        Prize prize(std::nullopt, name, "Fournisseur", price);
        box->put(prize.id, prize);
        store().closeAll();
        return prize.id;
    }
    // The draws box as the next screen will read it, by number.
    static std::vector<Game> storedDraws() {
        // The box hands back its values in no order the tests can rely on, so they are sorted by
        // draw number before any index or id comparison.
        std::vector<Game> draws = store().openBox<Game>(kGamesBox)->values();
        std::sort(draws.begin(), draws.end(), [](const Game& a, const Game& b) { return a.number < b.number; });
        return draws;
    }
    // Dereferences at once: callers only pass ids of draws known to be stored.
    static Game storedDraw(const std::string& id) { return *store().openBox<Game>(kGamesBox)->get(id); }

    // Reads `listedGames()`, the draws left after the chip and the search, not the whole
    // programme.
    static std::vector<int64_t> listedNumbers(const EditorPageState& state) {
        std::vector<int64_t> numbers;
        for (const Game& draw : state.listedGames()) numbers.push_back(draw.number);
        return numbers;
    }
    // Walks the model rows of the narrowed list and returns -1 when the number is not shown. That
    // value then reaches `showDraw`, `toggleDraw` or `index` unchanged.
    static int rowOf(EditorPageState& state, int64_t number) {
        for (int row = 0; row < state.listedCount(); ++row)
            if (state.drawList()->drawAt(row)->number == number) return row;
        return -1;
    }
    // Looks in `games()`, the whole programme, so it finds a draw even when the filter hides it;
    // an empty string means no such number.
    static std::string idOf(const EditorPageState& state, int64_t number) {
        for (const Game& draw : state.games())
            if (draw.number == number) return draw.id;
        return {};
    }
    // Draw numbers start at 1, so 0 stands for "no current draw" in the expectations.
    static int64_t currentNumber(const EditorPageState& state) {
        return state.currentGame() ? state.currentGame()->number : 0;
    }
    // Reads one model role for the row showing a given number, the way the list view would read
    // it.
    static QVariant roleOf(EditorPageState& state, int64_t number, DrawListModel::Role role) {
        return state.drawList()->data(state.drawList()->index(rowOf(state, number)), role);
    }

    numora::testing::TestServices services;
};

// Reduces draws to their ids, in the order given, so orders can be compared whatever the numbers
// and titles became.
std::vector<std::string> idsOf(const std::vector<Game>& draws) {
    std::vector<std::string> ids;
    for (const Game& draw : draws) ids.push_back(draw.id);
    return ids;
}

} // namespace

TEST_F(DrawsEditorTest, TheChipAndEveryWordOfTheSearchNarrowTheList) {
    // Fields are positional: number, state, type, prize, then title. Only draw 4 has a title of
    // its own; the others get "Tirage n".
    storeDraws({{1, "ready", "Quine", "Un Lot de vin"},
                {2, "ready", "Quine", ""},
                {3, "done", "Carton plein", "Bon d'achat ÉTÉ"},
                {4, "draft", "Autre", "", "Partie des enfants"},
                {5, "started", "Double Quine", "Panier garni"},
                {6, "done", "Quine", "lot surprise"}});
    EditorPageState state;
    EXPECT_EQ(listedNumbers(state), (std::vector<int64_t>{1, 2, 3, 4, 5, 6}));
    // Each case sets both the chip and the search, so no case depends on the one before it; the
    // last case brings back the full list.
    struct Case { const char* chip; const char* search; std::vector<int64_t> listed; } cases[] = {
        {"Tous", "quine lot", {1, 6}},           // words may match different fields
        {"Tous", "QUINE", {1, 2, 5, 6}},         // "Double Quine" too
        {"Tous", "  lot   vin ", {1}},           // blanks side by side add nothing
        {"Tous", "été", {3}},                    // accents lower-cased like the rest
        {"Tous", "enfants autre", {4}},          // a title other than "Tirage n"
        {"Tous", "3", {3}},                      // the title "Tirage 3", not the number
        {"Tous", "prêt", {}},                    // the state is not searched
        {"Terminée", "", {3, 6}},
        {"Terminée", "lot", {6}},
        {"Brouillon", "", {4}},
        {"Démarrée", "", {5}},
        {"Prêt", "", {1, 2}},
        {"Tous", "", {1, 2, 3, 4, 5, 6}},
    };
    for (const auto& c : cases) {
        // The chip is applied before the search; the expected lists are those of both together.
        state.setStateFilter(c.chip);
        state.setSearchText(c.search);
        EXPECT_EQ(listedNumbers(state), c.listed) << c.chip << " / " << c.search;
    }
}

TEST_F(DrawsEditorTest, SelectionMakesDrawsCurrentAndSelectAllComparesCounts) {
    storeDraws({{1}, {2}, {3, "done"}, {4, "done"}, {5, "done"}});
    EditorPageState state;
    // Showing a draw makes it current without ticking it, so the selection stays empty.
    state.showDraw(rowOf(state, 2));
    EXPECT_EQ(currentNumber(state), 2);
    EXPECT_EQ(state.selectedCount(), 0);

    // Ticking moves the current draw to the draw just ticked: after 1 then 4, draw 4 is on the
    // form. With 2 of 5 listed draws ticked, the select-all state is 1.
    state.toggleDraw(rowOf(state, 1));
    state.toggleDraw(rowOf(state, 4));
    EXPECT_EQ(currentNumber(state), 4);
    EXPECT_EQ(state.selectAllState(), 1);
    // Unticking the current draw makes the last one still ticked current.
    state.toggleDraw(rowOf(state, 4));
    EXPECT_EQ(currentNumber(state), 1);
    state.toggleDraw(rowOf(state, 1));
    EXPECT_FALSE(state.hasCurrent());

    // Under "Terminée" only draws 3, 4 and 5 are listed. Select-all ticks those three, the state
    // becomes 2 since ticked and listed counts match, and draw 3 is current.
    state.setStateFilter("Terminée");
    state.toggleSelectAll();
    EXPECT_EQ(state.selectedCount(), 3);
    EXPECT_EQ(state.selectAllState(), 2);
    EXPECT_EQ(currentNumber(state), 3);
    // The selection stays when the list changes; the icon only compares the counts.
    state.setStateFilter("Prêt");
    EXPECT_EQ(state.selectAllState(), 1);
    // With all five listed and three ticked, select-all ticks the other two. Pressing it again
    // with all five ticked clears the selection and leaves no current draw.
    state.setStateFilter("Tous");
    state.toggleSelectAll();
    EXPECT_EQ(state.selectedCount(), 5);
    state.toggleSelectAll();
    EXPECT_EQ(state.selectedCount(), 0);
    EXPECT_FALSE(state.hasCurrent());

    // Nothing listed and nothing selected counts as all selected; the form stays.
    state.showDraw(rowOf(state, 2));
    state.setSearchText("personne");
    EXPECT_EQ(state.selectAllState(), 2);
    state.toggleDraw(-1);
    state.setSearchText("");
    // Draw 5 is ticked while listed, then hidden by the search: 0 listed against 1 ticked gives
    // state 1. Select-all then clears the tick, yet draw 5 stays on the form.
    state.toggleDraw(rowOf(state, 5));
    state.setSearchText("personne");
    EXPECT_EQ(state.selectAllState(), 1);
    state.toggleSelectAll();
    EXPECT_EQ(state.selectedCount(), 0);
    EXPECT_EQ(currentNumber(state), 5);
}

TEST_F(DrawsEditorTest, ANewDrawIsNumberedAfterTheCountAndCarriesTheFreePrizeText) {
    storeDraws({{1}, {2}, {3}});
    EditorPageState state;
    // Deleting draw 2 leaves draws 1 and 3 without renumbering, which sets up the duplicate number
    // below.
    state.toggleDraw(rowOf(state, 2));
    state.deleteSelected();
    state.showDraw(rowOf(state, 1));
    // "Jambon" is typed into the form's prize field and saved on draw 1; the new draw below takes
    // that text as its prize.
    state.setProperty("prizeText", "Jambon");
    ASSERT_TRUE(state.saveChanges());

    // The new draw's number is the draw count plus one: 2 remaining draws + 1 = 3, although draw 3
    // already exists.
    state.createDraw();
    ASSERT_EQ(state.drawCount(), 3);
    const Game& created = state.games().back();
    EXPECT_EQ(created.number, 3);  // the count plus one, even though 3 is taken
    EXPECT_EQ(created.title, "Tirage 3");
    // A new draw defaults to "Carton plein", ready, reset on, with no lots, drawn numbers or
    // winner.
    EXPECT_EQ(created.type, "Carton plein");
    EXPECT_EQ(created.state, "ready");
    EXPECT_EQ(created.prize, "Jambon");
    EXPECT_TRUE(created.resetGame);
    EXPECT_FALSE(created.started || created.done);
    EXPECT_TRUE(created.prizeIds.empty() && created.drawnNumbersList.empty() && created.winner.empty());
    EXPECT_EQ(state.currentGame()->id, created.id);
    EXPECT_EQ(state.selectedCount(), 0);
    // The field is free for the next draw; a save of this one that did not touch it keeps
    // the text the draw took.
    EXPECT_EQ(state.prizeText(), "");
    // The new draw is already in the box, so nothing is pending and the box holds three draws.
    EXPECT_FALSE(state.hasChanges());
    EXPECT_EQ(storedDraw(created.id).prize, "Jambon");
    EXPECT_EQ(storedDraws().size(), 3u);
    // Only the type changes before this save; the empty prize field does not overwrite the
    // "Jambon" the draw was given.
    state.chooseType("Quine");
    ASSERT_TRUE(state.saveChanges());
    EXPECT_EQ(storedDraw(created.id).prize, "Jambon");
    EXPECT_EQ(storedDraw(created.id).type, "Quine");
}

TEST_F(DrawsEditorTest, EditsStayOnTheFormUntilSavedAndIgnoringBringsBackTheStoredDraw) {
    storeDraws({{1, "ready", "Quine", "Vin"}, {2}, {3}});
    // The only prize in the prizes box, so `togglePrize(0)` ticks this one.
    const std::string prize = storePrize("Panier garni", 20.0);
    EditorPageState state;
    const std::string id = idOf(state, 1);
    state.showDraw(rowOf(state, 1));
    state.setProperty("prizeText", "Champagne");
    state.chooseType("Autre");
    state.setProperty("typeManualText", "Ligne du milieu");
    // Five edits are made on the form; none is written before `saveChanges`.
    state.setResetGame(false);
    state.togglePrize(0);
    EXPECT_TRUE(state.hasChanges());
    // The list shows the edits; the box does not have them.
    EXPECT_EQ(roleOf(state, 1, DrawListModel::PrizeTextRole).toString(), "Champagne");
    // One ticked prize priced 20.0 gives "Lots : 1 (20.00€)".
    EXPECT_EQ(roleOf(state, 1, DrawListModel::LotsLineRole).toString(), "Lots : 1 (20.00€)");
    EXPECT_EQ(storedDraw(id).prize, "Vin");

    // A drag writes the programme as stored, never the unsaved edits.
    state.moveDraw(rowOf(state, 3), 0);
    EXPECT_EQ(storedDraw(id).number, 2);
    EXPECT_EQ(storedDraw(id).prize, "Vin");
    EXPECT_TRUE(state.hasChanges());
    // The current draw follows the renumbering (now 2) and keeps its unsaved prize text.
    EXPECT_EQ(state.currentGame()->number, 2);
    EXPECT_EQ(state.currentGame()->prize, "Champagne");

    // Ignoring reloads the stored draw: the prize, type, reset choice and lots come back, and the
    // list row shows "Vin" again under its new number 2.
    state.ignoreChanges();
    EXPECT_FALSE(state.hasChanges());
    EXPECT_EQ(state.prizeText(), "Vin");
    EXPECT_EQ(state.typeManualText(), "");
    EXPECT_EQ(state.currentGame()->type, "Quine");
    EXPECT_TRUE(state.currentGame()->resetGame);
    EXPECT_TRUE(state.currentGame()->prizeIds.empty());
    EXPECT_EQ(roleOf(state, 2, DrawListModel::PrizeTextRole).toString(), "Vin");

    state.setProperty("prizeText", "Champagne");
    state.chooseType("Autre");
    state.setProperty("typeManualText", "Ligne du milieu");
    // Three toggles of the same prize leave it ticked, as an odd count.
    state.togglePrize(0);
    state.togglePrize(0);
    state.togglePrize(0);
    ASSERT_TRUE(state.saveChanges());
    EXPECT_FALSE(state.hasChanges());
    const Game saved = storedDraw(id);
    EXPECT_EQ(saved.prize, "Champagne");
    EXPECT_EQ(saved.type, "Autre");
    EXPECT_EQ(saved.typeManual, "Ligne du milieu");
    // With type "Autre", `getType()` gives the manual text that was saved.
    EXPECT_EQ(saved.getType(), "Ligne du milieu");
    EXPECT_EQ(saved.prizeIds, std::vector<std::string>{prize});
    EXPECT_EQ(saved.number, 2);
    // Ignoring after a save keeps what was saved.
    state.ignoreChanges();
    EXPECT_EQ(state.currentGame()->prize, "Champagne");
}

TEST_F(DrawsEditorTest, TheStateMenuAsksFirstForAStartedOrDoneDrawAndIgnoresTheSameState) {
    // Each case gives the draw's starting state, the state chosen in the menu, whether a notice
    // must ask first, and whether the form ends up changed.
    struct Case { const char* from; const char* chosen; bool asks; bool changes; } cases[] = {
        {"done", "ready", true, true},
        {"started", "draft", true, true},
        {"ready", "done", false, true},
        {"draft", "ready", false, true},
        {"ready", "ready", false, false},
        {"done", "done", false, false},
    };
    for (const auto& c : cases) {
        // The box is removed from disk first so each case starts with its single draw only;
        // `storeDraws` adds to what is already stored.
        store().deleteBoxFromDisk(kGamesBox);
        storeDraws({{1, c.from}});
        EditorPageState state;
        QSignalSpy asked(&state, &EditorPageState::stateNotice);
        // Row 0 is the only draw.
        state.showDraw(0);
        state.chooseState(c.chosen);
        EXPECT_EQ(asked.size(), c.asks ? 1 : 0) << c.from << " -> " << c.chosen;
        // While the notice is open the draw keeps its old state; only `acknowledgeStateNotice`
        // applies the choice.
        if (c.asks) {
            EXPECT_EQ(state.currentGame()->state, c.from) << "nothing changes before the notice is closed";
            state.acknowledgeStateNotice();
        }
        const Game& draw = *state.currentGame();
        EXPECT_EQ(state.hasChanges(), c.changes) << c.from << " -> " << c.chosen;
        EXPECT_EQ(draw.state, c.chosen);
        // An applied change clears the started and done flags and the drawn numbers, whatever the
        // state chosen.
        if (c.changes) {
            // Only the draw screen sets the flags: choosing "done" leaves done false.
            EXPECT_FALSE(draw.started || draw.done) << c.from << " -> " << c.chosen;
            EXPECT_TRUE(draw.drawnNumbersList.empty());
        } else {
            // Choosing the same state leaves the draw as seeded: a "done" draw keeps its three
            // numbers, a "ready" one has none.
            EXPECT_EQ(draw.drawnNumbersList.empty(), std::string(c.from) != "done");
        }
        // The box keeps the numbers until the save.
        EXPECT_EQ(storedDraws().front().state, c.from);
        state.saveChanges();
        EXPECT_EQ(storedDraws().front().state, c.chosen);
        // Closing before the next case lets `deleteBoxFromDisk` remove the file.
        store().closeAll();
    }
}

TEST_F(DrawsEditorTest, UnsavedEditsAreAskedAboutBeforeAnotherDrawOrLeaving) {
    storeDraws({{1, "ready", "Quine", "Vin"}, {2, "ready", "Quine", "Jambon"}, {3}});
    EditorPageState state;
    // The guard belongs to the editor; it holds the pending move or leave while the question is
    // open.
    UnsavedChangesGuard& guard = *state.unsavedChanges();
    // Counts how often leaving was granted.
    QSignalSpy left(&guard, &UnsavedChangesGuard::leaveAllowed);
    state.showDraw(rowOf(state, 1));
    state.setProperty("prizeText", "Champagne");

    // Staying: nothing moves, the edits are still there.
    state.showDraw(rowOf(state, 2));
    ASSERT_TRUE(guard.asking());
    guard.stay();
    EXPECT_EQ(currentNumber(state), 1);
    EXPECT_EQ(state.prizeText(), "Champagne");

    // Ticking the current draw's own box moves nothing: no question.
    state.toggleDraw(rowOf(state, 1));
    EXPECT_FALSE(guard.asking());
    EXPECT_EQ(state.selectedCount(), 1);

    // Dropping them: draw 2 becomes current with its own text; draw 1 is as stored.
    state.showDraw(rowOf(state, 2));
    ASSERT_TRUE(guard.asking());
    guard.discardAndContinue();
    EXPECT_EQ(currentNumber(state), 2);
    EXPECT_EQ(state.prizeText(), "Jambon");
    EXPECT_EQ(storedDraws()[0].prize, "Vin");
    EXPECT_EQ(roleOf(state, 1, DrawListModel::PrizeTextRole).toString(), "Vin");

    // Saving them: draw 2 is written, then the change goes on (here a new draw).
    state.setProperty("prizeText", "Jambon fumé");
    // Creating a draw is also held by the question, so the count is still 3 until it is answered.
    state.createDraw();
    ASSERT_TRUE(guard.asking());
    EXPECT_EQ(state.drawCount(), 3);
    // The save writes draw 2 (index 1 once sorted), then creation goes on: count 3 + 1 gives draw
    // 4, now current.
    guard.saveAndContinue();
    EXPECT_EQ(storedDraws()[1].prize, "Jambon fumé");
    EXPECT_EQ(state.drawCount(), 4);
    EXPECT_EQ(currentNumber(state), 4);

    // Leaving: allowed at once with nothing unsaved, asked otherwise, allowed once answered.
    guard.requestLeave();
    EXPECT_EQ(left.size(), 1);
    state.setResetGame(false);
    guard.requestLeave();
    EXPECT_TRUE(guard.asking());
    EXPECT_EQ(left.size(), 1);
    guard.discardAndContinue();
    EXPECT_EQ(left.size(), 2);
    // The discarded reset change never reached draw 4 in the box.
    EXPECT_TRUE(storedDraws()[3].resetGame);
}

TEST_F(DrawsEditorTest, DraggingRenumbersTheWholeProgrammeAndWritesIt) {
    storeDraws({{1}, {2}, {3}});
    EditorPageState state;
    const std::vector<std::string> before = idsOf(state.games());
    // The target row is a drop position taken as "before this row"; row 3 of three rows is past
    // the last. The box then holds draws 2, 3, 1, renumbered and retitled "Tirage 1" to "Tirage
    // 3".
    state.moveDraw(0, 3);  // the first, dropped below the last
    const std::vector<Game> stored = storedDraws();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(idsOf(stored), (std::vector<std::string>{before[1], before[2], before[0]}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(stored[size_t(i)].title, "Tirage " + std::to_string(i + 1));
    EXPECT_EQ(idsOf(state.games()), idsOf(stored));

    // Dropped where it was: nothing moves.
    state.moveDraw(1, 1);
    state.moveDraw(1, 2);
    EXPECT_EQ(idsOf(storedDraws()), idsOf(stored));
}

TEST_F(DrawsEditorTest, ADragInANarrowedListMovesTheDrawBesideItsVisibleNeighbour) {
    storeDraws({{1, "ready"}, {2, "draft"}, {3, "ready"}, {4, "draft"}, {5, "ready"}, {6, "draft"}});
    EditorPageState state;
    // Captured while numbers still match seeding order.
    const std::vector<std::string> ids = idsOf(state.games());  // ids[i] is draw i + 1
    struct Case {
        const char* chip;
        const char* search;
        int from, to;
        // `from` and `to` are rows of the narrowed list, `to` being a drop position before that
        // row. Under "Prêt" the rows are draws 1, 3 and 5.
        std::vector<int> order;  // the draws of the programme before the drag, by their old number
    } cases[] = {
        {"Prêt", "", 0, 3, {2, 3, 4, 5, 1, 6}},  // after the last shown draw, 5
        {"Prêt", "", 2, 0, {5, 1, 2, 3, 4, 6}},  // before the first shown draw, 1
        {"Prêt", "", 0, 2, {2, 3, 4, 1, 5, 6}},  // between 3 and 5: just before 5
        {"Tous", "tirage 1", 0, 0, {1, 2, 3, 4, 5, 6}},  // a single row cannot move
    };
    for (const auto& c : cases) {
        // Back to the programme 1..6 in the original order.
        std::vector<std::pair<std::string, Game>> reset;
        for (int n = 1; n <= 6; ++n) {
            Game draw = *store().openBox<Game>(kGamesBox)->get(ids[size_t(n - 1)]);
            draw.number = n;
            draw.title = "Tirage " + std::to_string(n);
            reset.emplace_back(draw.id, draw);
        }
        // All six are written in one `putAll` rather than one `put` per draw.
        store().openBox<Game>(kGamesBox)->putAll(reset);
        // A new editor per case loads the reset programme.
        EditorPageState screen;
        screen.setStateFilter(c.chip);
        screen.setSearchText(c.search);
        screen.moveDraw(c.from, c.to);
        std::vector<std::string> expected;
        for (int n : c.order) expected.push_back(ids[size_t(n - 1)]);
        const std::vector<Game> stored = storedDraws();
        EXPECT_EQ(idsOf(stored), expected) << c.chip << " " << c.from << " -> " << c.to;
        // Whatever the narrowed view, the whole programme is renumbered 1 to 6 in its new order,
        // with titles to match.
        for (std::size_t i = 0; i < stored.size(); ++i) {
            EXPECT_EQ(stored[i].number, int64_t(i) + 1);
            EXPECT_EQ(stored[i].title, "Tirage " + std::to_string(i + 1));
        }
        // The list still follows the chip, with the new numbers.
        for (const Game& listed : screen.listedGames())
            EXPECT_TRUE(std::string(c.chip) == "Tous" || listed.state == "ready");
    }
}

// What the draw screen has begun stays as it was begun: its type is refused, it keeps
// its place in the programme (no draw moves across it), and its reset choice is saved
// for its next play, the form saying so.
TEST_F(DrawsEditorTest, ADrawBegunKeepsItsTypeAndItsPlace) {
    // Draw 1 is done and draw 2 started; draws 3 and 4 can still be played.
    storeDraws({{1, "done"}, {2, "started"}, {3}, {4}});
    EditorPageState state;
    QSignalSpy notices(&state, &EditorPageState::notice);
    const std::vector<std::string> before = idsOf(state.games());
    state.showDraw(rowOf(state, 2));
    // The form map reports a begun draw through its "played" key.
    EXPECT_TRUE(state.currentDraw()["played"].toBool());
    // Changing the type of a begun draw is refused with one notice whose second argument is
    // "error"; the type stays the default Quine.
    state.chooseType("Carton plein");
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices.first().at(1).toString(), "error");
    EXPECT_EQ(state.currentGame()->type, "Quine");
    // The reset choice of a begun draw is still accepted and written.
    state.setResetGame(false);
    EXPECT_TRUE(state.saveChanges());
    EXPECT_FALSE(storedDraw(before[1]).resetGame);

    // These drags would take begun draw 2 to the end, put draw 4 above both begun draws, and take
    // done draw 1 below draw 3. Each is refused and the stored order stays as it was.
    for (const auto& [from, to] : std::vector<std::pair<int, int>>{{1, 4}, {3, 0}, {0, 2}}) {
        state.moveDraw(from, to);
        EXPECT_EQ(idsOf(storedDraws()), before) << from << " -> " << to;
    }
    // One notice for the refused type and one for each of the three refused drags.
    EXPECT_EQ(notices.size(), 4);
    EXPECT_FALSE(roleOf(state, 3, DrawListModel::PlayedRole).toBool());
    EXPECT_TRUE(roleOf(state, 2, DrawListModel::PlayedRole).toBool());
    // Draws after the last one begun still move.
    state.moveDraw(3, 2);
    EXPECT_EQ(idsOf(storedDraws()), (std::vector<std::string>{before[0], before[1], before[3], before[2]}));
}

TEST_F(DrawsEditorTest, DeletedDrawsComeBackWholeWithTheirNumbers) {
    storeDraws({{1}, {2, "done", "Quine", "Vin"}, {3}, {4}});
    EditorPageState state;
    // A copy taken before deletion, so its number, drawn numbers and prize can be checked after
    // the restore.
    const Game before = state.games()[1];
    QSignalSpy deletion(&state, &EditorPageState::deletionNotice);
    state.toggleDraw(rowOf(state, 4));
    state.toggleDraw(rowOf(state, 2));
    // The question gives the number ticked (2) and how many of those are already played (1, the
    // done draw 2).
    EXPECT_EQ(state.deleteQuestion(), "Êtes-vous sûr de vouloir supprimer 2 tirage(s) ?\n1 d'entre eux a (ont) déjà "
                                      "été joué(s) : leurs numéros et leurs gagnants seront perdus.");
    state.deleteSelected();
    ASSERT_EQ(deletion.size(), 1);
    EXPECT_EQ(deletion.first().at(0).toString(), "2 tirage(s) supprimée(s)");
    // The remaining draws keep numbers 1 and 3; the deletion leaves no current draw, no ticks and
    // an empty prize field.
    EXPECT_EQ(listedNumbers(state), (std::vector<int64_t>{1, 3}));  // no renumbering
    EXPECT_EQ(storedDraws().size(), 2u);
    EXPECT_FALSE(state.hasCurrent());
    EXPECT_EQ(state.selectedCount(), 0);
    EXPECT_EQ(state.prizeText(), "");

    // The restore puts back the whole draws as stored, so done draw 2 returns with its number,
    // state, drawn numbers and prize.
    state.restoreDeletedGames();
    EXPECT_EQ(listedNumbers(state), (std::vector<int64_t>{1, 2, 3, 4}));
    const Game after = storedDraw(before.id);
    EXPECT_EQ(after.number, 2);
    EXPECT_EQ(after.state, "done");
    EXPECT_EQ(after.drawnNumbersList, before.drawnNumbersList);
    EXPECT_EQ(after.prize, "Vin");
    // Only the last deletion, only once.
    state.restoreDeletedGames();
    EXPECT_EQ(storedDraws().size(), 4u);
}

TEST_F(DrawsEditorTest, TheLotsLineCountsNamesAndSumsThePrizesThatStillExist) {
    const std::string wine = storePrize("Vin", 20.0);
    const std::string basket = storePrize("Panier", 15.5);
    storeDraws({{1}, {2}, {3}, {4, "ready", "Quine", "Jambon"}});
    {
        auto box = store().openBox<Game>(kGamesBox);
        std::vector<Game> draws = box->values();
        for (Game& draw : draws) {
            if (draw.number == 1) draw.prizeIds = {wine, basket};
            // Draw 2 names one existing prize and one id with no prize behind it.
            if (draw.number == 2) draw.prizeIds = {basket, "prize-deleted-since"};
            box->put(draw.id, draw);
        }
        store().closeAll();
    }
    EditorPageState state;
    // Wine 20.0 + basket 15.5 = 35.50 over 2 lots. For draw 2 both ids are counted, but only the
    // basket's 15.50 is summed.
    EXPECT_EQ(roleOf(state, 1, DrawListModel::LotsLineRole).toString(), "Lots : 2 (35.50€)");
    EXPECT_EQ(roleOf(state, 2, DrawListModel::LotsLineRole).toString(), "Lots : 2 (15.50€)");
    // Draw 3 has neither lots nor prize text and gets no line. Draw 4 has text but no lots and
    // gets a line with zero count and zero price.
    EXPECT_EQ(roleOf(state, 3, DrawListModel::LotsLineRole).toString(), "");
    EXPECT_EQ(roleOf(state, 4, DrawListModel::LotsLineRole).toString(), "Lots : 0 (0.00€)");
    // The form lists the named prizes in the order of the prizes box.
    state.showDraw(rowOf(state, 1));
    // Each entry of "selectedPrizes" is a map whose "name" and "priceText" build the compared
    // text.
    const QVariantList shown = state.currentDraw().value("selectedPrizes").toList();
    ASSERT_EQ(shown.size(), 2);
    std::set<QString> texts;
    for (const QVariant& prize : shown)
        texts.insert(prize.toMap().value("name").toString() + " (" + prize.toMap().value("priceText").toString() + "€)");
    EXPECT_EQ(texts, (std::set<QString>{"Vin (20.00€)", "Panier (15.50€)"}));
}

TEST_F(DrawsEditorTest, AnUnreadableDrawsBoxIsSaidAndRefusesEveryWrite) {
    // A folder where the box file should be: the box cannot be opened.
    ASSERT_TRUE(QDir().mkpath(AppContext::instance().documentsDir + "/numora_games.box"));
    EditorPageState state;
    QSignalSpy notices(&state, &EditorPageState::notice);
    QSignalSpy deletion(&state, &EditorPageState::deletionNotice);
    // The draws box reports itself unreadable with its file path; the intermission box, a separate
    // file, opens normally.
    EXPECT_TRUE(state.drawsBox()->unreadable());
    EXPECT_TRUE(state.drawsBox()->filePath().endsWith("numora_games.box"));
    EXPECT_FALSE(state.intermission()->box()->unreadable());
    // Creation and restore are both refused: no draw appears, the first notice gives the error
    // text with "error", and no deletion notice is sent.
    state.createDraw();
    state.restoreDeletedGames();
    EXPECT_EQ(state.drawCount(), 0);
    ASSERT_GE(notices.size(), 1);
    EXPECT_EQ(notices.first().at(0).toString(),
              "Erreur : la boîte des tirages n'est pas ouverte, rien n'a été enregistré");
    EXPECT_EQ(notices.first().at(1).toString(), "error");
    EXPECT_EQ(deletion.size(), 0);
    // The intermission, in a box of its own, can still be set.
    state.intermission()->setTitle("Pause");
    EXPECT_TRUE(state.intermission()->save());
    // The failed open is also written to the log in the documents directory, under the BoxStore
    // error code.
    QFile log(AppContext::instance().documentsDir + "/numora.log");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("[BOXSTORE-001] Erreur lors de l'ouverture de la boîte BoxStore : "));
}

TEST_F(DrawsEditorTest, UnreadableIntermissionAndPrizeBoxesLeaveTheDrawsUsableAndNeverReportASuccess) {
    storeDraws({{1}});
    // Directories block the intermission and prize boxes while the draws box stays a real file.
    ASSERT_TRUE(QDir().mkpath(AppContext::instance().documentsDir + "/numora_intermissions.box"));
    ASSERT_TRUE(QDir().mkpath(AppContext::instance().documentsDir + "/numora_prizes.box"));
    EditorPageState state;
    EXPECT_EQ(state.drawCount(), 1);  // the draws load all the same
    EXPECT_TRUE(state.prizesBox()->unreadable());
    // An unreadable prizes box gives no prizes rather than stopping the load.
    EXPECT_EQ(state.prizeCount(), 0);
    IntermissionEditor& editor = *state.intermission();
    EXPECT_TRUE(editor.box()->unreadable());
    QSignalSpy notices(&state, &EditorPageState::notice);
    // A save to the unreadable intermission box returns false and sends exactly one "error"
    // notice.
    editor.setTitle("Pause");
    EXPECT_FALSE(editor.save());
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices.first().at(1).toString(), "error");
    // Writes to the draws box still reach it.
    state.createDraw();
    EXPECT_EQ(storedDraws().size(), 2u);
}

TEST_F(DrawsEditorTest, TextsInEveryScriptAreStoredAndShownUnchanged) {
    storeDraws({{1}});
    const std::string prize = "Séjour à l'Œil-de-Bœuf 🎁 — جائزة كبرى — 大奖";
    const std::string precision = "Ligne ✨ שורה";
    {
        EditorPageState state;
        state.showDraw(0);
        state.setProperty("prizeText", QString::fromStdString(prize));
        state.chooseType("Autre");
        state.setProperty("typeManualText", QString::fromStdString(precision));
        ASSERT_TRUE(state.saveChanges());
        state.intermission()->setTitle(QString::fromUtf8("Entracte ☕ استراحة"));
        state.intermission()->setMessage(QString::fromUtf8("Crêpes 2 €\nگیلاس 🍒"));
        ASSERT_TRUE(state.intermission()->save());
    }
    EditorPageState state;
    // Three search words in different scripts; "ŒIL" matches "Œil" through lower-casing, and each
    // word must match for the draw to stay listed.
    state.setSearchText(QString::fromUtf8("ŒIL 🎁 جائزة"));
    ASSERT_EQ(state.listedCount(), 1);
    // Text read back through the model, the form and the box must match the written bytes exactly.
    EXPECT_EQ(roleOf(state, 1, DrawListModel::PrizeTextRole).toString().toStdString(), prize);
    state.showDraw(0);
    EXPECT_EQ(state.prizeText().toStdString(), prize);
    EXPECT_EQ(state.typeManualText().toStdString(), precision);
    EXPECT_EQ(storedDraws().front().prize, prize);
    EXPECT_EQ(state.intermission()->title(), QString::fromUtf8("Entracte ☕ استراحة"));
    EXPECT_EQ(state.intermission()->message(), QString::fromUtf8("Crêpes 2 €\nگیلاس 🍒"));
}

TEST_F(DrawsEditorTest, TheIntermissionIsCreatedThenUpdatedThenDeleted) {
    EditorPageState state;
    IntermissionEditor& editor = *state.intermission();
    QSignalSpy notices(&state, &EditorPageState::notice);
    // Reopens the intermissions box on every call so each check sees what is stored now.
    auto stored = [] { return store().openBox<Intermission>(kIntermissionsBox)->values(); };

    // The display defaults to full screen, and a save with an empty title is refused with a
    // notice.
    EXPECT_TRUE(editor.fullScreen());
    EXPECT_FALSE(editor.save());
    EXPECT_EQ(notices.last().at(0).toString(), "Veuillez remplir le titre");
    EXPECT_TRUE(stored().empty());

    // The first successful save creates the intermission as active and full screen, with no
    // message or image, and switches the editor to editing it.
    editor.setTitle("Pause buvette");
    ASSERT_TRUE(editor.save());
    EXPECT_EQ(notices.last().at(0).toString(), "Entracte créée avec succès");
    ASSERT_EQ(stored().size(), 1u);
    const Intermission created = stored().front();
    EXPECT_TRUE(created.isActive);
    EXPECT_TRUE(created.showImageFullScreen);
    EXPECT_EQ(created.message, "");
    EXPECT_EQ(created.imagePath, "");
    EXPECT_TRUE(editor.editing());

    // A picture chosen, then the text mode: the picture is saved all the same.
    const QString picture = AppContext::instance().documentsDir + "/buvette.png";
    // The fake chooser returns this path; no file is created there.
    services.chooser->nextFile = picture;
    editor.selectImage();
    EXPECT_EQ(notices.last().at(0).toString(), "Image sélectionnée avec succès");
    // Switching to text mode does not drop the chosen picture; the save keeps its path with full
    // screen off.
    editor.setFullScreen(false);
    editor.setMessage("Crêpes 2 €");
    ASSERT_TRUE(editor.save());
    EXPECT_EQ(notices.last().at(0).toString(), "Entracte mise à jour avec succès");
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_EQ(stored().front().id, created.id);
    EXPECT_EQ(stored().front().imagePath, picture.toStdString());
    EXPECT_FALSE(stored().front().showImageFullScreen);
    // The preview URL stays empty because no file exists at the path.
    EXPECT_TRUE(editor.imageUrl().isEmpty()) << "no file there: nothing to preview";

    // A cancelled chooser changes nothing; a picture forgotten but not saved stays stored.
    services.chooser->nextFile.clear();
    editor.selectImage();
    EXPECT_EQ(editor.imagePath(), picture);
    // `load` reloads the stored intermission, bringing back the picture path and title changed on
    // the form.
    editor.clearImage();
    editor.setTitle("Autre chose");
    editor.load();
    EXPECT_EQ(editor.imagePath(), picture);
    EXPECT_EQ(editor.title(), "Pause buvette");
    editor.clearImage();
    ASSERT_TRUE(editor.save());
    EXPECT_EQ(stored().front().imagePath, "");

    // Removing empties the box, leaves editing mode and blanks the title and message. The next
    // save creates a new record with a different id.
    ASSERT_TRUE(editor.remove());
    EXPECT_EQ(notices.last().at(0).toString(), "Entracte supprimée avec succès");
    EXPECT_TRUE(stored().empty());
    EXPECT_FALSE(editor.editing());
    EXPECT_EQ(editor.title(), "");
    EXPECT_EQ(editor.message(), "");
    EXPECT_FALSE(editor.fullScreen()) << "the display mode keeps its value";
    editor.setTitle("Nouvelle pause");
    ASSERT_TRUE(editor.save());
    EXPECT_EQ(notices.last().at(0).toString(), "Entracte créée avec succès");
    EXPECT_NE(stored().front().id, created.id);
}

TEST_F(DrawsEditorTest, TheHelpOpensTheDrawsPageOfTheManualOrSaysItCannot) {
    EditorPageState state;
    QSignalSpy notices(&state, &EditorPageState::notice);
    state.openManual();
    // The fake opener records every path it was asked to open; by default it succeeds and no
    // notice is sent.
    ASSERT_EQ(services.fileOpener->opened.size(), 1);
    EXPECT_TRUE(services.fileOpener->opened.first().endsWith("/manuel/tirages.html"));
    EXPECT_EQ(notices.size(), 0);
    // With the opener failing, the editor sends one notice saying help cannot be opened.
    services.fileOpener->answer = false;
    state.openManual();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices.first().at(0).toString(), "Impossible d'ouvrir l'aide en ligne");
}

// A begun draw set back to "Prêt" asks first, naming its winners; confirmed, its winners,
// lots and the marks they made go at the save, so the replay can find them again and the
// report no longer lists them. A mark another draw holds stays; "Annuler" changes nothing.
TEST_F(DrawsEditorTest, ADrawSetBackToReadyAsksThenClearsItsWinnersLotsAndMarks) {
    // Two cards; only card 47 is also a winner of draw 2 below.
    LottoCard alone(12, "A", "", "sold", "", true), twice(47, "A", "", "sold", "", true);
    {
        auto cards = store().openBox<LottoCard>(kCardsBox);
        cards->put(alone.id, alone);
        cards->put(twice.id, twice);
    }
    // A done draw with five drawn numbers, both cards as winners and a tie-break involving both.
    Game replayed(1, "Tirage 1", "Quine", "", true, true, "done", {1, 10, 20, 30, 40}, "");
    replayed.winningCards = {{alone.id, 12}, {twice.id, 47}};
    replayed.winner = "12, 47";
    replayed.tieBreaks = {{40, {{alone.id, 12}, {twice.id, 47}}, {alone.id, 12}, 1}};
    // A second done draw whose winning card is 47 alone; it is not edited here.
    Game other(2, "Tirage 2", "Quine", "", true, true, "done", {5}, "");
    other.winningCards = {{twice.id, 47}};
    other.winner = "47";
    {
        auto draws = store().openBox<Game>(kGamesBox);
        draws->put(replayed.id, replayed);
        draws->put(other.id, other);
    }
    // Closing lets the editor load both draws and the cards from the boxes.
    store().closeAll();

    EditorPageState state;
    QSignalSpy asked(&state, &EditorPageState::stateNotice);
    // Setting the done draw back to "ready" asks first, naming its winning card numbers.
    state.showDraw(0);
    state.chooseState("ready");
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.first().at(0).toString().contains("Ses gagnants (carton(s) 12, 47) et ses départages seront effacés"))
        << asked.first().at(0).toString().toStdString();
    // Dismissing leaves the state "done" and nothing pending.
    state.dismissStateNotice();
    EXPECT_EQ(state.currentGame()->state, "done");
    EXPECT_FALSE(state.hasChanges());

    // Confirmed and saved, the draw is ready with no winner text, winning cards, tie-breaks or
    // drawn numbers.
    state.chooseState("ready");
    state.acknowledgeStateNotice();
    ASSERT_TRUE(state.saveChanges());
    const Game saved = storedDraws().front();
    EXPECT_EQ(saved.state, "ready");
    EXPECT_EQ(saved.winner, "");
    EXPECT_TRUE(saved.winningCards.empty());
    EXPECT_TRUE(saved.tieBreaks.empty());
    EXPECT_TRUE(saved.drawnNumbersList.empty());
    // Card 12 is no longer marked a winner; card 47 stays marked because draw 2 still names it.
    for (const LottoCard& card : store().openBox<LottoCard>(kCardsBox)->values())
        EXPECT_EQ(card.winner, card.number == 47) << card.number << ": draw 2 still names 47";
}
