// One whole evening through the real window, in the order a hall lives it: the price list
// in the settings, sixty cards made and printed, the float, sales at the door by keys (cash
// with change, a cheque, a series of six), a sale taken back while the program is killed
// between the cards' write and the cash box's, a count at the break, the programme made in
// the draws editor, then the draw screen: a type edited in "Édition de la partie", a card
// sold at the door while the board is under way, an undo, a tie and its "Départager", the
// program killed mid-draw and started again, the draws that follow; back to the dashboard
// through every other screen, the cash counted, "Rapport de la soirée".
//
// At each step the boxes, the dashboard and the report are held to a small model of the
// evening written here: its money in cents and its winners worked out by this file from the
// cards' grids, never by the program's own code. The cards' numbers and the lot among tied
// cards come from one fixed seed.
#include "support/draw_fixtures.h"
#include "support/draw_screen_actions.h"

#include "app/cards/card_generator_page_state.h"
#include "app/home/home_page_state.h"
#include "app/shared/app_context.h"
#include "app/shared/startup.h"
#include "core/box_store.h"
#include "core/qr_payload.h"
#include "core/store_words.h"

#include <QDir>
#include <QFile>
#include <QQmlProperty>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

using namespace numora;
using namespace numora::testing;

namespace evening_rehearsal {

constexpr unsigned kSeed = 20261217;

using Row = std::vector<int64_t>;
using Cents = int64_t;

// ---- The model of the evening ----

struct ModelCard {
    int64_t number = 0;
    std::vector<Row> rows;  // the numbers of each row, as printed
    bool sold = false;
    Cents price = 0;
    std::string method;          // "cash", "cheque", "card"
    int64_t playsFromDraw = 1;   // sold during draw d's board: plays from the next one that starts empty
};

struct ModelDraw {
    int64_t number = 0;
    std::string type;            // as the hall plays it
    bool keepsNumbers = false;
    std::vector<int64_t> winners;  // card numbers, in the order found
};

struct Money {
    Cents openingFloat = 0;
    std::map<std::string, Cents> sales, refunds;  // by method
    std::optional<Cents> counted, expectedAtCount;
    Cents expectedCash() const { return openingFloat + sales.at("cash") - refunds.at("cash"); }
};

class Model {
public:
    std::map<int64_t, ModelCard> cards;
    std::vector<ModelDraw> draws;
    Money money{0, {{"cash", 0}, {"cheque", 0}, {"card", 0}}, {{"cash", 0}, {"cheque", 0}, {"card", 0}}, {}, {}};
    std::vector<int64_t> board;
    size_t current = 0;  // index of the draw played
    int64_t boardStartedAt = 1;  // the draw whose board is on screen (the one it started empty in)

    // A sale shared in cents as the hall's price list says it: the total over the cards,
    // the first ones taking the odd cents.
    void sell(const std::vector<int64_t>& numbers, Cents total, const std::string& method, int64_t playsFrom = 0) {
        const Cents share = total / Cents(numbers.size());
        Cents odd = total - share * Cents(numbers.size());
        for (int64_t number : numbers) {
            ModelCard& card = cards.at(number);
            card.sold = true;
            card.price = share + (odd > 0 ? 1 : 0);
            odd -= odd > 0 ? 1 : 0;
            card.method = method;
            card.playsFromDraw = playsFrom ? playsFrom : 1;
        }
        money.sales[method] += total;
    }
    void cancel(int64_t number) {
        ModelCard& card = cards.at(number);
        card.sold = false;
        money.refunds[card.method] += card.price;
    }
    void count(Cents counted) {
        money.counted = counted;
        money.expectedAtCount = money.expectedCash();
    }
    Cents receipts() const {
        Cents sum = 0;
        for (const auto& [number, card] : cards)
            if (card.sold) sum += card.price;
        return sum;
    }

    static int completeRows(const ModelCard& card, const std::vector<int64_t>& board) {
        return int(std::count_if(card.rows.begin(), card.rows.end(), [&](const Row& row) {
            return std::all_of(row.begin(), row.end(), [&](int64_t n) { return std::find(board.begin(), board.end(), n) != board.end(); });
        }));
    }
    static bool wins(const ModelCard& card, const std::vector<int64_t>& board, const std::string& type) {
        const int rows = completeRows(card, board);
        return (type == "Quine" && rows >= 1) || (type == "Double Quine" && rows >= 2) || (type == "Carton plein" && rows == 3);
    }
    // The card plays the board on screen: it was sold before that board began.
    bool plays(const ModelCard& card) const { return card.sold && card.playsFromDraw <= boardStartedAt; }

    // The cards that win the draw played now and had not won it yet, by card number.
    std::vector<int64_t> newWinners() const {
        std::vector<int64_t> found;
        const ModelDraw& draw = draws[current];
        for (const auto& [number, card] : cards)
            if (plays(card) && wins(card, board, draw.type) &&
                std::find(draw.winners.begin(), draw.winners.end(), number) == draw.winners.end())
                found.push_back(number);
        return found;
    }
    std::vector<int64_t> call(int64_t n) {
        board.push_back(n);
        std::vector<int64_t> found = newWinners();
        for (int64_t number : found) draws[current].winners.push_back(number);
        return found;
    }
    void undo() { board.pop_back(); }
    void nextDraw() {
        ++current;
        if (!draws[current].keepsNumbers) {
            board.clear();
            boardStartedAt = draws[current].number;
        }
    }
};

// ---- What the window shows ----

QString figure(WindowHarness& ui, const char* title) { return textOf(ui, QStringLiteral("cashFigure:") + title); }

QString tileValue(WindowHarness& ui, const char* tile) {
    QQuickItem* item = ui.find(tile);
    QQuickItem* value = item ? item->findChild<QQuickItem*>(QStringLiteral("tileValue")) : nullptr;
    return value ? QQmlProperty::read(value, "text").toString() : QStringLiteral("<absent>");
}

QString euros(Cents cents) {
    return QStringLiteral("%1%2.%3").arg(cents < 0 ? "-" : "").arg(std::abs(cents) / 100).arg(std::abs(cents) % 100, 2, 10, QLatin1Char('0'));
}

QStringList winnerLines(WindowHarness& ui) {
    QStringList lines;
    for (int i = 0; QQuickItem* line = ui.find("winnerLine:" + QString::number(i)); ++i)
        lines << QQmlProperty::read(line, "text").toString();
    lines.sort();
    return lines;
}

QStringList expectedLines(const std::vector<int64_t>& numbers) {
    QStringList lines;
    for (int64_t number : numbers) lines << QStringLiteral("Carton: #%1 - propriétaire: Guichet").arg(number);
    lines.sort();
    return lines;
}

void openFromRail(WindowHarness& ui, const char* rail, const char* page) {
    ui.click(ui.find(rail));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find(page) != nullptr; })) << page;
    ui.settle(300);
}

// Back to the dashboard; a draw under way asks first, and Enter answers "Quitter".
void backHome(WindowHarness& ui) {
    ui.click(ui.find("backButton"));
    ui.settle(300);
    if (ui.find("exitDialog")) {
        QTest::keyClick(ui.window(), Qt::Key_Return);
    }
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("HomePage") && !ui.find("backButton"); }));
    ui.settle(500);
}

// The draw screen opened from the dashboard: what is typed while "Partie en cours" shows
// is not drawn, and Enter starts the draw.
void openDrawScreen(WindowHarness& ui, const Model& model) {
    ui.click(ui.find("railLoto"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("gameProgressDialog") != nullptr; }));
    ui.settle(400);
    for (const char key : {'4', '2', '8', '9'}) QTest::keyClick(ui.window(), key);
    ui.settle(100);
    QTest::keyClick(ui.window(), Qt::Key_Return);
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("gameProgressDialog") == nullptr; }));
    ui.settle(300);
    ASSERT_NE(drawState(ui), nullptr);
    EXPECT_EQ(drawState(ui)->drawnNumbers(), model.board) << "nothing typed behind the dialog was drawn";
}

// One number typed, and the winners it makes as the model says, announced.
void call(WindowHarness& ui, Model& model, int64_t n) {
    const std::vector<int64_t> expected = model.call(n);
    enter(ui, QString::number(n));
    if (expected.empty()) {
        EXPECT_EQ(ui.find("winnerDialog"), nullptr) << "no winner at " << n;
        return;
    }
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("winnerDialog") != nullptr; })) << "winners at " << n;
    EXPECT_EQ(winnerLines(ui), expectedLines(expected)) << "at " << n;
}

void closeWinners(WindowHarness& ui) {
    QTest::keyClick(ui.window(), Qt::Key_Return);  // "OK"
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("winnerDialog") == nullptr; }));
    ui.settle(200);
}

// The program ends at once: nothing it would write from now on reaches the disk.
struct Kill {
    bool dead = false;
    std::string atBox;  // dies at the first write to this box, if set
    void arm(std::string box = {}) {
        dead = box.empty();
        atBox = std::move(box);
        AppContext::instance().store().setWriteGate([this](const std::string& name) {
            if (!dead && name == atBox) dead = true;
            if (dead) throw std::runtime_error("the program was killed");
        });
    }
    static void disarm() { AppContext::instance().store().setWriteGate({}); }
};

Game storedDraw(int64_t number) { return storedGame(number); }

std::vector<CashLine> cashLines() { return stored<CashLine>(kCashBox); }

QString reportText() {
    const QDir documents(AppContext::instance().documentsDir);
    const QStringList found = documents.entryList({QStringLiteral("rapport_soiree_*.csv")}, QDir::Files);
    if (found.isEmpty()) return {};
    QFile file(documents.filePath(found.first()));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

QString csvEuros(Cents cents) { return euros(cents).replace('.', ','); }

void writeReport(WindowHarness& ui) {
    QDir documents(AppContext::instance().documentsDir);
    for (const QString& old : documents.entryList({QStringLiteral("rapport_soiree_*")}, QDir::Files)) documents.remove(old);
    HomePageState* home = ui.window()->findChild<HomePageState*>();
    ASSERT_NE(home, nullptr);
    bool written = false, finished = false;
    auto done = QObject::connect(home, &HomePageState::eveningReportFinished, [&](bool ok) { written = ok; finished = true; });
    ui.click(ui.find("eveningReportButton"));
    ASSERT_TRUE(ui.waitFor([&] { return finished; }, 60000));
    QObject::disconnect(done);
    ASSERT_TRUE(written);
    // The dashboard's notice says so; it would stand over the next screen's buttons.
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("noticeBar") == nullptr; }, 15000));
}

// The report's cash tables against the model.
void expectReportMoney(const QString& report, const Model& model) {
    const Money& money = model.money;
    const struct { const char* label; const char* method; } methods[] = {{"Espèces", "cash"}, {"Chèque", "cheque"}, {"Carte", "card"}};
    Cents sales = 0, refunds = 0;
    for (const auto& m : methods) {
        const Cents sold = money.sales.at(m.method), back = money.refunds.at(m.method);
        sales += sold;
        refunds += back;
        EXPECT_TRUE(report.contains(QStringLiteral("%1;%2;%3;0,00;%4\r\n").arg(m.label, csvEuros(sold), csvEuros(back), csvEuros(sold - back))))
            << m.label;
    }
    EXPECT_TRUE(report.contains(QStringLiteral("Total;%1;%2;0,00;%3\r\n").arg(csvEuros(sales), csvEuros(refunds), csvEuros(sales - refunds))));
    EXPECT_TRUE(report.contains(QStringLiteral("Fond de caisse (€);%1\r\n").arg(csvEuros(money.openingFloat))));
    EXPECT_TRUE(report.contains(QStringLiteral("Espèces attendues dans la caisse (€);%1\r\n").arg(csvEuros(money.expectedCash()))));
    if (money.counted) {
        EXPECT_TRUE(report.contains(QStringLiteral("Espèces comptées (€);%1\r\n").arg(csvEuros(*money.counted))));
        EXPECT_TRUE(report.contains(QStringLiteral("Écart au comptage (€);%1\r\n").arg(csvEuros(*money.counted - *money.expectedAtCount))))
            << "the difference is the money really missing";
    }
    EXPECT_TRUE(report.contains(QStringLiteral("Recettes (€);%1\r\n").arg(csvEuros(model.receipts()))));
}

void expectDashboardMoney(WindowHarness& ui, const Model& model) {
    ASSERT_TRUE(ui.waitFor([&] { return tileValue(ui, "tileReceipts") == euros(model.receipts()) + "€"; }))
        << tileValue(ui, "tileReceipts").toStdString();
    EXPECT_EQ(figure(ui, "Fond de caisse"), euros(model.money.openingFloat) + " €");
    EXPECT_EQ(figure(ui, "Espèces attendues"), euros(model.money.expectedCash()) + " €");
    if (model.money.counted) {
        EXPECT_EQ(figure(ui, "Espèces comptées"), euros(*model.money.counted) + " €");
        const Cents difference = *model.money.counted - *model.money.expectedAtCount;
        EXPECT_EQ(figure(ui, "Écart au comptage"), (difference > 0 ? "+" : "") + euros(difference) + " €");
    }
}

void typeCashAmount(WindowHarness& ui, const char* button, const QString& amount) {
    ui.click(ui.find(button));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("cashAmountDialog") != nullptr; }));
    ui.typeInto("cashAmountInput", amount + "\n");
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("cashAmountDialog") == nullptr; }))
        << textOf(ui, "cashAmountError").toStdString();
    ui.settle(200);
}

// The cards a planned evening needs, found in the grids the seed made: a card C, unsold
// when its first row is called in draw 1 and sold at the door just after, whose second row
// is called then too (two rows: a double quine, if it played this board); two sold cards
// P and Q that complete their second row together with the number n, so that nobody wins
// draw 1, played as a "Double Quine", before n, and they alone win at n; a number that
// makes no winner, for the undo.
struct Plan {
    int64_t late = 0, first = 0, second = 0, tie = 0, harmless = 0;
    std::vector<int64_t> lateRow, lateSecondRow, towardsTie;
};

std::optional<Plan> planEvening(Model model, const std::vector<int64_t>& soldNumbers) {
    const auto has = [](const std::vector<int64_t>& list, int64_t n) { return std::find(list.begin(), list.end(), n) != list.end(); };
    for (int64_t late = 11; late <= 60; ++late) {
        const Row& lateRow = model.cards.at(late).rows[0];
        std::vector<int64_t> lateSecondRow;
        for (int64_t x : model.cards.at(late).rows[1])
            if (!has(lateRow, x)) lateSecondRow.push_back(x);
        for (int64_t p : soldNumbers)
            for (int64_t q : soldNumbers) {
                if (q <= p) continue;
                const ModelCard& cp = model.cards.at(p);
                const ModelCard& cq = model.cards.at(q);
                for (size_t pa = 0; pa < 3; ++pa)
                    for (size_t pb = 0; pb < 3; ++pb)
                        for (size_t qa = 0; qa < 3; ++qa)
                            for (size_t qb = 0; qb < 3; ++qb) {
                                if (pa == pb || qa == qb) continue;
                                for (int64_t n : cp.rows[pb]) {
                                    if (!has(cq.rows[qb], n) || has(cp.rows[pa], n) || has(cq.rows[qa], n) || has(lateRow, n)) continue;
                                    if (has(lateSecondRow, n)) continue;
                                    std::vector<int64_t> sequence;
                                    for (const Row* row : {&cp.rows[pa], &cp.rows[pb], &cq.rows[qa], &cq.rows[qb]})
                                        for (int64_t x : *row)
                                            if (x != n && !has(sequence, x) && !has(lateRow, x) && !has(lateSecondRow, x))
                                                sequence.push_back(x);
                                    // Played out in the model: no winner before n, P and Q alone at n.
                                    Model trial = model;
                                    trial.draws[0].type = "Double Quine";
                                    for (int64_t x : lateRow) trial.board.push_back(x);
                                    trial.cards.at(late).sold = true;
                                    trial.cards.at(late).playsFromDraw = 3;
                                    bool quiet = trial.newWinners().empty();
                                    for (int64_t x : lateSecondRow) quiet = quiet && trial.call(x).empty();
                                    for (int64_t x : sequence) quiet = quiet && trial.call(x).empty();
                                    if (!quiet || trial.call(n) != std::vector<int64_t>{p, q}) continue;
                                    int64_t harmless = 0;
                                    for (int64_t h = 1; h <= 90 && !harmless; ++h) {
                                        if (has(trial.board, h)) continue;
                                        Model probe = trial;
                                        if (probe.call(h).empty()) harmless = h;
                                    }
                                    return Plan{late, p, q, n, harmless, lateRow, lateSecondRow, sequence};
                                }
                            }
            }
    }
    return std::nullopt;
}

} // namespace evening_rehearsal

using namespace evening_rehearsal;

TEST(EveningRehearsal, OneEveningInTheOrderAHallLivesIt) {
    const auto seeded = AppContext::instance().randomSource;
    AppContext::instance().randomSource = [] { return makeSeededDraw(kSeed); };
    Model model;
    Kill kill;
    Plan plan;
    std::string cancelledAt;
    int64_t chosen = 0;  // the card the lot gave draw 1's prize to
    {
        WindowHarness ui;
        ASSERT_NE(ui.startPastWelcome(), nullptr);
        for (int banner = 0; banner < 3 && ui.find("bannerClose"); ++banner) {
            ui.click(ui.find("bannerClose"));
            ui.settle(300);
        }

        // ---- The settings: the hall's price list, one card 3 €, a series of six 15 € ----
        openFromRail(ui, "railSettings", "SettingsPage");
        for (const auto& [cards, price] : {std::pair{"1", "3,00"}, std::pair{"6", "15"}}) {
            bringIntoView(ui, ui.find("formulaCards"));
            ui.typeInto("formulaCardsInput", cards);
            ui.typeInto("formulaPriceInput", QString(price) + "\n");
            ASSERT_TRUE(ui.waitFor([&] { return ui.find(QStringLiteral("formula:") + cards) != nullptr; })) << cards;
        }
        backHome(ui);

        // ---- Sixty cards, made and printed ----
        openFromRail(ui, "railCards", "CardGeneratorPage");
        ui.chooseMenuEntry("addMenu", "Générer un lot de cartons");
        ASSERT_TRUE(ui.waitFor([&] { return ui.find("generationDialog") != nullptr; }));
        ui.typeInto("batchField", "Soirée");
        ui.typeInto("countField", "60");
        ui.click(ui.find("generateButton"));
        CardGeneratorPageState* cards = ui.window()->findChild<CardGeneratorPageState*>();
        ASSERT_NE(cards, nullptr);
        ASSERT_TRUE(ui.waitFor([&] { return cards->cardCount() == 60 && !cards->isBusy(); }, 60000));
        ASSERT_TRUE(ui.waitFor([&] { return ui.find("generationDialog") == nullptr; }));
        bool printed = false;
        auto printing = QObject::connect(cards, &CardGeneratorPageState::printFinished, [&] { printed = true; });
        ui.chooseMenuEntry("printMenu", "Tous les cartons");
        ASSERT_TRUE(ui.waitFor([&] { return printed; }, 120000));
        QObject::disconnect(printing);
        for (const LottoCard& card : stored<LottoCard>(kCardsBox)) {
            ASSERT_EQ(card.state, "printed") << card.number;
            ModelCard held;
            held.number = card.number;
            for (const auto& row : card.numbersList) {
                Row numbers;
                for (int64_t n : row)
                    if (n) numbers.push_back(n);
                held.rows.push_back(numbers);
            }
            model.cards[card.number] = held;
        }
        ASSERT_EQ(model.cards.size(), 60u);
        EXPECT_EQ(ui.services.fileOpener->opened.size(), 1) << "the PDF of the cards is opened";
        backHome(ui);

        // ---- The float ----
        typeCashAmount(ui, "cashFloatButton", "50");
        model.money.openingFloat = 5000;
        expectDashboardMoney(ui, model);

        // ---- At the door, by keys: three cards in cash with change, one by cheque, a series of six by card ----
        openFromRail(ui, "railCards", "CardGeneratorPage");
        ui.click(ui.find("doorModeButton"));
        ASSERT_TRUE(ui.waitFor([&] { return ui.find("doorEntry") && ui.find("doorEntry")->hasActiveFocus(); }));
        QTest::keyClick(ui.window(), '3');
        QTest::keyClick(ui.window(), Qt::Key_Return);
        ASSERT_TRUE(ui.waitFor([&] { return textOf(ui, "doorComputation") == "3 × 1 carton : 9,00 € — total 9,00 €"; }))
            << textOf(ui, "doorComputation").toStdString();
        ui.typeInto("doorGivenInput", "20\n");
        ASSERT_TRUE(ui.waitFor([&] { return textOf(ui, "doorLastChange") == "À rendre : 11.00 €"; }));
        model.sell({1, 2, 3}, 900, "cash");

        ui.typeInto("doorEntry", "1\n");
        ASSERT_TRUE(ui.waitFor([&] { return textOf(ui, "doorComputation") == "1 carton : 3,00 € — total 3,00 €"; }));
        ui.click(ui.find("paymentMethod:1"));
        ui.typeInto("doorEntry", "\n");
        ASSERT_TRUE(ui.waitFor([&] { return textOf(ui, "doorLastSale").startsWith("Vendu : 1 carton (n° 4) — 3.00 € — Chèque"); }));
        model.sell({4}, 300, "cheque");

        ui.typeInto("doorEntry", "6\n");
        ASSERT_TRUE(ui.waitFor([&] { return textOf(ui, "doorComputation") == "6 cartons : 15,00 € — total 15,00 €"; }));
        ui.click(ui.find("paymentMethod:2"));
        ui.typeInto("doorEntry", "\n");
        ASSERT_TRUE(ui.waitFor([&] { return textOf(ui, "doorLastSale").startsWith("Vendu : 6 cartons (n° 5, 6, 7, 8, 9, 10) — 15.00 € — Carte"); }));
        model.sell({5, 6, 7, 8, 9, 10}, 1500, "card");
        for (const LottoCard& card : stored<LottoCard>(kCardsBox))
            EXPECT_EQ(toCents(card.price.value_or(0)), model.cards.at(card.number).sold ? model.cards.at(card.number).price : 0)
                << card.number;
        EXPECT_EQ(cashLines().size(), 4u) << "the float and three sales";

        // ---- A sale taken back (cards 2, cash, and 4, cheque): the program is killed
        // between the cards' write and the cash box's ----
        ui.click(ui.find("doorModeButton"));
        ASSERT_TRUE(ui.waitFor([&] { return ui.find("cardLine:2") != nullptr; }));
        ui.click(ui.find("cardCheck:2"));
        ui.click(ui.find("cardCheck:4"));
        kill.arm(std::string(kCashBox));
        ui.chooseMenuEntry("saleMenu", "Annuler la vente");
        ASSERT_TRUE(kill.dead);
    }
    Kill::disarm();
    model.cancel(2);
    model.cancel(4);
    EXPECT_EQ(storedCard(2).state, "printed");
    ASSERT_TRUE(storedCard(2).cancelledAt);
    cancelledAt = *storedCard(2).cancelledAt;
    EXPECT_EQ(cashLines().size(), 4u) << "the refunds never reached the cash box";
    AppContext::instance().store().closeAll();

    {
        // ---- Started again: the count at the break, before the card screen writes the refunds ----
        WindowHarness ui;
        ASSERT_NE(ui.start(), nullptr);
        ui.settle(300);
        expectDashboardMoney(ui, model);
        typeCashAmount(ui, "cashCountButton", "56,00");
        model.count(5600);
        expectDashboardMoney(ui, model);
        writeReport(ui);
        expectReportMoney(reportText(), model);

        // ---- The programme: a Quine, a Double Quine keeping the numbers, a Carton plein ----
        openFromRail(ui, "railEditor", "EditorPage");
        for (int n = 1; n <= 3; ++n) {
            ui.click(ui.find("addDrawButton"));
            ASSERT_TRUE(ui.waitFor([&] { return ui.find(QStringLiteral("drawRow:%1").arg(n)) != nullptr; }));
        }
        for (const auto& [row, entry, keeps] : {std::tuple{1, 1, false}, std::tuple{2, 2, true}}) {
            ui.click(ui.find(QStringLiteral("drawRow:%1").arg(row)));
            ui.click(ui.find("typeMenu"));
            ASSERT_TRUE(ui.waitFor([&] { return ui.find(QStringLiteral("typeEntry:%1").arg(entry)) != nullptr; }));
            ui.click(ui.find(QStringLiteral("typeEntry:%1").arg(entry)));
            if (keeps) ui.click(ui.find("resetGameCheck"));
            ui.click(ui.find("saveChanges"));
            ASSERT_TRUE(ui.waitFor([&] { return ui.find("changesBanner") == nullptr; }));
        }
        model.draws = {{1, "Quine", false, {}}, {2, "Double Quine", true, {}}, {3, "Carton plein", false, {}}};
        EXPECT_EQ(storedDraw(1).type, "Quine");
        EXPECT_EQ(storedDraw(2).type, "Double Quine");
        EXPECT_FALSE(storedDraw(2).resetGame);
        EXPECT_EQ(storedDraw(3).type, "Carton plein");
        backHome(ui);

        std::vector<int64_t> sold;
        for (const auto& [number, card] : model.cards)
            if (card.sold) sold.push_back(number);
        const std::optional<Plan> found = planEvening(model, sold);
        ASSERT_TRUE(found) << "the seed gives no grids for the planned evening";
        plan = *found;

        // ---- Draw 1: its type edited to "Double Quine", the announcements on ----
        openDrawScreen(ui, model);
        ui.chooseMenuEntry("mainMenu", "Options");
        ASSERT_TRUE(ui.waitFor([&] { return ui.find("drawOptionsDialog") != nullptr; }));
        ui.click(ui.find("announceOptionSwitch"));
        ui.click(ui.find("optionsClose"));
        ASSERT_TRUE(ui.waitFor([&] { return ui.find("drawOptionsDialog") == nullptr; }));
        ui.chooseMenuEntry("mainMenu", "Editer les infos de la partie");
        ASSERT_TRUE(ui.waitFor([&] { return ui.find("editGameDialog") != nullptr; }));
        ui.click(ui.find("editType"));
        ASSERT_TRUE(ui.waitFor([&] { return ui.find("editTypeEntry:2") != nullptr; }));
        ui.click(ui.find("editTypeEntry:2"));
        ui.settle(300);
        ui.click(ui.find("editValidate"));
        ASSERT_TRUE(ui.waitFor([&] { return ui.find("editGameDialog") == nullptr; }));
        ui.settle(300);
        model.draws[0].type = "Double Quine";
        EXPECT_EQ(textOf(ui, "drawType"), "Double Quine");
        EXPECT_EQ(storedDraw(1).type, "Quine") << "the programme keeps its own type";

        // Card C's first row, called while C is still unsold.
        for (int64_t n : plan.lateRow) call(ui, model, n);
        backHome(ui);

        // ---- A card sold at the door while draw 1's board is under way ----
        openFromRail(ui, "railCards", "CardGeneratorPage");
        const LottoCard late = storedCard(plan.late);
        EXPECT_EQ(storedCard(2).cancelledAt, cancelledAt);
        ui.click(ui.find("doorModeButton"));
        ASSERT_TRUE(ui.waitFor([&] { return ui.find("doorEntry") != nullptr; }));
        ui.typeInto("doorEntry", QString::fromStdString(qrPayload(late.number, late.numbersList)) + "\n");
        ASSERT_TRUE(ui.waitFor([&] { return textOf(ui, "doorComputation") == "1 carton : 3,00 € — total 3,00 €"; }));
        EXPECT_EQ(textOf(ui, "doorLateNote"), "Le tirage 1 est en cours : ce carton jouera à partir du tirage 3");
        ui.click(ui.find("paymentMethod:0"));
        ui.typeInto("doorEntry", "\n");
        ASSERT_TRUE(ui.waitFor([&] { return storedCard(plan.late).state == "sold"; }));
        model.sell({plan.late}, 300, "cash", 3);
        // The card screen wrote what the cash box missed: the refunds, at the time of the cancellation.
        int refunds = 0;
        for (const CashLine& line : cashLines())
            if (line.kind == CashLineKind::refund) {
                ++refunds;
                EXPECT_EQ(line.at, cancelledAt);
            }
        EXPECT_EQ(refunds, 2);
        backHome(ui);
        expectDashboardMoney(ui, model);

        // Back on the draw screen: the late card's row is on the board, yet nobody has won,
        // and the type played is still the one edited.
        openDrawScreen(ui, model);
        EXPECT_EQ(textOf(ui, "drawType"), "Double Quine");
        EXPECT_EQ(ui.find("winnerDialog"), nullptr);
        EXPECT_TRUE(drawState(ui)->winningCardNumbers().empty());
        EXPECT_TRUE(storedDraw(1).winner.empty());

        // Its second row now: two rows, which would make it a double quine if it played.
        for (int64_t n : plan.lateSecondRow) call(ui, model, n);
        EXPECT_TRUE(drawState(ui)->winningCardNumbers().empty());

        // ---- An undo ----
        call(ui, model, plan.harmless);
        ui.chooseMenuEntry("undoMenu", "Annuler dernier tirage");
        model.undo();
        EXPECT_EQ(drawState(ui)->drawnNumbers(), model.board);
        EXPECT_EQ(storedDraw(1).drawnNumbersList, model.board);

        // ---- A tie and its "Départager" ----
        for (int64_t n : plan.towardsTie) call(ui, model, n);
        call(ui, model, plan.tie);
        ASSERT_TRUE(ui.waitFor([&] { return ui.find("tieBreakButton") != nullptr; }));
        ui.click(ui.find("tieBreakButton"));
        // The numbers turn for about five seconds before they stop on the chosen card.
        ASSERT_TRUE(ui.waitFor([&] { return textOf(ui, "tieBreakLine").contains("retenu au tirage au sort"); }, 20000));
        const Game first = storedDraw(1);
        ASSERT_EQ(first.tieBreaks.size(), 1u);
        chosen = first.tieBreaks[0].chosen.cardNumber;
        EXPECT_TRUE(chosen == plan.first || chosen == plan.second);
        EXPECT_EQ(textOf(ui, "tieBreakLine"), QStringLiteral("Carton n°%1 retenu au tirage au sort - propriétaire: Guichet").arg(chosen));
        closeWinners(ui);
        std::vector<int64_t> listed;
        for (const DrawWinner& card : first.winningCards) listed.push_back(card.cardNumber);
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, (std::vector<int64_t>{plan.first, plan.second}));
        EXPECT_TRUE(storedCard(plan.first).winner && storedCard(plan.second).winner);
        EXPECT_FALSE(storedCard(plan.late).winner);

        // ---- The program killed in the middle of draw 1 ----
        kill.arm();
    }
    Kill::disarm();
    AppContext::instance().store().closeAll();

    {
        WindowHarness ui;
        ASSERT_NE(ui.start(), nullptr);
        ui.settle(300);
        expectDashboardMoney(ui, model);
        openDrawScreen(ui, model);
        EXPECT_EQ(textOf(ui, "drawTitle"), QStringLiteral("Tirage 1 #%1").arg(model.board.size()));
        EXPECT_EQ(textOf(ui, "drawType"), "Double Quine") << "the type edited comes back with the draw";
        EXPECT_EQ(ui.find("winnerDialog"), nullptr) << "no winner found again at opening";
        std::vector<int64_t> found = drawState(ui)->winningCardNumbers();
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, (std::vector<int64_t>{plan.first, plan.second}));

        // ---- Draw 2, keeping the numbers; the late card still does not play this board ----
        ui.click(ui.find("nextGameButtonButton"));
        ASSERT_TRUE(ui.waitFor([&] { return ui.find("gameProgressDialog") != nullptr; }));
        ui.settle(300);
        QTest::keyClick(ui.window(), Qt::Key_Return);  // "Démarrer la partie"
        ASSERT_TRUE(ui.waitFor([&] { return ui.find("gameProgressDialog") == nullptr; }));
        ui.settle(300);
        model.nextDraw();
        EXPECT_EQ(textOf(ui, "drawType"), "Double Quine");
        EXPECT_EQ(drawState(ui)->drawnNumbers(), model.board);
        int64_t next = 1;
        while (std::find(model.board.begin(), model.board.end(), next) != model.board.end()) ++next;
        call(ui, model, next);
        if (ui.find("winnerDialog")) closeWinners(ui);

        // ---- Draw 3, a full card, on a board that starts empty: the late card plays ----
        ui.click(ui.find("nextGameButtonButton"));
        ASSERT_TRUE(ui.waitFor([&] { return ui.find("gameProgressDialog") != nullptr; }));
        ui.settle(300);
        QTest::keyClick(ui.window(), Qt::Key_Return);
        ASSERT_TRUE(ui.waitFor([&] { return ui.find("gameProgressDialog") == nullptr; }));
        ui.settle(300);
        model.nextDraw();
        EXPECT_TRUE(drawState(ui)->drawnNumbers().empty());
        for (const Row& row : model.cards.at(plan.late).rows)
            for (int64_t n : row) {
                call(ui, model, n);
                if (ui.find("winnerDialog")) closeWinners(ui);
            }
        EXPECT_NE(std::find(model.draws[2].winners.begin(), model.draws[2].winners.end(), plan.late), model.draws[2].winners.end());
        for (size_t d = 0; d < 3; ++d) {
            std::vector<int64_t> listed;
            for (const DrawWinner& card : storedDraw(int64_t(d + 1)).winningCards) listed.push_back(card.cardNumber);
            std::vector<int64_t> expected = model.draws[d].winners;
            std::sort(listed.begin(), listed.end());
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(listed, expected) << "draw " << d + 1;
        }

        // ---- Back to the dashboard through every other screen, then the cash counted ----
        backHome(ui);
        // The card screen last, from its tile: the dashboard reads nothing again on that return.
        for (const auto& [entry, page] : {std::pair{"railPrizes", "PrizeEditorPage"}, std::pair{"railEditor", "EditorPage"},
                                          std::pair{"railSettings", "SettingsPage"}, std::pair{"tileCards", "CardGeneratorPage"}}) {
            openFromRail(ui, entry, page);
            if (std::string(page) == "EditorPage") {
                ui.click(ui.find("drawRow:1"));
                EXPECT_EQ(textOf(ui, "typeEditedNote"), "Joué à l'écran de tirage en « Double Quine ».");
            }
            backHome(ui);
        }
        expectDashboardMoney(ui, model);
        typeCashAmount(ui, "cashCountButton", "58,95");
        model.count(5895);
        expectDashboardMoney(ui, model);
        EXPECT_EQ(figure(ui, "Écart au comptage"), "-0.05 €") << "the hall is five cents short, and only that";

        // ---- "Rapport de la soirée" ----
        writeReport(ui);
        const QString report = reportText();
        expectReportMoney(report, model);
        for (const ModelDraw& draw : model.draws)
            EXPECT_TRUE(report.contains(QStringLiteral("\r\n%1;Tirage %1;%2;").arg(draw.number).arg(QString::fromStdString(draw.type))))
                << "draw " << draw.number << " as played";
        const int64_t other = chosen == plan.first ? plan.second : plan.first;
        EXPECT_TRUE(report.contains(QStringLiteral("\r\n1;%1;Guichet;retenu au tirage au sort\r\n").arg(chosen)));
        EXPECT_TRUE(report.contains(QStringLiteral("\r\n1;%1;Guichet;non retenu au tirage au sort\r\n").arg(other)));
        EXPECT_TRUE(report.contains(QStringLiteral("\r\n3;%1;Guichet;\r\n").arg(plan.late))) << "the late card won draw 3";
        ui.expectNoQmlWarnings();
    }
    AppContext::instance().randomSource = seeded;
}
