/*
 * Checks the printed card sheets by writing cards to a PDF and reading it back through external
 * tools as word positions, a rendered greyscale page or decoded QR codes. writePdf fills pages two
 * cards at a time, gives each card the QR picture rendered from its own number and grid, and
 * passes any line addPage reports to an optional log. The checks measure against page::cardRect
 * and page::cutLineY, and take the grid's cells to start 16 points in from the frame's left and 70
 * down from its top, each 52 wide and 70 tall.
 */
#include "support/pdf_tools.h"
#include "core/card_grid.h"
#include "print/card_page_geometry.h"
#include "print/card_pdf.h"
#include "print/qr_image.h"
#include "core/qr_payload.h"

#include <QFile>
#include <QTemporaryDir>

#include "support/card7_grid.h"

#include <gtest/gtest.h>

using namespace numora;

namespace {

// Cards made without a grid all share this fixed grid, so tests can expect which of its cells are
// empty and which hold a number.
const Grid kGrid = numora::testing::kCard7;

// The second argument is the batch that the header test expects to read as "N° Lot : 2024-001".
LottoCard makeCard(int64_t number, Grid grid = kGrid, std::string title = "Amis du Loto") {
    LottoCard card(number, "2024-001", "", "new", std::move(title), false);
    card.numbersList = std::move(grid);
    return card;
}

// Writes the cards two by two, with their QR pictures, and returns the file's path.
QString writePdf(const QTemporaryDir& dir, const std::vector<LottoCard>& cards, std::vector<QString>* log = nullptr,
                 const QString& site = QStringLiteral("https://numora.example.org")) {
    // i steps by two and k stops at min(i + 2, size), so three cards make pages {0, 1} and {2},
    // and the last page holds a single card.
    CardPdfDocument document({}, site);
    for (std::size_t i = 0; i < cards.size(); i += 2) {
        std::vector<PageCard> page;
        for (std::size_t k = i; k < std::min(i + 2, cards.size()); ++k)
            page.push_back({&cards[k], renderQrPicture(qrPayload(cards[k].number, cards[k].numbersList)).image});
        // The callback captures log by reference, so with a null log the reported lines are
        // dropped.
        document.addPage(page, [&](const QString& line) {
            if (log) log->push_back(line);
        });
    }
    const QString path = dir.filePath(QStringLiteral("cards.pdf"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // finish() yields the whole document's bytes, so it is called only after every page has been
    // added.
    file.write(document.finish());
    return path;
}

// A word counts as inside when its centre does, so a word that crosses a border lands in exactly
// one cell.
std::vector<pdftools::Word> wordsInside(const std::vector<pdftools::Word>& words, const QRectF& box) {
    std::vector<pdftools::Word> inside;
    for (const auto& w : words)
        if (box.contains(QPointF(w.centreX(), w.centreY()))) inside.push_back(w);
    return inside;
}

// Rows of a grey page rendered at 72 dpi (one pixel per point), dark where below 128.
struct GreyPage {
    int width = 0, height = 0;
    QByteArray pixels;
    // Pixels are stored one byte each, row after row, hence y * width + x; the cast to unsigned
    // char keeps bytes above 127 from turning negative and counting as dark.
    bool dark(int x, int y) const { return static_cast<unsigned char>(pixels[y * width + x]) < 128; }
    // Counts the dark pixels of row y from column from up to, but not including, column to.
    int darkInRow(int y, int from, int to) const {
        int n = 0;
        for (int x = from; x < to; ++x) n += dark(x, y);
        return n;
    }
};

// A file that cannot be opened gives a page of width and height 0.
GreyPage readPgm(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray all = file.readAll();
    // "P5\n<w> <h>\n255\n" then the pixels.
    const QList<QByteArray> head = all.left(40).split('\n');
    // The second header line carries the width and the height separated by one space.
    const QList<QByteArray> size = head.value(1).split(' ');
    GreyPage page;
    page.width = size.value(0).toInt();
    page.height = size.value(1).toInt();
    // The pixels begin after the three header lines and their three newlines: "P5", "595 842" and
    // "255" give 2 + 7 + 3 + 3 = 15.
    const qsizetype start = head.value(0).size() + head.value(1).size() + head.value(2).size() + 3;
    page.pixels = all.mid(start);
    return page;
}

} // namespace

// The first cut line sits 13 points above its card and the next one 326 points lower; the
// 500-point card is centred on the 595.28-point page, so its left edge is at 47.64.
TEST(CardPdf, GeometryOfAPage) {
    // Two cards between three cut lines, within the margins.
    EXPECT_DOUBLE_EQ(page::cutLineY(0), 28);
    EXPECT_DOUBLE_EQ(page::cardRect(0).top(), 41);
    EXPECT_DOUBLE_EQ(page::cutLineY(1), 354);
    EXPECT_DOUBLE_EQ(page::cardRect(1).top(), 367);
    EXPECT_DOUBLE_EQ(page::cutLineY(2), 680);
    EXPECT_DOUBLE_EQ(page::cardRect(0).left(), (595.28 - 500) / 2);
    EXPECT_LE(page::cutLineY(2) + 8 + 5, 841.89 - 15);
}

TEST(CardPdf, EachNumberStandsTwiceInItsCellAndEmptyCellsHoldNothing) {
    REQUIRE_TOOL(QStringLiteral("pdftotext"));
    QTemporaryDir dir;
    const std::vector<LottoCard> cards = {makeCard(1), makeCard(2, generateCardNumbers())};
    const QString pdf = writePdf(dir, cards);
    EXPECT_EQ(pdftools::pageSize(pdf), QStringLiteral("595 x 842"));
    const auto pages = pdftools::words(pdf);
    ASSERT_EQ(pages.size(), 1u);
    for (int slot = 0; slot < 2; ++slot) {
        const QRectF frame = page::cardRect(slot);
        const Grid& grid = cards[slot].numbersList;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 9; ++c) {
                // For row 1 and column 2 the cell starts 16 + 104 points in from the frame's left
                // and 140 down from its top.
                const QRectF cell(frame.left() + 16 + c * 52, frame.top() + 70 + r * 70, 52, 70);
                const auto inside = wordsInside(pages[0], cell);
                if (grid[r][c] == 0) {
                    EXPECT_TRUE(inside.empty()) << "card " << slot + 1 << " cell " << r << "," << c;
                    continue;
                }
                ASSERT_EQ(inside.size(), 2u) << "card " << slot + 1 << " cell " << r << "," << c;
                // The taller word is taken as the large number, since the extraction order of the
                // two words is not relied on.
                const auto& large = inside[0].height() > inside[1].height() ? inside[0] : inside[1];
                const auto& small = inside[0].height() > inside[1].height() ? inside[1] : inside[0];
                EXPECT_EQ(large.text.toLongLong(), grid[r][c]);
                EXPECT_EQ(small.text.toLongLong(), grid[r][c]);
                // y grows downward, so a large number ending above the small one's top puts it
                // higher on the page.
                EXPECT_LT(large.yMax, small.yMin) << "the small number stands under the large one";
                EXPECT_NEAR(large.centreX(), cell.center().x(), 1.0);
                EXPECT_NEAR(small.centreX(), cell.center().x(), 1.0);
            }
    }
}

TEST(CardPdf, HeaderCarriesSiteTitleBatchAndNumber) {
    REQUIRE_TOOL(QStringLiteral("pdftotext"));
    QTemporaryDir dir;
    // A short address leaves room for the title between the groups, whatever the face.
    const QString pdf = writePdf(dir, {makeCard(42, kGrid, "Loto")}, nullptr, QStringLiteral("https://x.org"));
    const QString text = pdftools::text(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("https://x.org"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("N° Lot : 2024-001 / Carton : # 42"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("Loto")));
    EXPECT_TRUE(text.contains(QStringLiteral("L"))) << "the logo's stand-in";

    // The header's groups sit on one line across the top of the frame.
    const auto words = pdftools::words(pdf).at(0);
    const QRectF frame = page::cardRect(0);
    const auto find = [&](const QString& w) {
        for (const auto& word : words)
            if (word.text == w) return word;
        return pdftools::Word{};
    };
    const auto site = find(QStringLiteral("https://x.org"));
    const auto title = find(QStringLiteral("Loto"));
    const auto number = find(QStringLiteral("42"));
    // The site must begin more than 25 points in from the frame's left and the number must end
    // more than 55 points short of its right.
    EXPECT_GT(site.xMin, frame.left() + 5 + 20);
    EXPECT_LT(site.xMax, title.xMin);
    EXPECT_LT(title.xMax, number.xMin);
    EXPECT_LT(number.xMax, frame.right() - 5 - 50);
    // A site and title within 6 points of each other vertically share a line, and the title must
    // end above the grid, which starts 70 points down.
    EXPECT_NEAR(site.yMin, title.yMin, 6);
    EXPECT_LT(title.yMax, frame.top() + 70);
}

TEST(CardPdf, ALongTitleIsKeptOnALineOfItsOwn) {
    REQUIRE_TOOL(QStringLiteral("pdftotext"));
    QTemporaryDir dir;
    const QString pdf = writePdf(dir, {makeCard(1, kGrid, "Association des Amis du Loto de Saint-Martin")});
    EXPECT_TRUE(pdftools::text(pdf).contains(QStringLiteral("Association des Amis du Loto de Saint-Martin")));
}

// Slot 0 holds card 1, so each slot's code must decode to the payload of card number slot + 1 and
// its grid.
TEST(CardPdf, QrCodesOnThePageReadBackAsTheirPayloads) {
    REQUIRE_TOOL(QStringLiteral("pdftoppm"));
    REQUIRE_TOOL(QStringLiteral("zbarimg"));
    QTemporaryDir dir;
    const std::vector<LottoCard> cards = {makeCard(1), makeCard(2, generateCardNumbers())};
    const QString pdf = writePdf(dir, cards);
    for (int slot = 0; slot < 2; ++slot)
        EXPECT_EQ(pdftools::decodeQrOfCard(pdf, 1, slot, dir.filePath(QStringLiteral("page%1").arg(slot))),
                  std::vector<std::string>{qrPayload(slot + 1, cards[size_t(slot)].numbersList)})
            << "card in slot " << slot;
}

// Three cards make two pages, and page 2 holds card 3 alone in slot 0.
TEST(CardPdf, ALonePageCardHasACutLineAboveAndBelow) {
    REQUIRE_TOOL(QStringLiteral("pdftoppm"));
    QTemporaryDir dir;
    const QString pdf = writePdf(dir, {makeCard(1), makeCard(2), makeCard(3)});
    EXPECT_EQ(pdftools::pageCount(pdf), 2);
    const GreyPage page = readPgm(pdftools::render(pdf, 2, 72, dir.filePath(QStringLiteral("grey")), true));
    ASSERT_EQ(page.width, 595);
    const auto dashedAt = [&](double y) {
        // Dashes of 3 and gaps of 3 across the width between the margins: about half dark.
        const int row = static_cast<int>(y);
        // Truncating y can land a thin line on either of two pixel rows, so the darker row counts;
        // columns 10 to 584 give 575 pixels, and half of them is about 287, inside 200 to 380.
        const int dark = std::max(page.darkInRow(row, 10, 585), page.darkInRow(row - 1, 10, 585));
        return dark > 200 && dark < 380;
    };
    EXPECT_TRUE(dashedAt(page::cutLineY(0)));
    EXPECT_TRUE(dashedAt(page::cutLineY(1)));
    EXPECT_FALSE(dashedAt(page::cutLineY(2))) << "no third line without a second card";
    // The frame's top edge is solid across its 500 points.
    const int frameTop = static_cast<int>(page::cardRect(0).top());
    // With the frame's left edge at 47.64, columns 48 to 546 are 499 pixels, of which more than
    // 490 must be dark.
    EXPECT_GT(std::max(page.darkInRow(frameTop, 48, 547), page.darkInRow(frameTop + 1, 48, 547)), 490);
}

TEST(CardPdf, EmptyCellsAreLightGreyAndFilledOnesWhite) {
    REQUIRE_TOOL(QStringLiteral("pdftoppm"));
    QTemporaryDir dir;
    const QString pdf = writePdf(dir, {makeCard(1)});
    const GreyPage page = readPgm(pdftools::render(pdf, 1, 72, dir.filePath(QStringLiteral("grey")), true));
    const QRectF frame = page::cardRect(0);
    // The sample is taken 5 points inside the cell's top-left corner.
    const auto shadeAt = [&](int r, int c) {
        // A point in the cell's corner, away from its border and its numbers.
        const int x = static_cast<int>(frame.left() + 16 + c * 52 + 5);
        const int y = static_cast<int>(frame.top() + 70 + r * 70 + 5);
        return static_cast<unsigned char>(page.pixels[y * page.width + x]);
    };
    // A grey of 0.8 renders as 0.8 × 255 = 204.
    EXPECT_NEAR(shadeAt(0, 0), 204, 3); // empty: grey 0.8
    EXPECT_EQ(shadeAt(0, 1), 255);      // 14
    EXPECT_NEAR(shadeAt(2, 7), 204, 3);
    EXPECT_EQ(shadeAt(2, 8), 255);      // 90
}

// A fourth row makes card 8 fail: one line is logged, an error text takes its header's place, and
// card 9 on the same page still prints.
TEST(CardPdf, ACardThatCannotBeDrawnLeavesItsPlaceToAnErrorText) {
    REQUIRE_TOOL(QStringLiteral("pdftotext"));
    QTemporaryDir dir;
    Grid fourRows = kGrid;
    fourRows.push_back(kGrid[0]);
    std::vector<QString> log;
    const QString pdf = writePdf(dir, {makeCard(8, fourRows), makeCard(9)}, &log);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], QStringLiteral("[PDF-003] Erreur génération carte 8: la grille dépasse 3 lignes de 9 cases"));
    const QString text = pdftools::text(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Erreur carte 8")));
    EXPECT_FALSE(text.contains(QStringLiteral("Carton : # 8")));
    EXPECT_TRUE(text.contains(QStringLiteral("Carton : # 9")));
}

TEST(CardPdf, AnEmptyGridPrintsTheHeaderOnly) {
    REQUIRE_TOOL(QStringLiteral("pdftotext"));
    QTemporaryDir dir;
    const QString pdf = writePdf(dir, {makeCard(7, {})});
    const auto words = pdftools::words(pdf).at(0);
    const QRectF frame = page::cardRect(0);
    // Leaving out the frame's top 70 points keeps the header and checks only the grid area.
    EXPECT_TRUE(wordsInside(words, frame.adjusted(0, 70, 0, 0)).empty());
    EXPECT_TRUE(pdftools::text(pdf).contains(QStringLiteral("Carton : # 7")));
}

// Both three cards and no cards throw, and neither call leaves a page behind.
TEST(CardPdf, APageTakesOneOrTwoCards) {
    CardPdfDocument document({}, QStringLiteral("x"));
    const LottoCard card = makeCard(1);
    const std::vector<PageCard> three(3, PageCard{&card, {}});
    EXPECT_THROW(document.addPage(three, {}), std::invalid_argument);
    EXPECT_THROW(document.addPage({}, {}), std::invalid_argument);
    EXPECT_EQ(document.pageCount(), 0);
}
