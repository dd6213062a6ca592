// The card screen's operations against a real box in a throw-away home.
#include "app/shared/app_context.h"
#include "app/cards/card_generator_page_state.h"
#include "app/shared/startup.h"
#include "core/box_store.h"
#include "core/card_grid.h"
#include "core/preference_keys.h"
#include "core/store_words.h"
#include "support/fake_services.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

using namespace numora;

namespace {

// Each test starts from fresh test services and a completed startup before any
// CardGeneratorPageState is built. TearDown asks the store to close its boxes, so the next test
// reads its boxes again rather than reusing ones left open.
class CardScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The returned services stay in the fixture so tests can read what the fakes recorded,
        // such as the files opened after a print.
        services = numora::testing::installTestServices();
        runStartup();
    }
    void TearDown() override { AppContext::instance().store().closeAll(); }

    // Stores cards numbered as given, with valid grids, before the screen opens.
    void storeCards(const std::vector<std::pair<int64_t, std::string>>& cards) {
        // Writes straight into the cards box before any screen exists, so a screen built
        // afterwards finds these cards already stored. Every card gets a freshly generated grid.
        // Sold cards also get buyer "Buyer N", price 2.5 and notes "n", and later tests compare
        // against these values: two sold cards quote 5.00 €, and a cancelled sale must keep 2.5
        // and "n".
        auto box = AppContext::instance().store().openBox<LottoCard>(kCardsBox);
        for (const auto& [number, state] : cards) {
            LottoCard card(number, "LOT", "", state, "Asso", false);
            card.numbersList = generateCardNumbers();
            if (state == "sold") {
                card.buyer = "Buyer " + std::to_string(number);
                card.price = 2.5;
                card.notes = "n";
            }
            box->put(card.id, card);
        }
    }
    // Reads from the box, not from the screen's list, so assertions check what was written. It
    // throws rather than returning a default, so asking for a missing number fails the test
    // instead of comparing against an empty card.
    static LottoCard stored(int64_t number) {
        for (const LottoCard& card : AppContext::instance().store().openBox<LottoCard>(kCardsBox)->values())
            if (card.number == number) return card;
        throw std::runtime_error("no card " + std::to_string(number));
    }
    // Maps a card number to its row in the currently filtered list. It returns -1 when the card is
    // filtered out, and callers pass that straight to toggleCard.
    static int rowOf(CardGeneratorPageState& state, int64_t number) {
        for (int row = 0; row < state.listedCount(); ++row)
            if (state.cardList()->cardAt(row)->number == number) return row;
        return -1;
    }
    // Keeps the list's row order, so the filter cases below check the ordering as well as the
    // membership.
    static std::vector<int64_t> listedNumbers(CardGeneratorPageState& state) {
        std::vector<int64_t> numbers;
        for (int row = 0; row < state.listedCount(); ++row) numbers.push_back(state.cardList()->cardAt(row)->number);
        return numbers;
    }
    // Generation and printing finish asynchronously, so this polls isBusy for up to 30 s. Because
    // ASSERT_TRUE in a void helper returns only from the helper, a timeout still lets the calling
    // test continue and report its own failures.
    static void waitIdle(CardGeneratorPageState& state) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !state.isBusy(); }, 30000));
    }
    numora::testing::TestServices services;
};

std::vector<int64_t> numbersOf(const std::vector<LottoCard>& cards) {
    std::vector<int64_t> numbers;
    for (const auto& card : cards) numbers.push_back(card.number);
    return numbers;
}

} // namespace

// Forty stored cards take numbers 1 to 40, so a batch of 10 must be appended at positions 40 to 49
// of cards() with numbers 41 to 50. The title comes from the company-name preference, not from the
// batch text. The 27 flat numbers are the 3 × 9 grid cells.
TEST_F(CardScreenTest, ABatchContinuesTheNumberingWithNewCardsOfTheAssociation) {
    std::vector<std::pair<int64_t, std::string>> forty;
    for (int i = 1; i <= 40; ++i) forty.push_back({i, "new"});
    storeCards(forty);
    AppContext::instance().preferences->setString(prefs::kCompanyName, "Comité des fêtes");
    CardGeneratorPageState state;
    state.generateCards("2026-A", 10);
    waitIdle(state);
    const auto& cards = state.cards();
    ASSERT_EQ(cards.size(), 50u);
    for (int i = 0; i < 10; ++i) {
        const LottoCard& card = cards[size_t(40 + i)];
        EXPECT_EQ(card.number, 41 + i);
        EXPECT_EQ(card.state, "new");
        EXPECT_EQ(card.batch, "2026-A");
        EXPECT_EQ(card.title, "Comité des fêtes");
        EXPECT_EQ(card.date, "");
        EXPECT_EQ(card.buyer, std::optional<std::string>(""));
        EXPECT_FALSE(card.winner);
        ASSERT_TRUE(card.flatNumbersList.has_value());
        EXPECT_EQ(card.flatNumbersList->size(), 27u);
        EXPECT_NO_THROW(checkGeneratedGrid(card.numbersList));
    }
    EXPECT_EQ(AppContext::instance().store().openBox<LottoCard>(kCardsBox)->length(), 50u);
}

TEST_F(CardScreenTest, TheProgressViewFollowsEveryCardOfABatch) {
    CardGeneratorPageState state;
    QStringList texts;
    // busyChanged can fire more often than the progress text changes. Only busy moments with a new
    // text are recorded, so the expected list is the distinct sequence of texts shown. After the
    // batch ends, progressTotal is back to 0.
    QObject::connect(&state, &CardGeneratorPageState::busyChanged, [&] {
        if (state.isBusy() && (texts.isEmpty() || texts.last() != state.progressText())) texts << state.progressText();
    });
    state.generateCards("P", 3);
    waitIdle(state);
    EXPECT_EQ(texts, (QStringList{"Préparation de la création...", "Création du carton 1 / 3", "Création du carton 2 / 3",
                                  "Création du carton 3 / 3"}));
    EXPECT_EQ(state.progressTotal(), 0);
}

TEST_F(CardScreenTest, ALargeBatchIsCutTo1000DistinctCardsWithAWarning) {
    CardGeneratorPageState state;
    QSignalSpy notices(&state, &CardGeneratorPageState::notice);
    // 1500 is cut to 1000 with one warning notice. Sets of flat grids and of numbers check that
    // the 1000 cards are all distinct. limitCountText clamps typed text the same way and leaves an
    // empty field empty.
    state.generateCards("", 1500);
    waitIdle(state);
    ASSERT_GE(notices.size(), 1);
    EXPECT_EQ(notices.first().at(0).toString(), "Le nombre maximum de cartons est limité à 1000");
    ASSERT_EQ(state.cards().size(), 1000u);
    std::set<std::vector<int64_t>> grids;
    std::set<int64_t> numbers;
    for (const LottoCard& card : state.cards()) {
        grids.insert(*card.flatNumbersList);
        numbers.insert(card.number);
    }
    EXPECT_EQ(grids.size(), 1000u);
    EXPECT_EQ(numbers.size(), 1000u);
    EXPECT_EQ(state.limitCountText("1500"), "1000");
    EXPECT_EQ(state.limitCountText("999"), "999");
    EXPECT_EQ(state.limitCountText(""), "");
}

TEST_F(CardScreenTest, NumbersAlreadyTakenAreSkippedAfterADeletion) {
    storeCards({{1, "new"}, {2, "new"}, {3, "new"}, {4, "new"}, {5, "new"}});
    CardGeneratorPageState state;
    // Deleting card 2 leaves 1, 3, 4, 5. The new batch continues after the highest number (6, 7)
    // and does not refill the gap at 2.
    state.toggleCard(rowOf(state, 2));
    state.deleteCards(false);
    state.generateCards("B", 2);
    waitIdle(state);
    EXPECT_EQ(numbersOf(state.cards()), (std::vector<int64_t>{1, 3, 4, 5, 6, 7}));
}

TEST_F(CardScreenTest, FilterAndSearchFollowTheStoredStateAndFields) {
    // Card 112 is stored with the raw state "Vendu", not "sold". The cases show that every list
    // comes out sorted by number whatever the storing order. The "Vendu" chip matches both stored
    // spellings (3, 12, 112). Search works on substrings of stored values, ignoring case: "12"
    // also finds 112, "SOLD" finds 3 and 12, "buyer 3" finds Buyer 3, yet "imprimé" finds nothing
    // because the printed card is stored as "printed".
    storeCards({{12, "sold"}, {112, "Vendu"}, {3, "sold"}, {120, "printed"}, {7, "new"}});
    CardGeneratorPageState state;
    struct Case { const char* chip; const char* search; std::vector<int64_t> listed; } cases[] = {
        {"Tous", "", {3, 7, 12, 112, 120}},
        {"Vendu", "12", {12, 112}},
        {"Vendu", "", {3, 12, 112}},
        {"Imprimé", "", {120}},
        {"Tous", "imprimé", {}},
        {"Tous", "SOLD", {3, 12}},
        {"Tous", "buyer 3", {3}},
        {"Gagnant", "", {}},
    };
    for (const auto& c : cases) {
        state.setStateFilter(c.chip);
        state.setSearchText(c.search);
        EXPECT_EQ(listedNumbers(state), c.listed) << c.chip << " / " << c.search;
        EXPECT_EQ(state.listedCount(), int(c.listed.size()));
    }
}

TEST_F(CardScreenTest, SelectAllComparesOnlyTheCounts) {
    storeCards({{1, "new"}, {2, "new"}, {3, "new"}, {4, "sold"}, {5, "sold"}, {6, "sold"}});
    CardGeneratorPageState state;
    // With 3 of 6 listed cards ticked, selectAllState is 1, meaning partial. Under "Vendu" the
    // three listed cards are 4, 5, 6 and none of them is ticked. The state still becomes 2 because
    // 3 selected equals 3 listed, which is what the test name means by comparing only counts.
    // Toggling then clears the selection, and toggling again ticks the listed cards, the first of
    // which is shown.
    for (int64_t n : {1, 2, 3}) state.toggleCard(rowOf(state, n));
    EXPECT_EQ(state.selectAllState(), 1);
    state.setStateFilter("Vendu");
    EXPECT_EQ(state.selectedCount(), 3);
    EXPECT_EQ(state.selectAllState(), 2);
    state.toggleSelectAll();
    EXPECT_EQ(state.selectedCount(), 0);
    EXPECT_TRUE(state.displayedCard().isEmpty());
    state.toggleSelectAll();
    EXPECT_EQ(numbersOf(state.selectedCards()), (std::vector<int64_t>{4, 5, 6}));
    EXPECT_EQ(state.displayedCard().value("number").toLongLong(), 4);

    // Nothing listed and nothing selected: as many selected as listed, so ticked.
    state.toggleSelectAll();
    // After the selection is cleared, "Gagnant" lists nothing: 0 selected equals 0 listed, so the
    // state is again 2.
    state.setStateFilter("Gagnant");
    EXPECT_EQ(state.listedCount(), 0);
    EXPECT_EQ(state.selectAllState(), 2);
}

TEST_F(CardScreenTest, DeletedCardsComeBackWhole) {
    storeCards({{1, "new"}, {2, "sold"}, {3, "sold"}, {4, "new"}});
    const LottoCard before = stored(2);
    CardGeneratorPageState state;
    QSignalSpy deletion(&state, &CardGeneratorPageState::deletionNotice);
    // Both ticked cards are sold at 2.50, hence "2 carton(s) vendu(s) pour 5.00 €". undoDelete
    // must restore the same id, buyer, price and grid, and a non-empty QR picture, not a
    // look-alike card.
    state.toggleCard(rowOf(state, 3));
    state.toggleCard(rowOf(state, 2));
    EXPECT_EQ(state.deleteQuestion(false), "Êtes-vous sûr de vouloir supprimer 2 carton(s) ?\n\n2 carton(s) vendu(s) "
                                           "pour 5.00 € : leur vente sera remboursée dans la caisse.");
    state.deleteCards(false);
    ASSERT_EQ(deletion.size(), 1);
    EXPECT_EQ(deletion.first().at(0).toString(), "2 carton(s) supprimé(s)");
    EXPECT_EQ(numbersOf(state.cards()), (std::vector<int64_t>{1, 4}));
    EXPECT_EQ(AppContext::instance().store().openBox<LottoCard>(kCardsBox)->length(), 2u);
    EXPECT_TRUE(state.displayedCard().isEmpty());

    state.undoDelete();
    EXPECT_EQ(numbersOf(state.cards()), (std::vector<int64_t>{1, 2, 3, 4}));
    const LottoCard after = stored(2);
    EXPECT_EQ(after.id, before.id);
    EXPECT_EQ(after.state, "sold");
    EXPECT_EQ(after.buyer, before.buyer);
    EXPECT_EQ(after.price, before.price);
    EXPECT_EQ(after.numbersList, before.numbersList);
    EXPECT_TRUE(after.qrcodeImageBytes && !after.qrcodeImageBytes->empty());
}

TEST_F(CardScreenTest, DeletingEverythingOnAnEmptyScreenStillReports) {
    CardGeneratorPageState state;
    QSignalSpy deletion(&state, &CardGeneratorPageState::deletionNotice);
    // Even with nothing stored, deleting everything emits exactly one deletionNotice with the
    // all-cards wording.
    EXPECT_TRUE(state.deleteQuestion(true).startsWith("Êtes-vous sûr de vouloir supprimer tous les cartons ?\n\nLa caisse "
                                                      "garde toutes ses opérations"));
    state.deleteCards(true);
    ASSERT_EQ(deletion.size(), 1);
    EXPECT_EQ(deletion.first().at(0).toString(), "Tous les cartons ont été supprimés");
}

TEST_F(CardScreenTest, ManualEntryRefusesDuplicatesAndWrongColumnsAndAcceptsAnySpread) {
    // With card 1 stored, the proposed number is 2.
    storeCards({{1, "new"}});
    CardGeneratorPageState state;
    QSignalSpy notices(&state, &CardGeneratorPageState::notice);
    EXPECT_EQ(state.proposedCardNumber(), 2);
    EXPECT_TRUE(state.isValidNumber(8, "90"));
    EXPECT_FALSE(state.isValidNumber(1, "9"));

    // Rows of 6, 5 and 4 numbers: 15 in the right columns is enough.
    QStringList cells(27);
    // Cells run row by row, nine per row. Traced through the overrides below: clearing position 17
    // and putting " 90 " at position 8 leaves seven numbers in row 0, five in row 1 and three in
    // row 2, fifteen in all. The spaces around 90 are trimmed, as the check on numbersList[0][8]
    // at the end shows.
    const int numbers[15] = {1, 10, 20, 30, 40, 50, 11, 21, 31, 41, 51, 60, 70, 80, 90};
    const int positions[15] = {0, 1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 24, 25, 26, 17};
    for (int i = 0; i < 15; ++i) cells[positions[i]] = QString::number(numbers[i]);
    cells[17] = "";
    cells[26] = "85";
    cells[8] = " 90 ";

    EXPECT_FALSE(state.createManualCard("1", "IMPORT MANUEL", cells));
    EXPECT_EQ(notices.last().at(0).toString(), "Erreur : Le numéro de carton existe déjà");

    QStringList wrong = cells;
    // Putting 9 in the cell of the 10s column triggers the columns message, even though fifteen
    // numbers remain.
    wrong[1] = "9";
    EXPECT_FALSE(state.createManualCard("2", "IMPORT MANUEL", wrong));
    EXPECT_EQ(notices.last().at(0).toString(),
              "Erreur : Vérifiez que vous avez saisi 15 numéros valides dans les bonnes colonnes");

    // A row left empty (9, 6 and 0 numbers) or a number typed twice: the card could never
    // win "Carton plein", so it is refused whatever the count says.
    QStringList emptyRow(27);
    // The first nine values fill row 0 and two blanks leave four in row 1; positions 15 and 17
    // bring row 1 to six, and row 2 stays empty.
    const char* const rows9and6[15] = {"5", "14", "27", "33", "46", "52", "63", "71", "85",
                                       "", "19", "20", "38", "", "57"};
    for (int i = 0; i < 15; ++i) emptyRow[i] = rows9and6[i];
    emptyRow[15] = "68";
    emptyRow[17] = "90";
    // Clearing 11 in row 1 and putting 10 at position 19 (row 2, same column) keeps the count at
    // fifteen but repeats 10.
    QStringList twice = cells;
    twice[10] = "";
    twice[1] = "10";
    twice[19] = "10"; // 10 in row 3 too
    struct Refused { const QStringList& grid; const char* notice; } refused[] = {
        {emptyRow, "Erreur : La ligne 3 ne contient aucun numéro."},
        {twice, "Erreur : Le numéro 10 apparaît deux fois."},
    };
    for (const auto& r : refused) {
        EXPECT_FALSE(state.createManualCard("2", "IMPORT MANUEL", r.grid));
        EXPECT_EQ(notices.last().at(0).toString(), QString::fromUtf8(r.notice));
    }
    // None of the refused attempts stored anything: the count is still the one seeded card.
    EXPECT_EQ(state.cardCount(), 1);

    // A typed card gets a QR picture but no flat list, unlike generated cards.
    ASSERT_TRUE(state.createManualCard("2", "IMPORT MANUEL", cells));
    EXPECT_EQ(notices.last().at(0).toString(), "Carton créé avec succès");
    const LottoCard card = stored(2);
    EXPECT_EQ(card.state, "new");
    EXPECT_EQ(card.batch, "IMPORT MANUEL");
    EXPECT_FALSE(card.flatNumbersList.has_value());
    EXPECT_TRUE(card.qrcodeImageBytes && !card.qrcodeImageBytes->empty());
    EXPECT_EQ(card.numbersList[0][8], 90);
}

// The total typed is shared over the cards; the price list is the sale test's (card_sale_test).
TEST_F(CardScreenTest, ASaleWritesTheBuyerAndItsShareOfTheTotalOnEverySelectedCard) {
    storeCards({{1, "new"}, {2, "printed"}, {3, "new"}});
    CardGeneratorPageState state;
    // With nothing ticked, a sale cannot begin. The title switches from singular to plural at two
    // cards.
    EXPECT_FALSE(state.beginSale());
    state.toggleCard(rowOf(state, 1));
    EXPECT_EQ(state.saleTitle(), "Vente de 1 carton");
    state.toggleCard(rowOf(state, 2));
    EXPECT_EQ(state.saleTitle(), "Vente de 2 cartons");

    // validateBuyer returns one error per bad field: an empty name plus "abc" gives 2, and "nan"
    // or "inf" are refused as prices. A name of only spaces with the comma-decimal "2,50" passes.
    // With the last argument false (an edit), an empty price passes.
    EXPECT_EQ(state.validateBuyer("", "abc", true).size(), 2);
    EXPECT_EQ(state.validateBuyer("Marie", "nan", true).size(), 1);
    EXPECT_EQ(state.validateBuyer("Marie", "inf", true).size(), 1);
    EXPECT_TRUE(state.validateBuyer("   ", "2,50", true).isEmpty());
    EXPECT_TRUE(state.validateBuyer("Marie", "", false).isEmpty());

    // beginSale marks the screen busy until sellSelected finishes. Here the map carries no
    // "method" key. The "5,00" total is split over two cards at 2.5 each, and the selection is
    // cleared afterwards.
    ASSERT_TRUE(state.beginSale());
    EXPECT_TRUE(state.isBusy());
    state.sellSelected({{"name", "Marie"}, {"phone", ""}, {"email", "m@x.fr"}, {"notes", ""}, {"price", "5,00"}});
    EXPECT_FALSE(state.isBusy());
    EXPECT_EQ(state.selectedCount(), 0);
    for (int64_t n : {1, 2}) {
        const LottoCard card = stored(n);
        EXPECT_EQ(card.state, "sold");
        EXPECT_EQ(card.buyer, std::optional<std::string>("Marie"));
        EXPECT_EQ(card.phone, std::optional<std::string>(""));
        EXPECT_EQ(card.price, std::optional<double>(2.5));
    }
    EXPECT_EQ(stored(3).state, "new");

    // A sale with no total is refused (the dialog says so under the field).
    state.toggleCard(rowOf(state, 3));
    // An empty total is refused, so card 3 stays "new".
    ASSERT_TRUE(state.beginSale());
    state.sellSelected({{"name", "Paul"}, {"phone", ""}, {"email", ""}, {"notes", ""}, {"price", ""}});
    EXPECT_EQ(stored(3).state, "new");
}

TEST_F(CardScreenTest, CancellingTheDialogOrTheSaleKeepsWhatItShould) {
    storeCards({{1, "sold"}, {2, "new"}});
    CardGeneratorPageState state;
    // Closing the dialog clears the selection and the busy flag and leaves the sold card's buyer
    // untouched. cancelSale then turns sold card 1 back to printed with an empty buyer while
    // keeping its price and notes; the new card 2 also comes out printed.
    state.toggleCard(rowOf(state, 1));
    ASSERT_TRUE(state.beginSale());
    state.cancelSaleDialog();
    EXPECT_EQ(state.selectedCount(), 0);
    EXPECT_FALSE(state.isBusy());
    EXPECT_EQ(stored(1).buyer, std::optional<std::string>("Buyer 1"));

    state.toggleCard(rowOf(state, 1));
    state.toggleCard(rowOf(state, 2));
    state.cancelSale();
    const LottoCard sold = stored(1);
    EXPECT_EQ(sold.state, "printed");
    EXPECT_EQ(sold.buyer, std::optional<std::string>(""));
    EXPECT_EQ(sold.price, std::optional<double>(2.5));
    EXPECT_EQ(sold.notes, std::optional<std::string>("n"));
    EXPECT_EQ(stored(2).state, "printed");
    EXPECT_EQ(state.selectedCount(), 0);
}

TEST_F(CardScreenTest, EditingABuyerKeepsThePriceWhenNoneIsGiven) {
    storeCards({{1, "sold"}});
    CardGeneratorPageState state;
    // The shown card's price is offered as "2.50". An empty price on edit keeps 2.5, "3" stores
    // 3.0 and refreshes priceText, and the card stays sold either way.
    state.showCard(rowOf(state, 1));
    EXPECT_EQ(state.buyerOfDisplayedCard().value("price").toString(), "2.50");
    state.editDisplayedBuyer({{"name", "Jeanne"}, {"phone", "06"}, {"email", ""}, {"notes", "VIP"}, {"price", ""}});
    EXPECT_EQ(stored(1).buyer, std::optional<std::string>("Jeanne"));
    EXPECT_EQ(stored(1).price, std::optional<double>(2.5));
    state.editDisplayedBuyer({{"name", "Jeanne"}, {"phone", "06"}, {"email", ""}, {"notes", "VIP"}, {"price", "3"}});
    EXPECT_EQ(stored(1).price, std::optional<double>(3.0));
    EXPECT_EQ(state.displayedCard().value("priceText").toString(), "3.00");
    EXPECT_EQ(stored(1).state, "sold");
}

TEST_F(CardScreenTest, PrintingAllWritesThePdfOpensItAndMarksNewCardsPrinted) {
    storeCards({{1, "new"}, {2, "sold"}, {3, "new"}, {4, "printed"}, {5, "new"}});
    CardGeneratorPageState state;
    QStringList messages;
    // The progress message changes asynchronously, so only distinct messages are kept. Five cards
    // produce QR batches 1-3 and 4-5 and a three-page PDF. Only new cards become printed; the sold
    // card keeps its state and buyer.
    QObject::connect(state.progress(), &ProgressOperation::changed, [&] {
        if (messages.isEmpty() || messages.last() != state.progress()->message()) messages << state.progress()->message();
    });
    QSignalSpy done(&state, &CardGeneratorPageState::printFinished);
    state.printAll();
    ASSERT_TRUE(done.wait(60000));
    const QString pdf = AppContext::instance().documentsDir + "/cartons_numora.pdf";
    EXPECT_TRUE(QFile::exists(pdf));
    ASSERT_EQ(services.fileOpener->opened.size(), 1);
    EXPECT_EQ(services.fileOpener->opened.first(), pdf);
    EXPECT_TRUE(messages.contains("Génération des QR codes 1-3 / 5"));
    EXPECT_TRUE(messages.contains("Génération des QR codes 4-5 / 5"));
    EXPECT_TRUE(messages.contains("Génération du PDF - Page 3 / 3"));
    EXPECT_EQ(messages.last(), "Impression terminée avec succès!");
    EXPECT_EQ(stored(1).state, "printed");
    EXPECT_EQ(stored(2).state, "sold");
    // A picture made by a print is kept for every card, not only for those that were new.
    for (int64_t number : {1, 2, 4})
        EXPECT_TRUE(stored(number).qrcodeImageBytes && !stored(number).qrcodeImageBytes->empty()) << number;
    EXPECT_EQ(stored(2).buyer, std::optional<std::string>("Buyer 2"));

    QSignalSpy notices(&state, &CardGeneratorPageState::notice);
    // Once everything is printed, printNew emits a single notice and opens nothing.
    state.printNew();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices.first().at(0).toString(), "Aucun nouveau carton trouvé.");
}

TEST_F(CardScreenTest, WithoutItsBoxTheScreenRefusesToWriteAndChangesNothing) {
    // A folder where the box file should be: the box cannot be opened.
    ASSERT_TRUE(QDir().mkpath(AppContext::instance().documentsDir + "/numora_cards.box"));
    CardGeneratorPageState state;
    QSignalSpy notices(&state, &CardGeneratorPageState::notice);
    EXPECT_EQ(state.cardCount(), 0);
    // Said, never shown as an empty screen.
    EXPECT_TRUE(state.cardsBox()->unreadable());
    EXPECT_FALSE(state.cardsBox()->error().isEmpty());
    EXPECT_TRUE(state.cardsBox()->filePath().endsWith("numora_cards.box"));
    state.generateCards("A", 3);
    QStringList cells(27);
    state.createManualCard("1", "A", cells);
    state.deleteCards(true);
    EXPECT_FALSE(state.beginSale());
    EXPECT_EQ(state.cardCount(), 0);
    EXPECT_FALSE(state.isBusy());
    ASSERT_GE(notices.size(), 3);
    EXPECT_TRUE(notices.first().at(1).toString() == "error");
    QFile log(AppContext::instance().documentsDir + "/numora.log");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("[BOXSTORE-001] Erreur lors de l'ouverture de la boîte BoxStore : "));
}
