// One evening played twice over: by the real draw screen against its boxes, and by a
// small reference model of what the evening must be, driven by the same seeded random
// steps, the organiser's mistakes among them: numbers typed or drawn at random, undo,
// reset, the next draw, free draws, a change of type, the screen left and reopened, the
// program restarted. After every step the board, the type, the prizes shown, each
// draw's winners and every card's mark must agree, the last two read back from the boxes.
#include "app/shared/app_context.h"
#include "app/loto/loto_page_state.h"
#include "app/shared/startup.h"
#include "core/game_winners.h"
#include "support/draw_fixtures.h"
#include "support/fake_services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

using namespace numora;
using namespace numora::testing;

namespace {

// Deterministic on every platform, unlike the standard distributions.
struct Rng {
    uint64_t state;
    size_t below(size_t n) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return size_t(state >> 33) % n;
    }
    bool percent(size_t p) { return below(100) < p; }
};

bool has(const std::vector<int64_t>& list, int64_t n) { return std::find(list.begin(), list.end(), n) != list.end(); }
void erase(std::vector<int64_t>& list, int64_t n) { list.erase(std::remove(list.begin(), list.end(), n), list.end()); }
std::vector<int64_t> sorted(std::vector<int64_t> list) {
    std::sort(list.begin(), list.end());
    return list;
}

// Three numbers a column: cards share them often, so wins come within a few dozen numbers.
std::vector<int64_t> numberPool() {
    std::vector<int64_t> pool;
    for (int64_t column = 0; column < 9; ++column)
        for (int64_t unit : {1, 4, 7}) pool.push_back(column * 10 + unit);
    return pool;
}

// ---- The reference model ----

struct ModelCard {
    int64_t number = 0;
    bool sold = false;
    std::vector<std::vector<int64_t>> rows;
};

bool modelWins(const ModelCard& card, const std::vector<int64_t>& board, const std::string& type) {
    const auto complete = std::count_if(card.rows.begin(), card.rows.end(), [&](const std::vector<int64_t>& row) {
        return std::all_of(row.begin(), row.end(), [&](int64_t n) { return has(board, n); });
    });
    if (type == "Quine") return complete >= 1;
    if (type == "Double Quine") return complete >= 2;
    if (type == "Carton plein") return complete == 3;
    return false;
}

using Wins = std::vector<std::pair<int64_t, std::vector<int64_t>>>;

struct ModelDraw {
    std::string type;
    bool resetGame = true;
    std::string prize;
    bool done = false;
    std::vector<int64_t> winners;
    Wins wins;  // what each of its numbers made win, for an undo after a restart
};

struct EveningModel {
    std::vector<ModelDraw> draws;
    std::vector<ModelCard> cards;
    std::map<int64_t, bool> marks;
    std::optional<size_t> current;
    bool freeDraw = true;
    std::string type = "Carton plein";
    std::vector<int64_t> board;
    std::vector<int64_t> found;
    Wins wins;

    ModelDraw* played() { return current && !freeDraw && !draws[*current].done ? &draws[*current] : nullptr; }

    // The screen opens on the first draw not done, as its records left it; a restart in
    // the middle of it changes nothing but what only the screen knew (the edited type).
    void open() {
        current.reset();
        for (size_t i = 0; i < draws.size() && !current; ++i)
            if (!draws[i].done) current = i;
        if (!current) {
            freeDraw = true;
            type = "Carton plein";
            board.clear();
            found.clear();
            wins.clear();
            return;
        }
        freeDraw = false;
        type = draws[*current].type;
        found = draws[*current].winners;
        wins = draws[*current].wins;
    }

    void add(int64_t n) {
        if (has(board, n)) return;
        board.push_back(n);
        std::vector<int64_t> fresh;
        for (const ModelCard& card : cards) {
            if (!card.sold || !modelWins(card, board, type)) continue;
            marks[card.number] = true;
            if (!has(found, card.number)) fresh.push_back(card.number);
        }
        if (fresh.empty()) return;
        found.insert(found.end(), fresh.begin(), fresh.end());
        // A card that wins without n too was made a winner by something else (a change of
        // type, numbers kept from the draw before): no undo takes it back.
        std::vector<int64_t> without = board;
        without.pop_back();
        std::vector<int64_t> made;
        for (int64_t number : fresh)
            if (!modelWins(cards[size_t(number - 1)], without, type)) made.push_back(number);
        if (!made.empty()) wins.emplace_back(n, made);
        if (ModelDraw* draw = played()) {
            draw->winners.insert(draw->winners.end(), fresh.begin(), fresh.end());
            draw->wins = wins;
        }
    }

    // Only the wins the number made go, whatever the board and the type say now.
    void undo() {
        if (board.empty()) return;
        const int64_t last = board.back();
        board.pop_back();
        const auto entry = std::find_if(wins.begin(), wins.end(), [&](const auto& e) { return e.first == last; });
        if (entry == wins.end()) return;
        const std::vector<int64_t> withdrawn = entry->second;
        wins.erase(entry);
        ModelDraw* draw = played();
        for (int64_t card : withdrawn) {
            erase(found, card);
            if (draw) erase(draw->winners, card);
        }
        if (draw) draw->wins = wins;
        for (int64_t card : withdrawn)
            marks[card] = std::any_of(draws.begin(), draws.end(), [&](const ModelDraw& d) { return has(d.winners, card); });
    }

    void reset() {
        board.clear();
        wins.clear();
        if (ModelDraw* draw = played()) draw->wins.clear();
    }

    void nextDraw() {
        draws[*current].done = true;
        for (size_t i = *current + 1; i < draws.size(); ++i) {
            if (draws[i].done) continue;
            current = i;
            type = draws[i].type;
            if (draws[i].resetGame) board.clear();
            found = draws[i].winners;
            wins = draws[i].wins;
            return;
        }
        freeDraw = true;
        board.clear();
        wins.clear();
    }

    void nextFreeDraw(bool clear) {
        wins.clear();
        if (clear) board.clear();
    }

    QStringList prizeLines() const {
        return current ? QStringList{QString::fromStdString(draws[*current].prize)} : QStringList{};
    }
};

// ---- The evening, on both sides ----

class Evening {
public:
    explicit Evening(uint64_t seed) : rng{seed * 2654435761ULL + 1} {
        auto& store = AppContext::instance().store();
        store.closeAll();
        for (std::string_view box : {kCardsBox, kGamesBox, kPrizesBox}) store.deleteBoxFromDisk(box);
        makeProgramme();
        makeCards();
        model.open();
        screen = std::make_unique<LotoPageState>();
    }
    ~Evening() {
        screen.reset();
        AppContext::instance().store().closeAll();
    }

    // One step, described in the log; "" after it when both sides agree.
    std::string step() {
        const size_t roll = rng.below(100);
        if (roll < 60) {
            const int64_t n = numberToType();
            log << "typed " << n;
            screen->submitEntry(QString::number(n));
            model.add(n);
        } else if (roll < 63) {
            const int n = screen->randomDraw();
            log << "random " << n;
            if (n > 0) model.add(n);
        } else if (roll < 75) {
            log << "undo";
            screen->undoLastNumber();
            model.undo();
        } else if (roll < 79) {
            log << "reset";
            screen->resetGame();
            model.reset();
        } else if (roll < 85) {
            if (model.freeDraw) {
                const bool clear = rng.percent(50);
                log << (clear ? "free draw, cleared" : "free draw, kept");
                screen->nextFreeGame(clear);
                model.nextFreeDraw(clear);
            } else {
                log << "next draw";
                screen->showGameProgressDialog(true);
                screen->confirmProgress();
                model.nextDraw();
            }
        } else if (roll < 92) {
            const QString type = QStringList{"Quine", "Double Quine", "Carton plein", ""}.at(qsizetype(rng.below(4)));
            log << "type '" << type.toStdString() << "'";
            screen->beginEdit();
            screen->setGameType(type);
            screen->applyEdit();
            model.type = type.toStdString();
        } else if (roll < 96) {
            log << "screen left and reopened";
            screen.reset();
            screen = std::make_unique<LotoPageState>();
            model.open();
        } else {
            log << "program restarted";
            screen.reset();
            AppContext::instance().store().closeAll();
            screen = std::make_unique<LotoPageState>();
            model.open();
        }
        log << "\n";
        return disagreement();
    }

    std::string steps() const { return log.str(); }

private:
    // Mostly a number the card in view still lacks, row after row, so that rows and cards fill up and
    // wins come as they do in a hall; the others anywhere, drawn or not.
    int64_t numberToType() {
        if (rng.percent(10)) focus = rng.below(model.cards.size());
        if (rng.percent(65)) {
            for (const std::vector<int64_t>& row : model.cards[focus].rows) {
                std::vector<int64_t> missing;
                for (int64_t n : row)
                    if (!has(model.board, n)) missing.push_back(n);
                if (!missing.empty()) return missing[rng.below(missing.size())];
            }
        }
        return rng.percent(80) ? pool[rng.below(pool.size())] : int64_t(1 + rng.below(90));
    }

    void makeProgramme() {
        const char* types[] = {"Quine", "Double Quine", "Carton plein"};
        std::vector<Game> games;
        std::vector<Prize> prizes;
        const size_t count = 3 + rng.below(2);
        for (size_t i = 0; i < count; ++i) {
            ModelDraw draw;
            draw.type = types[rng.below(3)];
            draw.resetGame = i == 0 || rng.percent(50);
            draw.prize = "Lot " + std::to_string(i + 1);
            Prize prize(std::string("prize-") + std::to_string(i), draw.prize, "Partenaire", 10.0);
            games.push_back(programmeDraw(int64_t(i + 1), draw.type, draw.resetGame, {prize.id}));
            prizes.push_back(prize);
            model.draws.push_back(draw);
        }
        putAll<Game>(kGamesBox, games);
        putAll<Prize>(kPrizesBox, prizes);
    }

    // Thirty cards, two in three sold, each row five columns of the pool.
    void makeCards() {
        const char* states[] = {"sold", "Vendu", "new"};
        std::vector<LottoCard> cards;
        for (int64_t number = 1; number <= 30; ++number) {
            ModelCard card{number, false, {{}, {}, {}}};
            for (int64_t column = 0; column < 9; ++column) {
                std::vector<int64_t> units = {1, 4, 7};
                std::swap(units[rng.below(3)], units[2]);
                std::swap(units[rng.below(2)], units[1]);
                for (size_t row = 0; row < 3; ++row) card.rows[row].push_back(column * 10 + units[row]);
            }
            for (std::vector<int64_t>& row : card.rows)
                while (row.size() > 5) row.erase(row.begin() + std::ptrdiff_t(rng.below(row.size())));
            const std::string state = states[rng.below(3)];
            card.sold = state != "new";
            cards.push_back(cardWithRows(number, state, card.rows, "Joueur " + std::to_string(number)));
            model.cards.push_back(card);
            model.marks[number] = false;
        }
        putAll<LottoCard>(kCardsBox, cards);
    }

    std::string disagreement() {
        std::ostringstream out;
        if (screen->drawnNumbers() != model.board) out << "the board differs\n";
        if (screen->gameType().toStdString() != model.type) out << "the type differs\n";
        if (screen->isFreeDraw() != model.freeDraw) out << "free draw or not differs\n";
        if (screen->prizeLines() != model.prizeLines()) out << "the prize lines differ\n";
        
        if (sorted(screen->winningCardNumbers()) != sorted(model.found)) out << "the winners found differ\n";
        for (const Game& game : stored<Game>(kGamesBox)) {
            const ModelDraw& draw = model.draws.at(size_t(game.number - 1));
            if (sorted(winnerNumbers(game.winner)) != sorted(draw.winners))
                out << "draw " << game.number << " lists '" << game.winner << "' as its winners\n";
            if (game.done != draw.done) out << "draw " << game.number << " done differs\n";
            if (game.resetGame != draw.resetGame) out << "draw " << game.number << " setting changed\n";
            
        }
        for (const LottoCard& card : stored<LottoCard>(kCardsBox))
            if (card.winner != model.marks[card.number]) out << "card " << card.number << " mark differs\n";
        return out.str();
    }

    Rng rng;
    const std::vector<int64_t> pool = numberPool();
    EveningModel model;
    std::unique_ptr<LotoPageState> screen;
    size_t focus = 0;
    std::ostringstream log;
};

class DrawEveningModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        installTestServices();
        runStartup();
    }
    void TearDown() override { AppContext::instance().store().closeAll(); }

    // The first disagreement of the sequence, with the steps that led to it.
    static std::string play(uint64_t seed, int steps = 80) {
        Evening evening(seed);
        for (int i = 0; i < steps; ++i)
            if (const std::string wrong = evening.step(); !wrong.empty())
                return "seed " + std::to_string(seed) + ", step " + std::to_string(i + 1) + ":\n" + wrong +
                       "after:\n" + evening.steps();
        return {};
    }
};

// Sequences that found the draw screen wrong once; they stay whatever range runs below.
constexpr uint64_t kSeedsOnceWrong[] = {
    104,  // numbers kept from draw 1 taken back in draw 2 came back after a restart
    156,  // a Quine draw edited to Double Quine: an undo withdrew the Quine winners
    277,  // a reset, a mistaken number, its undo: the draw lost the winners found before
    1,    // a free draw showed no prize line
};

} // namespace

TEST_F(DrawEveningModelTest, TheSequencesThatOnceFoundItWrong) {
    for (uint64_t seed : kSeedsOnceWrong) EXPECT_EQ(play(seed), "");
}

TEST_F(DrawEveningModelTest, TheScreenAgreesWithTheModelThroughRandomEvenings) {
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        const std::string wrong = play(seed);
        ASSERT_EQ(wrong, "");
    }
}
