// Exchange files run as the screens run them: choosers scripted, real files, real boxes.
#include "app/shared/app_context.h"
#include "app/cards/card_generator_page_state.h"
#include "app/shared/exchange_run.h"
#include "app/shared/progress_operation.h"
#include "app/shared/startup.h"
#include "core/app_log.h"
#include "core/box_store.h"
#include "core/card_grid.h"
#include "core/store_words.h"
#include "support/card7_grid.h"
#include "support/fake_services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace numora;
using Json = nlohmann::ordered_json;

namespace {

// An unreadable path gives an empty string, so a missing file and an empty one read the same.
// Callers compare against expected text instead of testing whether the file exists.
QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The file is truncated first, so earlier content never shows through a shorter write. A failed
// open is a fatal assertion, but inside a void helper it only returns from the helper, and the
// calling test goes on.
void writeText(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Reads the whole application log. SetUp keeps its length, so newLog returns only what the current
// test added.
QString logText() { return readText(QString::fromStdString(AppLog::path().string())); }

// One run on its own progress operation, with everything it reports kept in order.
template <class Record>
struct Recorded {
    // The progress member is declared before run, so it is built first and the run is handed a
    // finished operation. Swapping the two member declarations would give the run an unbuilt one.
    explicit Recorded(const ExchangeTexts& texts) : run(texts, progress) {
        QObject::connect(&progress, &ProgressOperation::changed, [this] {
            // A message is kept only while the operation runs and only when it differs from the
            // last one kept, so value-only updates add nothing. values gets one entry per kept
            // message, read when that message first appears. Twenty-five draws give 3 + 25 + 3 =
            // 31 entries.
            if (progress.running() && (messages.isEmpty() || messages.last() != progress.message())) {
                messages << progress.message();
                values.push_back(progress.value());
            }
        });
        // Each notice is stored as "kind: message", so the tests compare kind and text in one
        // string.
        QObject::connect(&run, &ExchangeRun::notice,
                         [this](const QString& message, const QString& kind) { notices << kind + ": " + message; });
    }
    void exportAll(const std::vector<Record>& records) {
        // The spy exists before the call, so a finished signal sent during the call itself, as on
        // a cancelled chooser or an early error, is still counted. The wait happens only if the
        // run is still going, and is capped at 20 seconds.
        QSignalSpy done(&run, &ExchangeRun::finished);
        run.exportRecords(records);
        if (run.isRunning()) {
            ASSERT_TRUE(done.wait(20000));
        }
    }
    void importInto(std::shared_ptr<Box<Record>> box, std::vector<Record>& list) {
        QSignalSpy done(&run, &ExchangeRun::finished);
        // The second callback sorts the list by number. Because the sort is stable, records with
        // equal numbers keep the order they were added in. The draws imported twice rely on this:
        // both copies of draw 1 sit at the front.
        run.importRecords(box, list, [] {}, [&list] {
            std::stable_sort(list.begin(), list.end(), [](const Record& a, const Record& b) { return a.number < b.number; });
        });
        if (run.isRunning()) {
            ASSERT_TRUE(done.wait(20000));
        }
    }
    // Keeps the message shown when the event loop first runs after `message` showed:
    // a run that never gave the window a turn would leave only its last message.
    void watchTurnAfter(const QString& message) {
        // When the watched message shows, a zero-delay timer is queued. It fires on the next
        // event-loop turn and records whatever message is showing then. In the draw test it sees
        // the eleventh step, so the loop got its turn ten steps after the first.
        QObject::connect(&progress, &ProgressOperation::changed, [this, message] {
            if (progress.message() == message) QTimer::singleShot(0, [this] { seenByTimer = progress.message(); });
        });
    }
    ProgressOperation progress;
    ExchangeRun run;
    QString seenByTimer;
    QStringList messages;
    std::vector<double> values;
    QStringList notices;
};

class ExchangeRunTest : public ::testing::Test {
protected:
    // Services are installed before startup runs. The three boxes are deleted from disk so every
    // test starts empty, and the log length is kept so newLog can skip earlier tests' lines.
    void SetUp() override {
        services = numora::testing::installTestServices();
        runStartup();
        ASSERT_TRUE(dir.isValid());
        // Each test starts from empty boxes and reads only its own log lines.
        auto& store = AppContext::instance().store();
        for (const auto name : {kCardsBox, kGamesBox, kPrizesBox}) store.deleteBoxFromDisk(name);
        logStart = logText().size();
    }
    QString newLog() const { return logText().mid(logStart); }
    // Closes every box after each test; the next SetUp then deletes their files.
    void TearDown() override { AppContext::instance().store().closeAll(); }

    template <class Record>
    std::shared_ptr<Box<Record>> box(std::string_view name) {
        return AppContext::instance().store().openBox<Record>(name);
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    static BoxStore& store() { return AppContext::instance().store(); }
    // The scripted chooser returns this path next. An empty string acts as a cancelled chooser, as
    // the cancelled-chooser test shows.
    void chooseDirectory(const QString& directory) { services.chooser->nextDirectory = directory; }
    void chooseFile(const QString& file) { services.chooser->nextFile = file; }

    // Builds a card with freshly generated numbers and their flattened list. Only the number and
    // state differ between calls.
    static LottoCard card(int64_t number, const std::string& state = "new") {
        LottoCard c(number, "LOT", "", state, "Comité", false);
        c.numbersList = generateCardNumbers();
        c.flatNumbersList = flattenNumbersList(c.numbersList);
        return c;
    }
    // A ready draw whose single prize id is "p" plus its number. This lets the import test check
    // that prize ids survive while draw ids change.
    static Game draw(int64_t number) {
        return Game(number, "Tirage " + std::to_string(number), "Quine", "Lot", false, false, "ready", {}, "", true,
                    "", {"p" + std::to_string(number)});
    }

    numora::testing::TestServices services;
    QTemporaryDir dir;
    qsizetype logStart = 0;
};

// Builds the per-step messages in order. For example, numbered("Import du tirage", 25) runs from
// "Import du tirage 1 / 25..." to "Import du tirage 25 / 25...".
QStringList numbered(const QString& text, int n) {
    QStringList lines;
    for (int k = 1; k <= n; ++k) lines << QStringLiteral("%1 %2 / %3...").arg(text).arg(k).arg(n);
    return lines;
}

} // namespace

TEST_F(ExchangeRunTest, CardsGoOutAndComeBackThroughTheCardScreen) {
    auto cards = box<LottoCard>(kCardsBox);
    LottoCard sold = card(2, "sold");
    sold.buyer = "Zoé Martin";
    sold.price = 0.0;
    // Both QR fields are filled so the test can show they are neither exported nor restored on
    // import.
    sold.qrcodeImage = "iVBORw0KGgo=";
    sold.qrcodeImageBytes = std::vector<uint8_t>{1, 2, 3};
    for (const LottoCard& c : {card(3), sold, card(1, "printed")}) cards->put(c.id, c);

    CardGeneratorPageState state;
    QSignalSpy notices(&state, &CardGeneratorPageState::notice);
    chooseDirectory(dir.path());
    state.exportCards();
    // Export finishes asynchronously, so the test waits up to 20 seconds for the screen's first
    // notice.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notices.isEmpty(); }, 20000));
    EXPECT_EQ(notices.takeFirst().at(0).toString(), "3 cartons ont été exportés avec succès.");
    EXPECT_FALSE(state.progress()->running());

    const QString file = path("export_cartons_numroa.json");
    const Json exported = Json::parse(readText(file).toStdString());
    ASSERT_EQ(exported.size(), 3u);
    EXPECT_EQ(exported[0]["number"], 1); // in the screen's order, by number
    EXPECT_EQ(exported[1]["id"], sold.id);
    EXPECT_EQ(exported[1]["buyer"], "Zoé Martin");
    // Checked on the raw text because parsed JSON compares 0 and 0.0 as equal numbers; only the
    // text shows the price keeps its decimal point.
    EXPECT_TRUE(readText(file).contains("\"price\":0.0}"));
    for (const auto& element : exported) EXPECT_FALSE(element.contains("qrcodeImage"));
    // The write-permission probe must be gone after a successful export.
    EXPECT_FALSE(QFile::exists(path(".numora_test_write")));

    state.deleteCards(true);
    ASSERT_EQ(state.cardCount(), 0);
    chooseFile(file);
    for (int round = 0; round < 2; ++round) { // twice: the same cards, once each
        state.importCards();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !notices.isEmpty(); }, 20000));
        EXPECT_EQ(notices.takeFirst().at(0).toString(), "3 cartons ont été importés avec succès.");
    }
    ASSERT_EQ(state.cardCount(), 3);
    EXPECT_EQ(cards->length(), 3u);
    // The imported card must equal the sold one minus its qrcodeImage, since the export left that
    // field out.
    LottoCard soldWithoutQr = sold;
    soldWithoutQr.qrcodeImage.reset();
    EXPECT_EQ(state.cards()[1].toJson(), soldWithoutQr.toJson());
    EXPECT_FALSE(cards->get(sold.id)->qrcodeImage);
    EXPECT_EQ(state.cards()[0].number, 1);
    EXPECT_EQ(state.cards()[2].number, 3);

    const QString log = newLog();
    QStringList expected = {"[EXPORT-001] Export des cartons...",
                            "[EXPORT-001b] Permissions d'écriture vérifiées avec succès",
                            "[EXPORT-003c] Fichier écrit avec succès: " + file,
                            "[EXPORT-003] 3 cartons ont été exportés avec succès.",
                            "[IMPORT-001] Import des cartons...",
                            "[IMPORT-003] 3 cartons ont été importés avec succès."};
    // Each search starts where the previous line was found, so the lines must appear in this
    // order, not merely somewhere in the log.
    qsizetype at = 0;
    for (const QString& line : expected) {
        at = log.indexOf(line, at);
        EXPECT_GE(at, 0) << line.toStdString();
    }
    EXPECT_FALSE(log.contains("EXPORT-003a")); // no earlier export was there
}

TEST_F(ExchangeRunTest, TwentyFiveDrawsReportEveryStepInOrderAndLetTheWindowIn) {
    std::vector<Game> games;
    for (int n = 1; n <= 25; ++n) games.push_back(draw(n));
    Recorded<Game> out(kDrawExchangeTexts);
    out.run.setTurnMs(0);
    out.watchTurnAfter("Traitement du tirage 1 / 25...");
    chooseDirectory(dir.path());
    out.exportAll(games);

    QStringList expected = {"Initialisation...", "Vérification des permissions...", "Conversion des tirages en JSON..."};
    expected << numbered("Traitement du tirage", 25);
    expected << "Écriture du fichier..." << "Finalisation de l'écriture..." << "Export terminé avec succès!";
    EXPECT_EQ(out.messages.join('\n').toStdString(), expected.join('\n').toStdString());
    // Three opening steps, twenty-five draws and three closing steps. Draw k sits at 0.2 +
    // 0.5·k/25, so draw 10 is at 0.4 and draw 25 at 0.7, before the writing steps at 0.75, 0.85
    // and 1.0.
    ASSERT_EQ(out.values.size(), 31u);
    EXPECT_DOUBLE_EQ(out.values[2], 0.2);
    for (int k = 1; k <= 25; ++k) EXPECT_DOUBLE_EQ(out.values[size_t(k + 2)], 0.2 + 0.5 * k / 25);
    EXPECT_DOUBLE_EQ(out.values[28], 0.75);
    EXPECT_DOUBLE_EQ(out.values[29], 0.85);
    EXPECT_DOUBLE_EQ(out.values[30], 1.0);
    EXPECT_EQ(out.notices, QStringList{"success: 25 tirages ont été exportés."});
    EXPECT_EQ(out.seenByTimer, "Traitement du tirage 11 / 25...");
    EXPECT_FALSE(newLog().contains("EXPORT-")); // draws write no log lines

    // Imported twice: every draw added again, each with its own new id.
    auto games_ = box<Game>(kGamesBox);
    std::vector<Game> list;
    chooseFile(path("export_tirages_numroa.json"));
    Recorded<Game> in(kDrawExchangeTexts);
    in.run.setTurnMs(0);
    in.watchTurnAfter("Import du tirage 1 / 25...");
    in.importInto(games_, list);
    EXPECT_EQ(in.seenByTimer, "Import du tirage 11 / 25...");
    in.importInto(games_, list);
    QStringList importing = {"Initialisation...", "Lecture du fichier...", "Décodage des données...",
                             "Import des tirages..."};
    importing << numbered("Import du tirage", 25) << "Tri des tirages..." << "Import terminé avec succès!";
    // Both imports feed the same recorder, and the second repeats the first's 4 + 25 + 2 = 31
    // messages. Only the first run's messages are compared.
    EXPECT_EQ(in.messages.mid(0, 31).join('\n').toStdString(), importing.join('\n').toStdString());
    EXPECT_EQ(in.notices, (QStringList{"success: 25 tirages ont été importés", "success: 25 tirages ont été importés"}));
    ASSERT_EQ(list.size(), 50u);
    EXPECT_EQ(games_->length(), 50u);
    std::set<std::string> ids;
    for (const Game& g : list) {
        ids.insert(g.id);
        // A draw's number leads back to its source at index number − 1. Each copy gets a new id
        // but keeps the source's prize ids.
        EXPECT_NE(g.id, games[size_t(g.number - 1)].id);
        EXPECT_EQ(g.prizeIds, games[size_t(g.number - 1)].prizeIds);
    }
    EXPECT_EQ(ids.size(), 50u);
    // The stable sort by number puts the two copies of each draw side by side: indices 0 and 1
    // both hold draw 1, and index 49 holds draw 25.
    EXPECT_EQ(list[0].number, 1);
    EXPECT_EQ(list[1].number, 1);
    EXPECT_EQ(list[49].number, 25);
}

TEST_F(ExchangeRunTest, PrizesReplaceTheirFileAndKeepTheirIdentity) {
    const QString file = path("export_lots_numroa.json");
    // The existing file is far larger than the new export. The exact comparison below would fail
    // if any of its old bytes remained after the new content.
    writeText(file, QByteArray(100000, ' ') + "[]");
    std::vector<Prize> prizes = {Prize("p-1", "Panier", "Épicerie", 25.0, "", PrizeStatus::validated, 1),
                                 Prize("p-2", "Bon", "Mairie", 0.0, "", PrizeStatus::draft, 2)};
    Recorded<Prize> out(kPrizeExchangeTexts);
    chooseDirectory(dir.path());
    out.exportAll(prizes);
    EXPECT_EQ(out.notices, QStringList{"success: 2 lots ont été exportés."});
    EXPECT_EQ(readText(file).toStdString(),
              R"([{"id":"p-1","name":"Panier","provider":"Épicerie","purchasePrice":25.0,"additionalInfo":"",)"
              R"("status":"PrizeStatus.validated","number":1},{"id":"p-2","name":"Bon","provider":"Mairie",)"
              R"("purchasePrice":0.0,"additionalInfo":"","status":"PrizeStatus.draft","number":2}])");
    // Exactly one file remains: the export itself, with no probe or other leftover, hidden ones
    // included.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    auto stored = box<Prize>(kPrizesBox);
    // A stored prize shares id p-2 with one in the file. After two imports the list and box still
    // hold two prizes: the file's version replaced the stored one, and the second import replaced
    // it again instead of adding.
    std::vector<Prize> list = {Prize("p-2", "Ancien bon", "Mairie", 5.0)};
    stored->put("p-2", list[0]);
    chooseFile(file);
    Recorded<Prize> in(kPrizeExchangeTexts);
    in.importInto(stored, list);
    in.importInto(stored, list);
    EXPECT_EQ(in.notices, (QStringList{"success: 2 lots ont été importés.", "success: 2 lots ont été importés."}));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(stored->length(), 2u);
    EXPECT_EQ(list[1].name, "Bon"); // the file's prize replaced the stored one of the same id
    EXPECT_EQ(stored->get("p-2")->name, "Bon");
}

TEST_F(ExchangeRunTest, HandWrittenFilesImportAsTheyShould) {
    const char* valid = R"({"name":"A","provider":"F","purchasePrice":1,"status":"PrizeStatus.pending"})";
    const std::string game = exchangeElement(draw(1));
    struct Case {
        const ExchangeTexts& texts;
        std::string file;
        QString notice;
        size_t stored;
    } cases[] = {
        {kPrizeExchangeTexts,
         std::string("[") + valid + R"(,{"name":"B","provider":"F","purchasePrice":1,"status":"validated"},)" + valid + "]",
         "warning: 2 lots ont été importés. 1 élément(s) du fichier laissé(s) de côté.", 2},
        {kPrizeExchangeTexts, "[]", "error: Le fichier ne contient aucun lot", 0},
        {kPrizeExchangeTexts, "{\"id\":1}", "error: Erreur lors de l'import: format de fichier invalide", 0},
        {kDrawExchangeTexts, "[]", "error: Le fichier ne contient aucun tirage", 0},
        {kDrawExchangeTexts, game, "error: Erreur lors de l'import: format de fichier invalide", 0},
        {kDrawExchangeTexts, "[" + game + ",\"x\",{}," + game + "]",
         "warning: 2 tirages ont été importés, 2 élément(s) du fichier laissé(s) de côté", 2},
        {kDrawExchangeTexts, "[" + game + ",", "error: Erreur lors de l'import: format de fichier invalide", 0},
        {kCardExchangeTexts, "[]", "success: 0 cartons ont été importés avec succès.", 0},
        {kCardExchangeTexts, "\xEF\xBB\xBF[]", "success: 0 cartons ont été importés avec succès.", 0},
        {kCardExchangeTexts, "[\"\xC3\"]", "error: Erreur lors de l'import des cartons. Veuillez vérifier le fichier.", 0},
    };
    int i = 0;
    for (const auto& c : cases) {
        const QString file = path(QStringLiteral("hand%1.json").arg(i++));
        writeText(file, QByteArray::fromStdString(c.file));
        chooseFile(file);
        size_t stored = 0;
        QStringList notices;
        // The texts constants are told apart by address, not by content.
        if (&c.texts == &kPrizeExchangeTexts) {
            std::vector<Prize> list;
            Recorded<Prize> in(c.texts);
            in.importInto(box<Prize>(kPrizesBox), list);
            stored = list.size();
            notices = in.notices;
        } else if (&c.texts == &kDrawExchangeTexts) {
            std::vector<Game> list;
            Recorded<Game> in(c.texts);
            in.importInto(box<Game>(kGamesBox), list);
            stored = list.size();
            notices = in.notices;
        } else {
            std::vector<LottoCard> list;
            Recorded<LottoCard> in(c.texts);
            in.importInto(box<LottoCard>(kCardsBox), list);
            stored = list.size();
            notices = in.notices;
        }
        EXPECT_EQ(notices, QStringList{c.notice}) << c.file;
        EXPECT_EQ(stored, c.stored) << c.file;
        // Closes the boxes and deletes the prize and draw boxes, so the next case's prize and draw
        // imports start empty.
        AppContext::instance().store().closeAll();
        AppContext::instance().store().deleteBoxFromDisk(kPrizesBox);
        AppContext::instance().store().deleteBoxFromDisk(kGamesBox);
    }
}

TEST_F(ExchangeRunTest, OnlyValidCardsAreStoredAndTheLaterOfTwoWithOneIdWinsCountedOnce) {
    LottoCard first(5, "A", "", "new", "T", false);
    first.id = "same";
    first.numbersList = numora::testing::kCard7;
    LottoCard second = first;
    second.number = 6;
    LottoCard broken = first;
    broken.id = "broken";
    // Puts a number outside its column's range, so this card fails validation.
    broken.numbersList[0][1] = 20; // out of its column
    // Five elements: two valid cards sharing id "same", a deeply nested array, the broken card,
    // and a number given as a string. One card is stored, so 5 − 1 = 4 are reported as set aside,
    // the overridden duplicate among them.
    const std::string file = exchangeArray({exchangeElement(first), "[[[[[[[[[[[[]]]]]]]]]]]]", exchangeElement(broken),
                                            R"({"number":"7"})", exchangeElement(second)});
    writeText(path("cards.json"), QByteArray::fromStdString(file));
    chooseFile(path("cards.json"));
    auto cards = box<LottoCard>(kCardsBox);
    std::vector<LottoCard> list;
    Recorded<LottoCard> in(kCardExchangeTexts);
    in.importInto(cards, list);
    EXPECT_EQ(in.notices,
              QStringList{"warning: 1 cartons ont été importés avec succès. 4 élément(s) du fichier laissé(s) de côté."});
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].number, 6);
    EXPECT_EQ(cards->length(), 1u);
    EXPECT_EQ(cards->get("same")->number, 6);
    EXPECT_FALSE(cards->containsKey("broken"));
    EXPECT_TRUE(newLog().contains("[IMPORT-002] 4 élément(s) du fichier ignoré(s) : illisible(s) ou invalide(s)"));
}

// Each small hostile file ends in the notice that says what happened, and leaves every
// box as it was.
TEST_F(ExchangeRunTest, HostileFilesAreRefusedOrCountedAndLeaveTheBoxesAsTheyWere) {
    auto cards = box<LottoCard>(kCardsBox);
    auto games = box<Game>(kGamesBox);
    auto prizes = box<Prize>(kPrizesBox);
    const LottoCard storedCard = card(1);
    cards->put(storedCard.id, storedCard);
    const Game storedDraw = draw(1);
    games->put(storedDraw.id, storedDraw);
    const Prize storedPrize("p-1", "Panier", "Épicerie", 25.0);
    prizes->put(storedPrize.id, storedPrize);
    // Concatenates the JSON of every stored card, draw and prize. Comparing this against the value
    // taken before the cases shows a case changed nothing in any box.
    const auto snapshot = [&] {
        std::string all;
        for (const auto& c : cards->values()) all += c.toJson().dump();
        for (const auto& g : games->values()) all += g.toJson().dump();
        for (const auto& p : prizes->values()) all += p.toJson().dump();
        return all;
    };
    const std::string before = snapshot();

    // Starts from a valid card's exchange element and overwrites a single key, so each case breaks
    // exactly one rule.
    const auto cardWith = [](const std::string& key, const Json& value) {
        Json element = Json::parse(exchangeElement(card(5)));
        element[key] = value;
        return element.dump();
    };
    const char* const prize = R"({"id":"p-9","name":"Lot","provider":"F","purchasePrice":1.0})";
    const auto prizeWith = [&](const std::string& key, const Json& value) {
        Json element = Json::parse(prize);
        element[key] = value;
        return element.dump();
    };
    // The first row holds nine numbers and the second six; the third is all zeros, which is the
    // row with no number.
    const Grid nineSixNone = {{5, 14, 27, 33, 46, 52, 63, 71, 85}, {0, 19, 20, 38, 0, 57, 68, 0, 90}, {0, 0, 0, 0, 0, 0, 0, 0, 0}};
    std::string tooMany = "[";
    // Writes kMaxExchangeElements + 1 empty objects (i runs from 0 to the cap inclusive), one more
    // than the cap allows.
    for (size_t i = 0; i <= kMaxExchangeElements; ++i) tooMany += i ? ",{}" : "{}";
    tooMany += "]";
    const std::string cardsFile = exchangeArray({exchangeElement(card(7)), exchangeElement(card(8))});
    // The draw's number becomes a string, so the element parses but has the wrong type.
    Json wrongTypes = Json::parse(exchangeElement(draw(2)));
    wrongTypes["number"] = "2";
    const QString noCard = "error: Le fichier ne contient aucun carton : %1 élément(s) laissé(s) de côté.";
    const QString noDraw = "error: Le fichier ne contient aucun tirage : %1 élément(s) laissé(s) de côté.";
    const QString noPrize = "error: Le fichier ne contient aucun lot : %1 élément(s) laissé(s) de côté.";

    enum Kind { cardsKind, drawsKind, prizesKind };
    struct Case { const char* what; Kind kind; std::string file; QString notice; } cases[] = {
        {"a row with no number", cardsKind, "[" + cardWith("numbersList", nineSixNone) + "]", noCard.arg(1)},
        {"a negative card price", cardsKind, "[" + cardWith("price", -2.5) + "]", noCard.arg(1)},
        {"a negative purchase price", prizesKind, "[" + prizeWith("purchasePrice", -10.0) + "]", noPrize.arg(1)},
        {"cards given to the prizes", prizesKind, cardsFile, noPrize.arg(2)},
        {"prizes given to the cards", cardsKind, std::string("[") + prize + "]", noCard.arg(1)},
        {"an empty id", cardsKind, "[" + cardWith("id", "") + "]", noCard.arg(1)},
        {"an id longer than a key", prizesKind, "[" + prizeWith("id", std::string(256, 'i')) + "]", noPrize.arg(1)},
        {"a 4 MB title", cardsKind, "[" + cardWith("title", std::string(4 << 20, 't')) + "]", noCard.arg(1)},
        {"a long prize name", prizesKind, "[" + prizeWith("name", std::string(kMaxLineChars + 1, 'n')) + "]", noPrize.arg(1)},
        {"more elements than the cap", prizesKind, tooMany,
         "error: Le fichier contient plus de 100000 éléments : rien n'a été importé."},
        {"not JSON", cardsKind, "cartons", "error: Erreur lors de l'import des cartons. Veuillez vérifier le fichier."},
        {"NaN", prizesKind, R"([{"id":"p-9","name":"Lot","provider":"F","purchasePrice":NaN}])",
         "error: Erreur lors de l'import: format de fichier invalide"},
        {"nesting", cardsKind, "[" + std::string(100000, '[') + std::string(100000, ']') + "]", noCard.arg(1)},
        {"wrong types", drawsKind, "[" + wrongTypes.dump() + "]", noDraw.arg(1)},
        {"an empty array", drawsKind, "[]", "error: Le fichier ne contient aucun tirage"},
        {"an object", drawsKind, exchangeElement(draw(3)), "error: Erreur lors de l'import: format de fichier invalide"},
    };
    int i = 0;
    for (const auto& c : cases) {
        const QString file = path(QStringLiteral("hostile%1.json").arg(i++));
        writeText(file, QByteArray::fromStdString(c.file));
        chooseFile(file);
        QStringList notices;
        size_t listed = 0;
        if (c.kind == cardsKind) {
            std::vector<LottoCard> list;
            Recorded<LottoCard> in(kCardExchangeTexts);
            in.importInto(cards, list);
            notices = in.notices;
            listed = list.size();
        } else if (c.kind == drawsKind) {
            std::vector<Game> list;
            Recorded<Game> in(kDrawExchangeTexts);
            in.importInto(games, list);
            notices = in.notices;
            listed = list.size();
        } else {
            std::vector<Prize> list;
            Recorded<Prize> in(kPrizeExchangeTexts);
            in.importInto(prizes, list);
            notices = in.notices;
            listed = list.size();
        }
        EXPECT_EQ(notices, QStringList{c.notice}) << c.what;
        // Every hostile case must leave the caller's list empty as well as the boxes unchanged.
        EXPECT_EQ(listed, 0u) << c.what;
        EXPECT_EQ(snapshot(), before) << c.what;
    }
}

TEST_F(ExchangeRunTest, ANamedPipeIsRefusedAtOnce) {
    const QString pipe = path("pipe.json");
    // Opening a named pipe for reading blocks until a writer appears. The import must refuse it as
    // a non-regular file, without opening it.
    ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    chooseFile(pipe);
    std::vector<LottoCard> list;
    Recorded<LottoCard> in(kCardExchangeTexts);
    in.importInto(box<LottoCard>(kCardsBox), list);
    EXPECT_EQ(in.notices, QStringList{"error: Impossible de lire le fichier : ce n'est pas un fichier ordinaire."});
    EXPECT_FALSE(in.progress.running());
    EXPECT_TRUE(newLog().contains("[IMPORT-003] Erreur lors de l'import des cartons : Cannot read " + pipe +
                                  ": not a regular file"));
}

TEST_F(ExchangeRunTest, ABoxThatCannotBeWrittenEndsTheImportWithAnError) {
    std::vector<LottoCard> file;
    for (int n = 1; n <= 25; ++n) file.push_back(card(n));
    std::vector<std::string> elements;
    for (const auto& c : file) elements.push_back(exchangeElement(c));
    writeText(path("cards.json"), QByteArray::fromStdString(exchangeArray(elements)));
    chooseFile(path("cards.json"));
    auto cards = box<LottoCard>(kCardsBox);
    // The file holds 25 valid cards, yet the notice must report zero imported and the list must
    // stay empty.
    cards->close(); // every write now fails, as on a disk gone away
    std::vector<LottoCard> list;
    Recorded<LottoCard> in(kCardExchangeTexts);
    in.importInto(cards, list);
    EXPECT_EQ(in.notices,
              QStringList{"error: Erreur lors de l'enregistrement des cartons : 0 carton(s) importé(s) avant l'erreur."});
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(in.progress.running());
    EXPECT_FALSE(newLog().contains("importés avec succès"));
}

TEST_F(ExchangeRunTest, AnnulerWhileTheFileIsReadStopsBeforeAnythingIsWritten) {
    std::vector<std::string> elements;
    // Two thousand cards make the file read last long enough to observe the cancellable phase.
    for (int n = 1; n <= 2000; ++n) elements.push_back(exchangeElement(card(n)));
    writeText(path("cards.json"), QByteArray::fromStdString(exchangeArray(elements)));
    chooseFile(path("cards.json"));
    auto cards = box<LottoCard>(kCardsBox);
    std::vector<LottoCard> list;

    // Offered while the file is read, withdrawn once the records go into the box.
    Recorded<LottoCard> whole(kCardExchangeTexts);
    std::vector<std::pair<QString, bool>> offered;
    QObject::connect(&whole.progress, &ProgressOperation::changed,
                     [&] { offered.emplace_back(whole.progress.message(), whole.progress.cancellable()); });
    whole.importInto(cards, list);
    ASSERT_EQ(list.size(), 2000u);
    // Returns the flag from the first change that showed the message, and fails the test if that
    // message never appeared.
    const auto offeredAt = [&](const QString& message) {
        for (const auto& [m, cancellable] : offered)
            if (m == message) return cancellable;
        ADD_FAILURE() << message.toStdString();
        return false;
    };
    EXPECT_TRUE(offeredAt("Lecture du fichier..."));
    EXPECT_FALSE(offeredAt("Import des cartons..."));
    EXPECT_FALSE(offeredAt("Import du carton 1 / 2000..."));

    // Closes and deletes the box, then reopens it empty, so the cancelled run's box count starts
    // from zero.
    store().closeAll();
    store().deleteBoxFromDisk(kCardsBox);
    cards = box<LottoCard>(kCardsBox);
    list.clear();
    Recorded<LottoCard> in(kCardExchangeTexts);
    QSignalSpy done(&in.run, &ExchangeRun::finished);
    // Called directly instead of through importInto, so the test can cancel before any waiting.
    in.run.importRecords(cards, list, [] {}, [] {});
    ASSERT_TRUE(in.progress.cancellable());
    in.progress.cancel();
    // finished has already been sent during cancel(), with no wait needed; the notice says nothing
    // was imported.
    EXPECT_EQ(done.size(), 1);
    EXPECT_FALSE(in.progress.running());
    EXPECT_EQ(in.notices, QStringList{"info: Import des cartons annulé : aucun carton n'a été importé."});
    QTest::qWait(300); // the worker's late result is dropped
    EXPECT_EQ(in.notices.size(), 1);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(cards->length(), 0u);
    EXPECT_FALSE(in.run.isRunning());
}

TEST_F(ExchangeRunTest, TheWriteTestNeverFollowsALinkAndClearsOnlyItsOwnLeftover) {
    const QString victim = path("victim.txt");
    writeText(victim, "precious");
    const QString exportDir = path("out");
    ASSERT_TRUE(QDir().mkpath(exportDir));
    const QString probe = exportDir + "/.numora_test_write";
    // The probe's path is a symbolic link to another file. The export must refuse the directory
    // without writing through the link, and must leave the link in place.
    ASSERT_TRUE(QFile::link(victim, probe));
    chooseDirectory(exportDir);
    Recorded<Prize> linked(kPrizeExchangeTexts);
    linked.exportAll({Prize("p", "A", "F", 1.0)});
    EXPECT_EQ(linked.notices, QStringList{"error: Permission refusée : impossible d'écrire dans ce répertoire. Veuillez "
                                          "choisir un autre dossier ou exécuter l'application en tant qu'administrateur."});
    EXPECT_EQ(readText(victim), "precious");
    EXPECT_TRUE(QFileInfo(probe).isSymLink());

    // A probe that an earlier run could not delete is a plain file of ours: cleared.
    ASSERT_TRUE(QFile::remove(probe));
    writeText(probe, "test");
    Recorded<Prize> leftover(kPrizeExchangeTexts);
    leftover.exportAll({Prize("p", "A", "F", 1.0)});
    EXPECT_EQ(leftover.notices, QStringList{"success: 1 lots ont été exportés."});
    EXPECT_FALSE(QFile::exists(probe));
}

TEST_F(ExchangeRunTest, CancelledChoosersDoNothing) {
    // Both choosers answer as if cancelled: no notice, no progress message, and no file created in
    // the directory.
    chooseDirectory("");
    chooseFile("");
    Recorded<Prize> run(kPrizeExchangeTexts);
    run.exportAll({Prize("p", "A", "F", 1.0)});
    std::vector<Prize> list;
    run.importInto(box<Prize>(kPrizesBox), list);
    EXPECT_TRUE(run.notices.isEmpty());
    EXPECT_TRUE(run.messages.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

TEST_F(ExchangeRunTest, AMissingDirectoryOrFileEndsInTheNotice) {
    chooseDirectory(path("gone"));
    chooseFile(path("gone.json")); // chosen, then removed before it is read
    Recorded<LottoCard> run(kCardExchangeTexts);
    run.exportAll({card(1)});
    std::vector<LottoCard> list;
    run.importInto(box<LottoCard>(kCardsBox), list);
    // The export fails on the missing directory before any probe is written. The import fails with
    // system code 2, no such file or directory.
    EXPECT_EQ(run.notices, (QStringList{"error: Le répertoire sélectionné n'existe pas",
                                        "error: Impossible de lire le fichier : Erreur système (2): le fichier ou "
                                        "son dossier est introuvable."}));
    EXPECT_FALSE(run.progress.running());
    const QString log = newLog();
    EXPECT_TRUE(log.contains("[EXPORT-004] Erreur lors de l'export des cartons : Le répertoire sélectionné n'existe pas"));
    EXPECT_TRUE(log.contains("[IMPORT-003] Erreur lors de l'import des cartons : Cannot open " + path("gone.json")));
}

TEST_F(ExchangeRunTest, ADirectoryThatRefusesTheWriteTestGetsThePermissionNotice) {
    // As root permissions stop nothing; a folder in the test file's place does.
    const bool root = ::geteuid() == 0;
    if (root) ASSERT_TRUE(QDir(dir.path()).mkdir(".numora_test_write"));
    else ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    chooseDirectory(dir.path());
    Recorded<LottoCard> run(kCardExchangeTexts);
    run.exportAll({card(1)});
    // Write permission is restored before the checks, so the temporary directory can still be
    // removed at the end.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(run.notices, QStringList{"error: Permission refusée : impossible d'écrire dans ce répertoire. Veuillez "
                                       "choisir un autre dossier ou exécuter l'application en tant qu'administrateur."});
    // The listing is unchanged: neither an export file nor a probe was left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    EXPECT_TRUE(newLog().contains("[EXPORT-001c] Erreur de permissions d'écriture: Cannot create " +
                                   path(".numora_test_write")));
}

TEST_F(ExchangeRunTest, AnExportCutShortLeavesThePreviousExportWhole) {
    const QString file = path("export_cartons_numroa.json");
    writeText(file, "[\"previous\"]");
    std::vector<LottoCard> many;
    for (int n = 1; n <= 600; ++n) many.push_back(card(n));
    chooseDirectory(dir.path());

    // A full disk, as a file-size limit makes it.
    Recorded<LottoCard> full(kCardExchangeTexts);
    // With SIGXFSZ ignored, a write past the size limit fails with EFBIG instead of ending the
    // process. The old handler is restored afterwards.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    const rlim_t unlimited = limit.rlim_cur;
    // A 64 KiB soft limit, which 600 cards exceed, stands in for a full disk.
    limit.rlim_cur = 64 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    full.exportAll(many);
    // The earlier soft limit is restored straight after the export, before any check that could
    // end the test early.
    limit.rlim_cur = unlimited;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(full.notices,
              QStringList{"error: Erreur système (27): le fichier dépasse la taille que le système permet."});
    // The previous export keeps its content and is the only file left, so no partial or temporary
    // file survives.
    EXPECT_EQ(readText(file), "[\"previous\"]");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"export_cartons_numroa.json"});
    const QString log = newLog();
    EXPECT_TRUE(log.contains("[EXPORT-003b] Impossible de supprimer le fichier existant (peut être ouvert): "));
    EXPECT_TRUE(log.contains("[EXPORT-005] Erreur FileSystemError lors de l'écriture: " +
                             QString::fromUtf8(std::strerror(EFBIG)) + ", Code: 27"));
    EXPECT_FALSE(log.contains("[EXPORT-003c]"));

    // A folder where the file should be.
    QFile::remove(file);
    // A folder now takes the export file's name. The failure is system code 21, and afterwards no
    // file of any kind is left.
    ASSERT_TRUE(QDir(dir.path()).mkpath("export_cartons_numroa.json/inside"));
    Recorded<LottoCard> blocked(kCardExchangeTexts);
    blocked.exportAll(many);
    EXPECT_EQ(blocked.notices,
              QStringList{"error: Erreur système (21): un dossier porte le nom du fichier, à la place du fichier."});
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

TEST(FileSystemErrorNotice, FollowsTheTableBySystemCode) {
    const QString permission = QStringLiteral(
        "Permission refusée. Veuillez exécuter l'application en tant qu'administrateur ou choisir un autre dossier.");
    const QString inUse = QStringLiteral("Le fichier est utilisé par un autre programme. Veuillez le fermer et réessayer.");
    // The portable code picks the row; the number shown is the system's own, so on
    // Windows the access-denied (5) and sharing-violation (32) rows are reached too.
    struct Case { int code; int systemCode; QString notice; } cases[] = {
        {0, 0, QStringLiteral("Erreur d'accès au fichier")},
        {EACCES, EACCES, permission},
        {EPERM, EPERM, permission},
        {EBUSY, EBUSY, inUse},
        {ETXTBSY, ETXTBSY, inUse},
        {EACCES, 5, permission},
        {EBUSY, 32, inUse},
        // The system's English words stay in the log.
        {ENOSPC, ENOSPC, QStringLiteral("Erreur système (28): le disque est plein.")},
        {ENOSPC, 112, QStringLiteral("Erreur système (112): le disque est plein.")},
        {ENOMSG, ENOMSG, QStringLiteral("Erreur système (42): le système a refusé l'accès au fichier.")},
    };
    for (const auto& c : cases) {
        // The system's own words never reach the notice, whatever the codes. The portable code
        // chooses the row, and the system code is the number shown; code 0 gives the plain access
        // error.
        const FileSystemError error("Cannot write", "/x", SystemFailure{c.code, c.systemCode, "disk full"});
        EXPECT_EQ(fileSystemErrorNotice(error), c.notice) << c.code << " " << c.systemCode;
    }
}
