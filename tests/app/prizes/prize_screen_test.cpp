// The prizes editor's operations against a real box in a throw-away home.
#include "app/shared/app_context.h"
#include "app/prizes/prize_editor_page_state.h"
#include "app/shared/startup.h"
#include "core/box_store.h"
#include "core/store_words.h"
#include "support/fake_services.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace numora;

namespace {

// One prize to store. Aggregate initialisation follows the field order, so a row can stop after
// the name and number and take the defaults for the rest: {"Lot 12", std::nullopt,
// PrizeStatus::draft, "", "", 12.0} reaches the price only by spelling out the status, provider
// and information before it.
struct Lot {
    std::string name;
    std::optional<int64_t> number;
    PrizeStatus status = PrizeStatus::draft;
    std::string provider = "";
    std::string info = "";
    double price = 0.0;
};

class PrizeScreenTest : public ::testing::Test {
protected:
    // Startup runs after the test services are installed, so it works against them and the home
    // they set up.
    void SetUp() override {
        services = numora::testing::installTestServices();
        runStartup();
    }
    // Closing every box after each test lets the next test open the prizes box afresh.
    void TearDown() override { AppContext::instance().store().closeAll(); }

    // Opens the prizes box through the app context's store on each call instead of keeping a
    // pointer, so it also works after TearDown has closed everything.
    static std::shared_ptr<Box<Prize>> box() { return AppContext::instance().store().openBox<Prize>(kPrizesBox); }
    static void storePrizes(const std::vector<Lot>& lots) {
        for (const Lot& lot : lots) {
            // Prize takes its fields in another order than Lot: name, provider, price,
            // information, status, number. The id is left empty, and the id the Prize ends up with
            // is the key passed to put.
            Prize prize(std::nullopt, lot.name, lot.provider, lot.price, lot.info, lot.status, lot.number);
            box()->put(prize.id, prize);
        }
    }
    // Reads the box's own values rather than the page state, so it shows what was really written.
    // It returns the first prize with that name, or nullopt when none is stored, which is how a
    // deletion is proved.
    static std::optional<Prize> stored(const std::string& name) {
        for (const Prize& prize : box()->values())
            if (prize.name == name) return prize;
        return std::nullopt;
    }
    // Searches only the rows now listed, so a prize hidden by the chip or the search is not found.
    // On a miss it records a non-fatal failure and returns -1, and the test carries on with that
    // row.
    static int rowOf(PrizeEditorPageState& state, const std::string& name) {
        for (int row = 0; row < state.listedCount(); ++row)
            if (state.prizeList()->prizeAt(row)->name == name) return row;
        ADD_FAILURE() << name << " is not listed";
        return -1;
    }
    // Names in display order, rows 0 to listedCount()-1, so one comparison checks both the
    // filtering and the sort.
    static std::vector<std::string> listed(PrizeEditorPageState& state) {
        std::vector<std::string> names;
        for (int row = 0; row < state.listedCount(); ++row) names.push_back(state.prizeList()->prizeAt(row)->name);
        return names;
    }
    static std::string currentName(PrizeEditorPageState& state) {
        return state.current() ? state.current()->name : "<none>";
    }
    static std::vector<std::string> selectedNames(PrizeEditorPageState& state) {
        std::vector<std::string> names;
        // Kept in the order selectedPrizes() gives, which the tick test shows to be tick order: B
        // then A.
        for (const Prize& prize : state.selectedPrizes()) names.push_back(prize.name);
        return names;
    }
    // Reads the first argument of the latest emission, or an empty QString when nothing was
    // emitted.
    static QString lastNotice(const QSignalSpy& spy) { return spy.isEmpty() ? QString() : spy.last().at(0).toString(); }

    numora::testing::TestServices services;
};

using Names = std::vector<std::string>;

} // namespace

// Ascending by lot number, with -1 first, then 3 and 7, and the prize without a number after every
// numbered one. A new page state starts with no current prize.
TEST_F(PrizeScreenTest, TheListIsSortedByLotNumberWithUnnumberedPrizesLast) {
    storePrizes({{"Sans numéro", std::nullopt}, {"Sept", 7}, {"Trois", 3}, {"Moins un", -1}});
    PrizeEditorPageState state;
    EXPECT_EQ(listed(state), (Names{"Moins un", "Trois", "Sept", "Sans numéro"}));
    EXPECT_EQ(state.prizeCount(), 4);
    EXPECT_FALSE(state.hasCurrent());
}

// Every case runs on the same state and sets the chip, then the search. A case passes only if each
// setting replaces the previous filter instead of narrowing it further.
TEST_F(PrizeScreenTest, ChipsAndSearchWordsNarrowTheList) {
    storePrizes({{"Vélo rouge", 1, PrizeStatus::validated, "Mairie", "offert par le maire"},
                 {"Panier garni", 2, PrizeStatus::pending, "Épicerie du marché", ""},
                 {"Bon d'achat", 3, PrizeStatus::draft, "Librairie", "valable un an"},
                 {"Lot 12", std::nullopt, PrizeStatus::draft, "", "", 12.0}});
    PrizeEditorPageState state;
    // Each case gives a chip label, a search text and the expected names in list order. "VÉLO"
    // matching "Vélo" shows that case does not count. "an" matches "Panier" inside the name and
    // "valable un an" in the information. "3" finds nothing although "Bon d'achat" has number 3,
    // and "12" finds "Lot 12" through its name, not its price of 12.0.
    const struct {
        const char* chip;
        const char* search;
        Names names;
    } cases[] = {
        {"Tous", "", {"Vélo rouge", "Panier garni", "Bon d'achat", "Lot 12"}},
        {"Brouillon", "", {"Bon d'achat", "Lot 12"}},
        {"En attente", "", {"Panier garni"}},
        {"Validé", "", {"Vélo rouge"}},
        {"Tous", "VÉLO mairie", {"Vélo rouge"}},       // one word in the name, one in the provider
        {"Tous", "panier maire", {}},                   // every word must be found
        {"Tous", "an", {"Panier garni", "Bon d'achat"}},  // in the information too
        {"Tous", "garni  ", {"Panier garni"}},          // empty words hold everywhere
        {"Tous", "12", {"Lot 12"}},                     // the name, never the number or price
        {"Tous", "3", {}},
        {"Validé", "panier", {}},
    };
    for (const auto& c : cases) {
        state.setSelectedFilter(c.chip);
        state.setSearchText(QString::fromUtf8(c.search));
        EXPECT_EQ(listed(state), c.names) << c.chip << " / " << c.search;
    }
}

// A tick and a tap are separate. togglePrize ticks and shows a prize only when nothing is current,
// while showPrize changes only the current prize.
TEST_F(PrizeScreenTest, TicksAndSelectAllFollowTheirRules) {
    storePrizes({{"A", 1}, {"B", 2}, {"C", 3, PrizeStatus::validated}});
    PrizeEditorPageState state;
    state.togglePrize(rowOf(state, "B"));
    EXPECT_EQ(currentName(state), "B");  // the first tick with nothing current shows it
    state.togglePrize(rowOf(state, "A"));
    EXPECT_EQ(currentName(state), "B");
    EXPECT_EQ(selectedNames(state), (Names{"B", "A"}));
    // 1 is the state with 2 of 3 ticked. The later checks give 2 when every listed prize is
    // ticked.
    EXPECT_EQ(state.selectAllState(), 1);
    EXPECT_EQ(state.deleteSelectionLabel(), "Supprimer les lots sélectionnés");

    state.showPrize(rowOf(state, "C"));  // a tap shows, it does not tick
    EXPECT_EQ(currentName(state), "C");
    EXPECT_EQ(selectedNames(state), (Names{"B", "A"}));
    state.togglePrize(rowOf(state, "B"));  // unticking a prize that is not current keeps the current one
    EXPECT_EQ(currentName(state), "C");
    state.togglePrize(rowOf(state, "C"));
    state.togglePrize(rowOf(state, "C"));  // unticking the current one shows the first left ticked
    EXPECT_EQ(currentName(state), "A");
    state.togglePrize(rowOf(state, "A"));
    EXPECT_EQ(currentName(state), "<none>");
    // With nothing ticked left, the label falls back to the singular wording.
    EXPECT_EQ(state.deleteSelectionLabel(), "Supprimer le lot sélectionné");

    // Under "Validé" only C is listed, so rowOf finds it at row 0. Back on "Tous", 1 of the 3
    // listed prizes is ticked.
    state.setSelectedFilter("Validé");
    state.togglePrize(rowOf(state, "C"));
    state.setSelectedFilter("Tous");
    state.toggleSelectAll();  // 1 of 3: everything listed is ticked, the first shown
    EXPECT_EQ(selectedNames(state), (Names{"A", "B", "C"}));
    EXPECT_EQ(currentName(state), "A");
    EXPECT_EQ(state.selectAllState(), 2);
    // Three are ticked but only C is listed, so the state is 1. Toggling then leaves the ticks
    // equal to the listed rows and drops A and B.
    state.setSelectedFilter("Validé");  // 3 ticked, 1 listed: select-all ticks the one listed
    EXPECT_EQ(state.selectAllState(), 1);
    state.toggleSelectAll();
    EXPECT_EQ(selectedNames(state), (Names{"C"}));
    // When the ticked count matches the listed count, toggling clears every tick and the current
    // prize.
    state.toggleSelectAll();  // as many as listed: all cleared, nothing shown
    EXPECT_EQ(state.selectedCount(), 0);
    EXPECT_EQ(currentName(state), "<none>");
    state.setSearchText("personne");  // nothing listed, nothing ticked: counted as all
    EXPECT_EQ(state.selectAllState(), 2);
}

// The next number is one past the highest stored number, and unnumbered prizes do not count: an
// empty box gives 1, and 3 and 7 give 8.
TEST_F(PrizeScreenTest, ANewPrizeTakesTheNextNumberAndShowsInTheForm) {
    PrizeEditorPageState empty;
    EXPECT_EQ(empty.getNextLotNumber(), 1);
    storePrizes({{"Sans numéro", std::nullopt}, {"Trois", 3}, {"Sept", 7}});
    PrizeEditorPageState state;
    EXPECT_EQ(state.getNextLotNumber(), 8);
    QSignalSpy created(&state, &PrizeEditorPageState::prizeCreated);
    state.createPrize();
    // The new prize is stored, and by its number 8 it sorts between Sept and the unnumbered prize,
    // which puts it at row 2, the row prizeCreated carries.
    EXPECT_EQ(listed(state), (Names{"Trois", "Sept", "Nouveau lot", "Sans numéro"}));
    ASSERT_EQ(created.size(), 1);
    EXPECT_EQ(created.first().at(0).toInt(), 2);  // the row the list brings into view
    EXPECT_EQ(currentName(state), "Nouveau lot");
    EXPECT_EQ(state.numberText(), "8");
    EXPECT_EQ(state.nameText(), "Nouveau lot");
    EXPECT_EQ(state.providerText(), "");
    EXPECT_EQ(state.priceText(), "0.0");
    EXPECT_EQ(state.infoText(), "");
    EXPECT_EQ(state.currentStatus(), int(PrizeStatus::pending));
    // The form is loaded from the prize just stored, so it starts with no changes: number 8,
    // status pending, price 0 shown as "0.0".
    EXPECT_FALSE(state.hasChanges());
    const auto made = stored("Nouveau lot");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->number, std::optional<int64_t>(8));
    EXPECT_EQ(made->status, PrizeStatus::pending);
    EXPECT_EQ(made->purchasePrice, 0.0);
    EXPECT_EQ(made->id, state.current()->id);
}

// The new prize is pending and its name does not contain "vélo", so it would be hidden.
// createPrize resets the chip to "Tous" and the search to empty, and it is listed.
TEST_F(PrizeScreenTest, ANewPrizeIsNeverHiddenByTheChipOrTheSearch) {
    storePrizes({{"Vélo", 1, PrizeStatus::validated}});
    PrizeEditorPageState state;
    state.setSelectedFilter("Validé");
    state.setSearchText("vélo");
    state.createPrize();
    EXPECT_EQ(state.selectedFilter(), "Tous");
    EXPECT_EQ(state.searchText(), "");
    EXPECT_EQ(listed(state), (Names{"Vélo", "Nouveau lot"}));
}

// With the highest number already at int64 max, max+1 would not fit. getNextLotNumber returns max
// itself.
TEST_F(PrizeScreenTest, TheLotNumberNeverWrapsAround) {
    storePrizes({{"Haut", std::numeric_limits<int64_t>::max()}});
    PrizeEditorPageState state;
    EXPECT_EQ(state.getNextLotNumber(), std::numeric_limits<int64_t>::max());
}

// The number is a trimmed integer, and "12a", "" or "2.0" save as no number. The price takes a
// comma ("12,50" gives 12.5), surrounding spaces (" 3 ") and an exponent ("1e3" gives 1000). The
// list shows the price with two decimals.
TEST_F(PrizeScreenTest, SaveTakesTheFormWhenItsPriceReads) {
    const struct {
        const char* number;
        const char* price;
        std::optional<int64_t> savedNumber;
        double savedPrice;
        const char* listedPrice;
    } cases[] = {
        {"12", "12,50", 12, 12.5, "12.50"},
        {"12a", "12.5", std::nullopt, 12.5, "12.50"},
        {"", " 3 ", std::nullopt, 3.0, "3.00"},
        {" 7 ", "0", 7, 0.0, "0.00"},
        {"2.0", "1e3", std::nullopt, 1000.0, "1000.00"},
    };
    storePrizes({{"Vélo", 1}});
    PrizeEditorPageState state;
    // Only one prize exists, so row 0 is always it. After the first save its name is "Vélo de
    // course", and each case differs from the previous save in its number or price text.
    state.showPrize(0);
    for (const auto& c : cases) {
        state.setNumberText(c.number);
        state.setNameText("Vélo de course");
        state.setProviderText("Cycles Martin");
        state.setPriceText(c.price);
        state.setInfoText("taille M");
        EXPECT_TRUE(state.hasChanges());
        ASSERT_TRUE(state.save()) << c.price;
        EXPECT_FALSE(state.hasChanges());
        const auto saved = stored("Vélo de course");
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->number, c.savedNumber) << c.number;
        EXPECT_EQ(saved->purchasePrice, c.savedPrice) << c.price;
        EXPECT_EQ(saved->provider, "Cycles Martin");
        EXPECT_EQ(saved->additionalInfo, "taille M");
        EXPECT_EQ(state.prizeList()->data(state.prizeList()->index(0), PrizeListModel::PriceRole).toString(),
                  c.listedPrice);
        // The form is reloaded from the saved prize, so " 7 " shows as "7" and a number not saved
        // shows as empty.
        EXPECT_EQ(state.numberText(), c.savedNumber ? QString::number(*c.savedNumber) : QString());
    }
}

// Each of these prices fails to save: empty, letters, "inf", "nan", a negative price and a
// currency sign. Each time the form keeps every typed text, the number 4 and the new name
// included.
TEST_F(PrizeScreenTest, APriceThatIsNoNumberKeepsTheFormAndWritesNothing) {
    storePrizes({{"Vélo", 1, PrizeStatus::draft, "Mairie", "", 10.0}});
    PrizeEditorPageState state;
    state.showPrize(0);
    const Prize before = *stored("Vélo");
    for (const char* price : {"", "abc", "inf", "nan", "-5", "12 €"}) {
        state.setNumberText("4");
        state.setNameText("Vélo neuf");
        state.setPriceText(price);
        EXPECT_FALSE(state.save()) << price;
        EXPECT_EQ(state.priceError(), "Veuillez entrer un prix valide");
        EXPECT_TRUE(state.hasChanges());
        EXPECT_EQ(state.nameText(), "Vélo neuf");
        EXPECT_EQ(state.priceText(), price);
        // Neither the box nor the screen's own prize took a half of the form.
        const Prize after = *stored("Vélo");
        EXPECT_EQ(after.number, before.number);
        EXPECT_EQ(after.purchasePrice, 10.0);
        EXPECT_EQ(state.current()->name, "Vélo");
        EXPECT_EQ(state.current()->number, std::optional<int64_t>(1));
    }
    state.setPriceText("11");
    // An edit of the price text clears the message without a new save.
    EXPECT_EQ(state.priceError(), "");  // typing again clears the message
}

// The status menu edits the form, like the texts: the list and the prize stay as stored
// until "Sauvegarder", and "Ignorer" takes the status back.
TEST_F(PrizeScreenTest, TheStatusMenuIsAnEditOfTheFormUntilSaved) {
    storePrizes({{"Vélo", 1, PrizeStatus::draft}});
    PrizeEditorPageState state;
    // Reads the list's status label for row 0, the only prize, as the model shows it.
    const auto listedLabel = [&] {
        return state.prizeList()->data(state.prizeList()->index(0), PrizeListModel::StatusLabelRole).toString();
    };
    state.showPrize(0);
    state.chooseStatus(int(PrizeStatus::validated));
    EXPECT_TRUE(state.hasChanges());
    EXPECT_EQ(state.currentStatus(), int(PrizeStatus::validated));
    EXPECT_EQ(listedLabel(), "Brouillon");
    EXPECT_EQ(state.current()->status, PrizeStatus::draft);
    EXPECT_EQ(stored("Vélo")->status, PrizeStatus::draft);
    state.setNameText("Vélo bleu");

    // discardChanges reverts the chosen status and the name edit together.
    state.discardChanges();
    EXPECT_FALSE(state.hasChanges());
    EXPECT_EQ(state.currentStatus(), int(PrizeStatus::draft));
    EXPECT_EQ(state.nameText(), "Vélo");

    state.chooseStatus(int(PrizeStatus::validated));
    ASSERT_TRUE(state.save());
    EXPECT_EQ(stored("Vélo")->status, PrizeStatus::validated);
    EXPECT_EQ(listedLabel(), "Validé");
}

TEST_F(PrizeScreenTest, UnsavedChangesHoldAnyStepThatShowsAnotherPrize) {
    storePrizes({{"A", 1}, {"B", 2}});
    PrizeEditorPageState state;
    // The guard belongs to the page state. Any step that would leave the edited prize waits until
    // asking() ends through stay(), saveAndContinue() or discardAndContinue().
    UnsavedChangesGuard& guard = *state.unsavedChanges();
    state.showPrize(rowOf(state, "A"));
    state.setNameText("A modifié");

    // "Rester": nothing moves, the text stays.
    state.showPrize(rowOf(state, "B"));
    EXPECT_TRUE(guard.asking());
    EXPECT_EQ(currentName(state), "A");
    guard.stay();
    EXPECT_FALSE(guard.asking());
    EXPECT_EQ(currentName(state), "A");
    EXPECT_EQ(state.nameText(), "A modifié");
    EXPECT_TRUE(state.hasChanges());

    // "Sauvegarder" with a bad price: refused, so the step waits no more and nothing moves.
    state.setPriceText("abc");
    state.showPrize(rowOf(state, "B"));
    // The save fails on "abc", so the held step is dropped, not retried. B is shown only by the
    // next showPrize.
    guard.saveAndContinue();
    EXPECT_EQ(currentName(state), "A");
    EXPECT_EQ(state.priceError(), "Veuillez entrer un prix valide");

    // "Sauvegarder": written, then B shows.
    state.setPriceText("4,5");
    state.showPrize(rowOf(state, "B"));
    guard.saveAndContinue();
    EXPECT_EQ(currentName(state), "B");
    EXPECT_EQ(stored("A modifié")->purchasePrice, 4.5);

    // "Ignorer": B as stored, then the other steps that change the current prize.
    state.setNameText("B modifié");
    // createPrize waits as well: the count stays 2 until discardAndContinue drops B's edit and
    // lets the creation run.
    state.createPrize();
    EXPECT_TRUE(guard.asking());
    EXPECT_EQ(state.prizeCount(), 2);
    guard.discardAndContinue();
    EXPECT_EQ(state.prizeCount(), 3);
    EXPECT_EQ(currentName(state), "Nouveau lot");
    EXPECT_EQ(stored("B")->name, "B");

    // After creation "Nouveau lot" is current. Ticking it adds nothing to ask about, while
    // unticking it with an edited name would change the current prize, so the guard asks.
    state.togglePrize(rowOf(state, "Nouveau lot"));
    state.setNameText("x");
    state.togglePrize(rowOf(state, "Nouveau lot"));  // unticking the current prize
    EXPECT_TRUE(guard.asking());
    guard.stay();
    EXPECT_EQ(state.selectedCount(), 1);
    // One of 3 is ticked, so select-all ticks every listed row and shows the first, "A modifié"
    // (number 1), which leaves the edited form.
    state.toggleSelectAll();  // A becomes current
    EXPECT_TRUE(guard.asking());
    guard.discardAndContinue();
    EXPECT_EQ(currentName(state), "A modifié");
    EXPECT_EQ(state.selectedCount(), 3);

    // Leaving waits too.
    QSignalSpy left(&guard, &UnsavedChangesGuard::leaveAllowed);
    // With no changes, leaveAllowed is emitted at once. After the provider edit it waits until the
    // save succeeds.
    guard.requestLeave();
    EXPECT_EQ(left.size(), 1);
    state.setProviderText("Mairie");
    guard.requestLeave();
    EXPECT_EQ(left.size(), 1);
    guard.saveAndContinue();
    EXPECT_EQ(left.size(), 2);
    EXPECT_EQ(stored("A modifié")->provider, "Mairie");
}

// A is ticked and B is current. requestDelete(false) targets the ticked prizes, so A goes and B
// stays in the list. No prize is current afterwards and nothing is ticked.
TEST_F(PrizeScreenTest, DeletingTakesTheTickedPrizesBeforeTheCurrentOneAndUndoBringsThemBackWhole) {
    storePrizes({{"A", 1, PrizeStatus::validated, "Mairie", "offert", 25.5}, {"B", 2}, {"C", std::nullopt}});
    const Prize before = *stored("A");
    PrizeEditorPageState state;
    QSignalSpy questions(&state, &PrizeEditorPageState::deleteConfirmationRequested);
    QSignalSpy deletions(&state, &PrizeEditorPageState::deletionNotice);
    QSignalSpy notices(&state, &PrizeEditorPageState::notice);
    state.togglePrize(rowOf(state, "A"));
    state.showPrize(rowOf(state, "B"));
    state.requestDelete(false);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions.last().at(0).toString(), "Êtes-vous sûr de vouloir supprimer ce lot ?");
    state.confirmDelete();
    EXPECT_EQ(listed(state), (Names{"B", "C"}));
    EXPECT_FALSE(stored("A"));
    EXPECT_FALSE(state.hasCurrent());
    EXPECT_EQ(state.selectedCount(), 0);
    ASSERT_EQ(deletions.size(), 1);
    EXPECT_EQ(deletions.last().at(0).toString(), "1 lot(s) supprimé(s)");

    // The second argument of deletionNotice is the key that undoDelete takes. The undo brings A
    // back with the same id and fields, and notice carries the level "info".
    state.undoDelete(deletions.last().at(1).toInt());
    EXPECT_EQ(listed(state), (Names{"A", "B", "C"}));
    const auto after = stored("A");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->toJson(), before.toJson());  // identifier and every field
    EXPECT_EQ(lastNotice(notices), "Suppression annulée");
    EXPECT_EQ(notices.last().at(1).toString(), "info");

    // Without a tick, the current prize alone.
    state.showPrize(rowOf(state, "C"));
    state.requestDelete(false);
    state.confirmDelete();
    EXPECT_EQ(listed(state), (Names{"A", "B"}));

    // Three ticked.
    storePrizes({{"D", 4}});
    // A new page state starts with no ticks. Ticking D, A and B gives the plural question with the
    // count 3.
    PrizeEditorPageState again;
    QSignalSpy againQuestions(&again, &PrizeEditorPageState::deleteConfirmationRequested);
    QSignalSpy againDeletions(&again, &PrizeEditorPageState::deletionNotice);
    for (const char* name : {"D", "A", "B"}) again.togglePrize(rowOf(again, name));
    again.requestDelete(false);
    EXPECT_EQ(againQuestions.last().at(0).toString(), "Êtes-vous sûr de vouloir supprimer les 3 lots sélectionnés ?");
    again.confirmDelete();
    EXPECT_EQ(againDeletions.last().at(0).toString(), "3 lot(s) supprimé(s)");
    EXPECT_EQ(again.prizeCount(), 0);
}

TEST_F(PrizeScreenTest, DeletingEverythingAndEachUndoBringsBackItsOwnPrizes) {
    // With nothing stored, deleting everything asks nothing.
    PrizeEditorPageState empty;
    QSignalSpy none(&empty, &PrizeEditorPageState::deleteConfirmationRequested);
    empty.requestDelete(true);
    EXPECT_EQ(none.size(), 0);

    storePrizes({{"A", 1}, {"B", 2}, {"C", 3}});
    PrizeEditorPageState state;
    QSignalSpy questions(&state, &PrizeEditorPageState::deleteConfirmationRequested);
    QSignalSpy deletions(&state, &PrizeEditorPageState::deletionNotice);
    state.togglePrize(rowOf(state, "A"));
    state.requestDelete(false);
    state.confirmDelete();
    state.requestDelete(true);
    EXPECT_EQ(questions.last().at(0).toString(), "Êtes-vous sûr de vouloir supprimer tous les lots ?");
    state.confirmDelete();
    ASSERT_EQ(deletions.size(), 2);
    EXPECT_EQ(deletions.last().at(0).toString(), "Tous les lots ont été supprimés");
    EXPECT_EQ(box()->length(), 0u);

    // The notice of the second deletion waited behind the first; each "Annuler" has its own prizes.
    state.undoDelete(deletions.at(1).at(1).toInt());
    EXPECT_EQ(listed(state), (Names{"B", "C"}));
    state.undoDelete(deletions.at(0).at(1).toInt());
    EXPECT_EQ(listed(state), (Names{"A", "B", "C"}));
    state.undoDelete(deletions.at(0).at(1).toInt());  // a second click changes nothing
    EXPECT_EQ(box()->length(), 3u);
}

TEST_F(PrizeScreenTest, DeletingAnotherPrizeSettlesTheCurrentOnesChangesFirst) {
    storePrizes({{"A", 1}, {"B", 2}});
    PrizeEditorPageState state;
    QSignalSpy questions(&state, &PrizeEditorPageState::deleteConfirmationRequested);
    state.togglePrize(rowOf(state, "A"));
    state.showPrize(rowOf(state, "B"));
    state.setNameText("B modifié");
    // The ticked A would be deleted, but B is edited and current, so the guard asks first. The
    // confirmation question comes only after saveAndContinue has saved "B modifié".
    state.requestDelete(false);
    EXPECT_TRUE(state.unsavedChanges()->asking());
    EXPECT_EQ(questions.size(), 0);
    state.unsavedChanges()->saveAndContinue();
    ASSERT_EQ(questions.size(), 1);
    state.confirmDelete();
    EXPECT_EQ(listed(state), (Names{"B modifié"}));

    // The current prize's own changes go with it, and its undo brings back what was stored.
    state.showPrize(0);
    state.chooseStatus(int(PrizeStatus::validated));
    QSignalSpy deletions(&state, &PrizeEditorPageState::deletionNotice);
    // Deleting the current prize itself does not ask. Its unsaved status goes with it, and the
    // undo restores the stored draft status.
    state.requestDelete(false);
    EXPECT_FALSE(state.unsavedChanges()->asking());
    state.confirmDelete();
    EXPECT_FALSE(state.hasChanges());
    state.undoDelete(deletions.last().at(1).toInt());
    EXPECT_EQ(stored("B modifié")->status, PrizeStatus::draft);
}

TEST_F(PrizeScreenTest, WithoutItsBoxTheScreenRefusesEveryWriteAndSaysNoSuccess) {
    // A folder where the box file should be: the box cannot be opened.
    ASSERT_TRUE(QDir().mkpath(AppContext::instance().documentsDir + "/numora_prizes.box"));
    PrizeEditorPageState state;
    QSignalSpy notices(&state, &PrizeEditorPageState::notice);
    QSignalSpy deletions(&state, &PrizeEditorPageState::deletionNotice);
    EXPECT_TRUE(state.prizesBox()->unreadable());
    EXPECT_EQ(state.prizesBox()->contents(), "les lots");
    EXPECT_TRUE(state.prizesBox()->filePath().endsWith("numora_prizes.box"));
    // Creating, deleting everything and undoing all fail here. Every notice has the level "error"
    // and none reports an undo, and no deletion notice is emitted.
    state.createPrize();
    state.requestDelete(true);
    state.undoDelete(1);
    EXPECT_EQ(state.prizeCount(), 0);
    EXPECT_FALSE(state.hasCurrent());
    EXPECT_EQ(deletions.size(), 0);
    ASSERT_GE(notices.size(), 1);
    for (const auto& notice : notices) {
        EXPECT_EQ(notice.at(1).toString(), "error");
        EXPECT_NE(notice.at(0).toString(), "Suppression annulée");
    }
    QFile log(AppContext::instance().documentsDir + "/numora.log");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The failure is written to numora.log in the documents folder.
    EXPECT_TRUE(log.readAll().contains("[BOXSTORE-001] Erreur lors de l'ouverture de la boîte BoxStore : "));
}

TEST_F(PrizeScreenTest, HelpOpensTheManualOrSaysItCannot) {
    PrizeEditorPageState state;
    QSignalSpy notices(&state, &PrizeEditorPageState::notice);
    // The test services' file opener records each path it is asked to open and returns its answer
    // field, so setting answer to false makes the second call fail.
    state.openManual();
    ASSERT_EQ(services.fileOpener->opened.size(), 1);
    EXPECT_TRUE(services.fileOpener->opened.first().endsWith("/manuel/lots.html"));
    EXPECT_TRUE(notices.isEmpty());
    services.fileOpener->answer = false;
    state.openManual();
    EXPECT_EQ(lastNotice(notices), "Impossible d'ouvrir l'aide en ligne");
}

TEST_F(PrizeScreenTest, AnImportSettlesUnsavedChangesThenReplacesThePrizeInTheForm) {
    storePrizes({{"Vin", 1}, {"Jambon", 2}});
    PrizeEditorPageState state;
    QSignalSpy notices(&state, &PrizeEditorPageState::notice);
    QTemporaryDir dir;
    // The chooser returns this folder for the export. The export finishes later, so the test waits
    // for its notice through qWaitFor.
    services.chooser->nextDirectory = dir.path();
    state.exportPrizes();
    ASSERT_TRUE(QTest::qWaitFor([&] { return lastNotice(notices) == "2 lots ont été exportés."; }));

    state.showPrize(rowOf(state, "Vin"));
    state.setProviderText("Cave du port");
    // "Cave du port" is saved after the export, so the exported file holds the older empty
    // provider. "Cave du marché" is left unsaved.
    ASSERT_TRUE(state.save());
    state.setProviderText("Cave du marché");
    services.chooser->nextFile = dir.filePath("export_lots_numroa.json");
    state.importPrizes();
    // Nothing is read while the form holds changes; dropping them lets the import run.
    ASSERT_TRUE(state.unsavedChanges()->asking());
    EXPECT_EQ(stored("Vin")->provider, "Cave du port");
    // Once the changes are dropped, the import replaces the stored provider with the exported
    // empty one. The form shows the imported value and Vin stays current.
    state.unsavedChanges()->discardAndContinue();
    ASSERT_TRUE(QTest::qWaitFor([&] { return lastNotice(notices) == "2 lots ont été importés."; }));
    EXPECT_EQ(stored("Vin")->provider, "");
    EXPECT_EQ(state.providerText(), "");
    EXPECT_EQ(currentName(state), "Vin");
    EXPECT_EQ(listed(state), (Names{"Vin", "Jambon"}));
}
