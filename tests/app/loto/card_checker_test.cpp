// The card checker: a card found by its number or by its scanned code and drawn against
// the board, codes refused when the card is not ours or the scanner's layout mangled them,
// the two answers and why they differ, the hall, and the camera's frames, from a card
// printed by the program, read back by ZBar.
#include "app/loto/card_checker.h"
#include "app/loto/loto_page_state.h"
#include "app/loto/qr_frame_decoder.h"
#include "app/shared/app_context.h"
#include "app/shared/startup.h"
#include "core/qr_payload.h"
#include "support/camera_frames.h"
#include "support/draw_fixtures.h"
#include "support/fake_services.h"
#include "support/pdf_tools.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace numora;
using namespace numora::testing;

namespace {

const std::vector<std::vector<int64_t>> kCheckerRows47 = {{4, 13, 23, 33, 44}, {5, 14, 24, 34, 45}, {6, 15, 25, 35, 46}};

QVariantList row(std::initializer_list<bool> cells) {
    QVariantList list;
    for (bool b : cells) list << b;
    return list;
}

class CardCheckerTest : public ::testing::Test {
protected:
    void SetUp() override {
        services = installTestServices();
        runStartup();
        // Card 12 sold to Dupont; card 5, unsold, with the same numbers; card 47 sold.
        putAll<LottoCard>(kCardsBox, {cardWithRows(12, "sold", kRows12, "Dupont"), cardWithRows(5, "printed", kRows12),
                                      cardWithRows(47, "Vendu", kCheckerRows47, "Martin")});
        putAll<Game>(kGamesBox, {programmeDraw(1, "Quine")});
    }
    void TearDown() override { AppContext::instance().store().closeAll(); }

    // The first row of cards 12 and 5 complete, 2 of the second drawn.
    void playFirstRow(LotoPageState& state) {
        for (int n : {1, 10, 20, 30, 40, 2}) state.addNumber(n);
    }

    TestServices services;
};

} // namespace

TEST_F(CardCheckerTest, TheNumberTypedNarrowsTheListAndShowsTheCardAgainstTheBoard) {
    LotoPageState state;
    playFirstRow(state);
    CardChecker& checker = *state.checker();
    checker.open();
    EXPECT_EQ(checker.matches(), (QVariantList{5, 12, 47}));
    checker.setQuery("1");
    EXPECT_EQ(checker.matches(), QVariantList{12});
    checker.setQuery("4");
    EXPECT_EQ(checker.matches(), QVariantList{47});
    checker.setQuery("{\"num");
    EXPECT_TRUE(checker.matches().isEmpty());

    checker.submit("12");
    ASSERT_TRUE(checker.hasCard());
    const QVariantMap card = checker.card();
    EXPECT_EQ(card["number"].toLongLong(), 12);
    EXPECT_EQ(card["buyer"].toString(), "Dupont");
    EXPECT_EQ(card["stateLabel"].toString(), "Vendu");
    const QVariantList marks = card["marks"].toList();
    ASSERT_EQ(marks.size(), 3);
    // 1 10 20 30 40 in columns 0 1 2 3 4 of the first row; 2 in column 0 of the second.
    EXPECT_EQ(marks[0].toList(), row({true, true, true, true, true, false, false, false, false}));
    EXPECT_EQ(marks[1].toList(), row({true, false, false, false, false, false, false, false, false}));
    EXPECT_EQ(card["completeRows"].toList(), row({true, false, false}));
    EXPECT_EQ(checker.answer(), "winning");
    EXPECT_TRUE(checker.ruleWinning());
    EXPECT_EQ(checker.difference(), "");
    EXPECT_EQ(checker.refusal(), "");

    checker.submit("47");
    EXPECT_EQ(checker.answer(), "losing");
    EXPECT_FALSE(checker.ruleWinning());
    EXPECT_EQ(checker.difference(), "");

    checker.submit("99");
    EXPECT_FALSE(checker.hasCard());
    EXPECT_EQ(checker.refusal(), "Aucun carton ne porte le numéro 99.");
}

TEST_F(CardCheckerTest, AScannedCodePicksItsCardAndAForgedOneIsRefused) {
    LotoPageState state;
    playFirstRow(state);
    CardChecker& checker = *state.checker();
    checker.open();
    const Grid grid = gridOfRows(kRows12);

    checker.submit(QString::fromStdString(qrPayload(12, grid)) + "\n");
    ASSERT_TRUE(checker.hasCard());
    EXPECT_EQ(checker.card()["number"].toLongLong(), 12);
    EXPECT_EQ(checker.query(), "12");
    EXPECT_EQ(checker.answer(), "winning");

    Grid altered = grid;
    altered[2][0] = 7;  // 3 written over as 7
    const struct {
        std::string payload;
        QString refusal;
    } refused[] = {
        {qrPayload(12, altered), "Carton refusé : ses numéros ne sont pas ceux du carton n°12 enregistré "
                                 "(carton falsifié, modifié ou d'une autre soirée)."},
        {R"({"number": "12", "count": 2})", "Carton refusé : ses numéros ne sont pas ceux du carton n°12 enregistré "
                                            "(carton falsifié, modifié ou d'une autre soirée)."},
        {qrPayload(800, grid), "Carton refusé : aucun carton n°800 n'est enregistré pour cette soirée."},
        {"&\xC3\xA9", CardChecker::kUnreadable},
        {"\xC2\xA8%number%M %12%; %numbers%M", CardChecker::kUnreadable},
    };
    for (const auto& c : refused) {
        checker.submit(QString::number(12));
        ASSERT_TRUE(checker.hasCard());
        checker.submit(QString::fromStdString(c.payload));
        EXPECT_FALSE(checker.hasCard()) << c.payload;
        EXPECT_TRUE(checker.card().isEmpty()) << "nothing is marked";
        EXPECT_EQ(checker.refusal(), c.refusal) << c.payload;
    }
    // The printed card's fallback form names the number alone: the card is shown.
    checker.submit(QString::fromStdString(qrPayloadFallback(47)));
    EXPECT_TRUE(checker.hasCard());
}

TEST_F(CardCheckerTest, WhenTheTwoAnswersDifferItSaysWhy) {
    LotoPageState state;
    playFirstRow(state);
    CardChecker& checker = *state.checker();
    checker.open();

    checker.submit("5");
    EXPECT_EQ(checker.answer(), "losing");
    EXPECT_TRUE(checker.ruleWinning());
    EXPECT_EQ(checker.difference(), "Ce carton n'est pas vendu : seuls les cartons vendus peuvent gagner.");

    // Card 5 sold now: its numbers won before the sale.
    LottoCard five = storedCard(5);
    five.state = "sold";
    putAll<LottoCard>(kCardsBox, {five});
    checker.submit("5");
    EXPECT_EQ(checker.answer(), "losing");
    EXPECT_EQ(checker.difference(), "Ce carton a été vendu après les numéros qui le font gagner : il sera reconnu au "
                                    "prochain numéro tiré.");
    // The next number finds it.
    state.addNumber(77);
    checker.submit("5");
    EXPECT_EQ(checker.answer(), "winning");
    EXPECT_EQ(checker.difference(), "");

    // The type changed to a harder one since the winners were found.
    state.setGameType("Double Quine");
    checker.submit("12");
    EXPECT_EQ(checker.answer(), "winning");
    EXPECT_FALSE(checker.ruleWinning());
    EXPECT_EQ(checker.ruleText(), "D'après ses numéros : 1 ligne complète, 2 demandée(s) pour « Double Quine » : non gagnant.");
    EXPECT_EQ(checker.difference(), "Le type du tirage a été changé : les gagnants ont été cherchés pour « Quine » ; "
                                    "ils le seront pour le nouveau type au prochain numéro tiré.");
}

// Card 5 sold at the door once draw 1 had its first number: it does not play this board,
// and the checker says so in the door's words, whatever its numbers.
TEST_F(CardCheckerTest, ACardSoldDuringTheBoardIsToldItPlaysFromTheNextOne) {
    LotoPageState state;
    playFirstRow(state);
    LottoCard five = storedCard(5);
    five.state = "sold";
    five.soldDuringDraw = storedGame(1).id;
    putAll<LottoCard>(kCardsBox, {five});
    state.addNumber(77);
    CardChecker& checker = *state.checker();
    checker.open();
    checker.submit("5");
    EXPECT_EQ(checker.answer(), "losing");
    EXPECT_TRUE(checker.ruleWinning());
    EXPECT_EQ(checker.difference(), "Le tirage 1 est en cours : ce carton jouera à partir du tirage 2");
    EXPECT_TRUE(state.winningCardNumbers() == std::vector<int64_t>{12});
}

TEST_F(CardCheckerTest, TheHallSeesTheCardUntilTheDialogCloses) {
    LotoPageState state;
    CardChecker& checker = *state.checker();
    checker.open();
    checker.setShownToHall(true);
    EXPECT_FALSE(checker.shownToHall()) << "no card, nothing to show";
    checker.submit("12");
    checker.setShownToHall(true);
    EXPECT_TRUE(checker.shownToHall());
    checker.close();
    EXPECT_FALSE(checker.shownToHall());
}

namespace {

// Frames handed in by the test, then, if asked, the camera unplugged.
class ScriptedFrames : public FrameSource {
public:
    explicit ScriptedFrames(std::vector<QImage> frames, bool thenLost) : m_frames(std::move(frames)), m_lost(thenLost) {}
    void start() override {
        for (const QImage& frame : m_frames) emit this->frame(frame);
        if (m_lost) emit lost(QStringLiteral("La caméra a été débranchée."));
    }

private:
    std::vector<QImage> m_frames;
    bool m_lost;
};

} // namespace

TEST_F(CardCheckerTest, TheCameraPicksTheCardOfTheFirstCodeRead) {
    REQUIRE_TOOL("pdftoppm");
    QTemporaryDir dir;
    const QImage page = printedCardPage(storedCard(47), dir.path());
    ASSERT_FALSE(page.isNull());
    LotoPageState state;
    CardChecker& checker = *state.checker();
    checker.open();
    checker.setFrameSourceFactory([&] {
        return std::make_unique<ScriptedFrames>(std::vector<QImage>{cameraFrame(page, {false, 0.5, 5, 1, 8, 3})},
                                                false);
    });
    checker.startCamera();
    EXPECT_TRUE(checker.scanning());
    ASSERT_TRUE(QTest::qWaitFor([&] { return checker.hasCard(); }, 10000));
    EXPECT_EQ(checker.card()["number"].toLongLong(), 47);
    EXPECT_FALSE(checker.scanning()) << "the camera stops at the first card";
}

TEST_F(CardCheckerTest, ACameraUnpluggedMidScanLeavesTheCheckerUsable) {
    LotoPageState state;
    CardChecker& checker = *state.checker();
    checker.open();
    QImage blank(kFrameWidth, kFrameHeight, QImage::Format_Grayscale8);
    blank.fill(Qt::gray);
    checker.setFrameSourceFactory([&] { return std::make_unique<ScriptedFrames>(std::vector<QImage>{blank}, true); });
    checker.startCamera();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !checker.scanning(); }, 5000));
    EXPECT_EQ(checker.cameraMessage(),
              "Caméra indisponible : La caméra a été débranchée. Le numéro ou le lecteur restent utilisables.");
    QTest::qWait(50);  // the frame being decoded ends without picking anything
    EXPECT_FALSE(checker.hasCard());
    checker.submit("12");
    EXPECT_TRUE(checker.hasCard());
    // And it can be started again.
    checker.startCamera();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !checker.scanning(); }, 5000));
}

// The decoder on what a webcam sees of a printed card: held close or whole, turned,
// blurred and noised.
TEST(QrFrameDecoder, ReadsTheCodeOfAPrintedCardThroughACamera) {
    REQUIRE_TOOL("pdftoppm");
    QTemporaryDir dir;
    LottoCard card = cardWithRows(1234, "sold", kRows12, "Dupont");
    const QImage page = printedCardPage(card, dir.path());
    ASSERT_FALSE(page.isNull());
    const std::string payload = qrPayload(1234, card.numbersList);
    // The code is 50 points wide on the card: a 720-line camera reads it held up close
    // (the card's header filling half the frame or more), not from the whole card.
    const CameraView views[] = {
        {false, 0.6, 0, 0, 0, 1},    {false, 0.5, 4, 1, 10, 2}, {false, 0.8, -8, 2, 12, 3},
        {false, 0.45, 3, 1, 8, 4},   {false, 0.7, 10, 1, 10, 5}, {false, 0.55, -5, 2, 10, 6},
    };
    QrFrameDecoder decoder;
    for (const CameraView& view : views) {
        const QImage frame = cameraFrame(page, view);
        EXPECT_EQ(decoder.decode(frame), QStringList{QString::fromStdString(payload)})
            << "scale " << view.scale << " degrees " << view.degrees;
    }
    QImage blank(kFrameWidth, kFrameHeight, QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_TRUE(decoder.decode(blank).isEmpty());
    EXPECT_TRUE(decoder.decode(QImage()).isEmpty());
}
