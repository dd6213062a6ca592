// The players' page judges cards with a script of its own (card-rules.js, the first part of
// the script the program serves); here it is run beside the program's own rules on the
// same grids, texts and boards: a card the program would store is one the page follows and the reverse, a QR
// code's text is read alike, and the page's win is the winner search's.
#include "core/card_grid.h"
#include "core/card_payload.h"
#include "core/qr_payload.h"
#include "core/winning_rule.h"

#include <QFile>
#include <QJSEngine>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

using namespace numora;

namespace {

// Runs the page's script in its own QJSEngine. It counts as loaded only when the script at
// NUMORA_CARD_RULES_SCRIPT evaluates without error and leaves a global NumoraCards object. Every
// query is built as expression text that calls a member of that object, and the result comes back
// as a QJSValue.
class CardRulesScript {
public:
    CardRulesScript() {
        QFile file(QStringLiteral(NUMORA_CARD_RULES_SCRIPT));
        // If the file cannot be opened, m_loaded stays false. Each test then stops at its
        // ASSERT_TRUE(page.loaded()) instead of calling into an object that does not exist.
        if (!file.open(QIODevice::ReadOnly)) return;
        const QJSValue done = m_engine.evaluate(QString::fromUtf8(file.readAll()), file.fileName());
        m_loaded = !done.isError() && m_engine.globalObject().property("NumoraCards").isObject();
    }
    bool loaded() const { return m_loaded; }
    QJSValue call(const QString& expression) { return m_engine.evaluate("NumoraCards." + expression); }

    // The page's reason for refusing the grid, "" when it follows it.
    QString gridProblem(const Grid& grid) { return call("gridProblem(" + json(grid) + ")").toString(); }
    // Whether the page follows the card the text names, from the text alone.
    bool followsFromText(const std::string& text) {
        // The text is placed in a one-element JSON array and taken back as [0] inside the
        // expression. Quotes, blanks and newlines thus reach the script as an exact string
        // literal.
        const QString quoted = QString::fromUtf8(QJsonDocument(QJsonArray{QString::fromStdString(text)}).toJson(QJsonDocument::Compact));
        const QJSValue card = call("readPayload(" + quoted + "[0])");
        // The card counts as followed only when readPayload gives an object with an array grid
        // that gridProblem accepts. A payload whose grid is null, as for the number alone, is not
        // followed.
        return card.isObject() && card.property("grid").isArray() &&
               call("gridProblem(" + stringify(card.property("grid")) + ")").toString().isEmpty();
    }
    QJSValue standing(const Grid& grid, const std::vector<int64_t>& numbers, int rows) {
        QJsonArray drawn;
        for (int64_t n : numbers) drawn.append(qint64(n));
        // The script receives the grid, the drawn numbers as a JSON array, and the count of full
        // rows the type needs.
        return call("standing(" + json(grid) + ", " + QString::fromUtf8(QJsonDocument(drawn).toJson()) + ", " +
                    QString::number(rows) + ")");
    }

    // Writes the grid as compact JSON rows of nine cells, with 0 where a cell holds no number, in
    // the same form the script receives it.
    static QString json(const Grid& grid) {
        QJsonArray rows;
        for (const auto& row : grid) {
            QJsonArray cells;
            for (int64_t n : row) cells.append(qint64(n));
            rows.append(cells);
        }
        return QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact));
    }
    // The engine's own JSON.stringify is used, so a grid the script produced goes back to it
    // exactly as the script holds it.
    QString stringify(const QJSValue& value) {
        return m_engine.globalObject().property("JSON").property("stringify").call({value}).toString();
    }

private:
    QJSEngine m_engine;
    bool m_loaded = false;
};

// Three rows, each with five numbers and four zeros, fifteen numbers in all.
Grid validGrid() {
    return {{0, 14, 0, 33, 0, 52, 0, 71, 85}, {5, 0, 27, 0, 46, 0, 63, 0, 88}, {0, 19, 0, 38, 0, 57, 68, 0, 90}};
}

} // namespace

TEST(CardRulesScript, ThePageRefusesExactlyTheGridsTheProgramRefuses) {
    CardRulesScript page;
    ASSERT_TRUE(page.loaded());
    struct Case {
        const char* what;
        Grid grid;
    };
    const auto with = [](int row, int column, int64_t value) {
        Grid grid = validGrid();
        grid[size_t(row)][size_t(column)] = value;
        return grid;
    };
    // One number is added on the first row and one removed from the last, so the total stays
    // fifteen (6 + 5 + 4). Only the per-row rule can therefore refuse this grid.
    Grid sixFiveFour = validGrid();
    sixFiveFour[0][0] = 7;   // a sixth number on the first row
    sixFiveFour[2][1] = 0;   // four on the last
    // Rows of nine, six and no numbers, again fifteen in all, so only the empty third row can
    // refuse it.
    Grid emptyRow = {{1, 10, 20, 30, 40, 50, 60, 70, 80}, {2, 11, 21, 31, 41, 51, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0}};
    Grid twoRows = validGrid();
    twoRows.pop_back();
    Grid shortRow = validGrid();
    shortRow[1].pop_back();
    const Case cases[] = {
        {"a printed card", validGrid()},
        {"a number outside its column", with(0, 1, 5)},
        {"90 in the 80s' column", with(0, 8, 90)},
        {"80 in the 80s' column", with(0, 8, 80)},
        {"90 in the 70s' column", with(0, 7, 90)},
        {"10 in the first column", with(1, 0, 10)},
        {"9 in the first column", with(1, 0, 9)},
        {"a number below 1", with(1, 0, -5)},
        {"a number above 90", with(2, 8, 91)},
        {"a number twice", with(0, 0, 5)},
        {"a sixteenth number", with(0, 0, 7)},
        {"a fourteenth number", with(0, 1, 0)},
        {"rows of six, five and four", sixFiveFour},
        {"a row without a number", emptyRow},
        {"two rows", twoRows},
        {"a row of eight cells", shortRow},
    };
    // Each case checks only that the page and the program agree on accepting or refusing. The
    // exact wording is checked for just the two messages below, where the page numbers rows from
    // 1.
    for (const Case& c : cases)
        EXPECT_EQ(page.gridProblem(c.grid).isEmpty(), cardGridProblem(c.grid).empty())
            << c.what << ": page \"" << page.gridProblem(c.grid).toStdString() << "\", program \""
            << cardGridProblem(c.grid) << "\"";
    EXPECT_EQ(page.gridProblem(with(0, 1, 5)), "le numéro 5 n'est pas dans sa colonne");
    EXPECT_EQ(page.gridProblem(emptyRow), "la ligne 3 ne contient aucun numéro");

    // Cards as the program makes them, each with one cell changed at random.
    std::mt19937 random(45);
    // The cell changes and the card draws are both seeded with 45, so every run checks the same
    // 400 cards.
    const DrawFn draw = makeSeededDraw(45);
    int refused = 0;
    for (int i = 0; i < 400; ++i) {
        Grid grid = generateCardNumbers(draw);
        ASSERT_EQ(page.gridProblem(grid), QString()) << CardRulesScript::json(grid).toStdString();
        // random() % 97 − 3 gives −3 to 93. The changed cell can thus become negative, blank (0),
        // above 90, a duplicate or a number in the wrong column.
        grid[random() % 3][random() % 9] = int64_t(random() % 97) - 3;
        const bool programRefuses = !cardGridProblem(grid).empty();
        refused += programRefuses;
        EXPECT_EQ(page.gridProblem(grid).isEmpty(), !programRefuses) << CardRulesScript::json(grid).toStdString();
    }
    // Over 100 of the 400 changed cards must be refused, so the agreement is also tested on
    // refusals and not only on acceptance.
    EXPECT_GT(refused, 100) << "the changes test refusals too";
}

TEST(CardRulesScript, AQrCodesTextIsReadAsTheProgramReadsIt) {
    CardRulesScript page;
    ASSERT_TRUE(page.loaded());
    const Grid grid = validGrid();
    Grid outside = grid;
    outside[0][1] = 5;
    const std::string full = qrPayloadFull(7, grid);
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"a printed card's code", full},
        {"with blanks around it", "  " + full + "\n"},
        {"zeros before the number", R"({"number": "007", "numbers": )" + full.substr(full.find('[')) },
        {"a grid that is no card", qrPayloadFull(7, outside)},
        {"the short form", qrPayloadShort(7, grid)},
        {"the number alone", qrPayloadFallback(7)},
        {"the board's address", "http://192.168.1.20:8090/"},
        {"a number as a number", R"({"number": 7, "numbers": [[1]]})"},
        {"a member more", R"({"number": "7", "numbers": [], "x": 1})"},
        {"a cell that is no whole number", R"({"number": "7", "numbers": [[1.5, 0, 0, 0, 0, 0, 0, 0, 0]]})"},
        {"a cell in words", R"({"number": "7", "numbers": [["1", 0, 0, 0, 0, 0, 0, 0, 0]]})"},
        {"an array", R"([{"number": "7"}])"},
        {"not JSON", R"({"number": "7", )"},
        {"a word", "Bonjour"},
    };
    for (const Case& c : cases) {
        const std::optional<CardPayload> program = readCardPayload(c.text);
        // The program follows a text only when it parses, carries a grid, and that grid passes
        // cardGridProblem.
        const bool programFollows = program && program->grid && cardGridProblem(*program->grid).empty();
        EXPECT_EQ(page.followsFromText(c.text), programFollows) << c.what;
    }
    // readPayload gives the card number back as a string.
    const QJSValue read = page.call("readPayload(" + QString::fromUtf8(QJsonDocument(QJsonArray{QString::fromStdString(full)}).toJson()) + "[0])");
    EXPECT_EQ(read.property("number").toString(), "7");
    // The number alone: the page asks the program for the grid, as for a typed number.
    const QJSValue alone = page.call(R"(readPayload('{"number": "0012"}'))");
    EXPECT_EQ(alone.property("number").toString(), "12");
    EXPECT_TRUE(alone.property("grid").isNull());
}

TEST(CardRulesScript, ThePagesWinAndLastNumbersAreTheWinnerSearchs) {
    CardRulesScript page;
    ASSERT_TRUE(page.loaded());
    std::mt19937 random(7);
    const DrawFn draw = makeSeededDraw(7);
    int wins = 0, lastOnes = 0;
    for (int i = 0; i < 300; ++i) {
        const Grid grid = generateCardNumbers(draw);
        std::vector<int64_t> all(90);
        std::iota(all.begin(), all.end(), 1);
        std::shuffle(all.begin(), all.end(), random);
        // Each board is a seeded shuffle of 1 to 90 cut to 20 + i % 50 numbers, so boards range
        // from 20 to 69 draws.
        const std::vector<int64_t> board(all.begin(), all.begin() + 20 + i % 50);
        const DrawnSet drawn(board);
        for (const WinningRule rule : {WinningRule::OneRow, WinningRule::TwoRows, WinningRule::FullCard}) {
            // rowsToWin gives the count of full rows each winning rule needs, and the page is
            // judged on that count.
            const QJSValue standing = page.standing(grid, board, *rowsToWin(rule));
            const bool win = cardWins(grid, drawn, rule);
            ASSERT_EQ(standing.property("wins").toBool(), win) << i;
            ASSERT_EQ(standing.property("complete").toInt(), countCompleteRows(grid, drawn)) << i;
            wins += win;
            // Each last number the page names makes the card win; no other of its numbers does.
            const QJSValue last = standing.property("lastOnes");
            std::vector<int64_t> named;
            for (int k = 0; k < last.property("length").toInt(); ++k) named.push_back(last.property(quint32(k)).toInt());
            lastOnes += !named.empty();
            // The page names last numbers exactly when the card lacks one number to win.
            EXPECT_EQ(standing.property("missing").toInt() == 1, !named.empty()) << i;
            // For every undrawn number on the card, adding it to the board makes the card win only
            // when the card has not already won and the page named that number.
            for (const auto& row : grid)
                for (int64_t n : row) {
                    if (n == 0 || drawn.contains(n)) continue;
                    DrawnSet more = drawn;
                    more.insert(n);
                    const bool named1 = std::find(named.begin(), named.end(), n) != named.end();
                    EXPECT_EQ(!win && cardWins(grid, more, rule), named1)
                        << "card " << i << ", number " << n;
                }
        }
        // A type that makes no winner: no nearness, no win.
        const QJSValue none = page.standing(grid, board, 0);
        EXPECT_TRUE(none.property("missing").isNull());
        EXPECT_FALSE(none.property("wins").toBool());
    }
    // The thresholds make sure the 900 checks included both wins and near-wins, not just losing
    // cards.
    EXPECT_GT(wins, 50);
    EXPECT_GT(lastOnes, 20);
}
