// One evening played twice over: by the real draw screen against its boxes, and by a
// small reference model of what the evening must be, driven by the same seeded random
// steps, the organiser's mistakes among them: numbers typed or drawn at random, undo,
// reset, the next draw, free draws, a change of type, the screen left and reopened, the
// program restarted; between two openings of the screen, the programme edited in the
// draws editor (a draw deleted, moved, its reset choice or its type changed), a sale
// cancelled, a card deleted and its number given to a new card, cards imported. Some
// evenings have a box write fail once, others end the program at a write.
//
// After every step the board, the type, the prizes shown and the winners found must
// agree, and, once everything is written, each draw's record (winners by card, done,
// free) and every card's mark, read back from the boxes.
#include "app/editor/editor_page_state.h"
#include "app/loto/loto_page_state.h"
#include "app/shared/app_context.h"
#include "app/shared/startup.h"
#include "support/draw_fixtures.h"
#include "support/fake_services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>

using namespace numora;
using namespace numora::testing;

namespace {

using Rows = std::vector<std::vector<int64_t>>;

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
template <class T>
void erase(std::vector<T>& list, const T& value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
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
    std::string id;
    int64_t number = 0;
    bool sold = false;
    Rows rows;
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

struct ModelDraw {
    int key = 0;        // the model's own name for it
    std::string id;     // the record's, once the screen has written it
    int64_t number = 0;
    std::string type;
    std::optional<std::string> playedType;  // edited on the draw screen, for a draw of the programme
    bool resetGame = true;
    std::vector<std::string> prizeIds;
    bool free = false;
    bool done = false;
    bool started = false;   // a number was taken while it was played
    bool cleared = false;   // reset while it was played
    bool tookBackKept = false;  // a number kept from the draw before was taken back
    std::vector<int64_t> own;    // its numbers, not taken back nor cleared
    std::vector<int64_t> board;  // the board as it was left
    std::vector<std::string> winners;  // card ids, in the order found
    std::vector<std::pair<int64_t, std::vector<std::string>>> wins;  // what each number made win
    bool played() const { return started || done; }
    std::string shownType() const { return playedType.value_or(type); }
};

struct EveningModel {
    std::vector<ModelCard> cards;
    std::vector<ModelDraw> draws;     // as stored, by number
    std::optional<ModelDraw> pending; // a free draw with nothing to keep yet
    int current = -1;                 // the key of the draw played; -1 for the pending one
    int keys = 0;
    std::map<std::string, std::string> prizeNames;
    std::string type;
    int64_t number = 1;
    std::vector<int64_t> board;

    ModelDraw* find(int key) {
        for (ModelDraw& draw : draws)
            if (draw.key == key) return &draw;
        return nullptr;
    }
    ModelDraw& played() { return current < 0 ? *pending : *find(current); }
    void sortDraws() {
        std::stable_sort(draws.begin(), draws.end(), [](const ModelDraw& a, const ModelDraw& b) { return a.number < b.number; });
    }
    ModelDraw& record() {
        if (current >= 0) return *find(current);
        draws.push_back(*pending);
        pending.reset();
        current = draws.back().key;
        sortDraws();
        return *find(current);
    }
    // After every step the draw played keeps its board as it is left.
    void settle() {
        if (current >= 0) find(current)->board = board;
    }

    // The sold cards that win now and are not winners of the draw played yet, in the
    // order of the cards box: by identifier.
    void search(int64_t madeBy) {
        const ModelDraw& draw = played();
        std::vector<const ModelCard*> fresh;
        for (const ModelCard& card : cards)
            if (card.sold && modelWins(card, board, type) &&
                std::find(draw.winners.begin(), draw.winners.end(), card.id) == draw.winners.end())
                fresh.push_back(&card);
        std::sort(fresh.begin(), fresh.end(), [](const ModelCard* a, const ModelCard* b) { return a->id < b->id; });
        if (fresh.empty()) return;
        ModelDraw& kept = record();
        std::vector<int64_t> without = board;
        erase(without, madeBy);
        std::vector<std::string> made;
        for (const ModelCard* card : fresh) {
            kept.winners.push_back(card->id);
            if (madeBy != 0 && !modelWins(*card, without, type)) made.push_back(card->id);
        }
        if (made.empty()) return;
        auto entry = std::find_if(kept.wins.begin(), kept.wins.end(), [&](const auto& e) { return e.first == madeBy; });
        if (entry == kept.wins.end()) entry = kept.wins.insert(kept.wins.end(), {madeBy, {}});
        entry->second.insert(entry->second.end(), made.begin(), made.end());
    }

    // A draw that has begun comes back as it was left; one that has not follows the
    // programme as it stands now.
    std::vector<int64_t> boardAtOpening(size_t index) {
        const ModelDraw& draw = draws[index];
        if (draw.cleared || draw.started || draw.tookBackKept) return draw.board;
        std::vector<int64_t> start = draw.resetGame || index == 0 ? std::vector<int64_t>{} : boardAtOpening(index - 1);
        return start;
    }

    void open() {
        pending.reset();
        current = -1;
        std::optional<size_t> index;
        for (size_t i = 0; i < draws.size() && !index; ++i)
            if (!draws[i].done && !draws[i].free) index = i;
        for (size_t i = draws.size(); i > 0 && !index; --i)
            if (!draws[i - 1].done && draws[i - 1].free) index = i - 1;
        if (!index) {
            type = "Carton plein";
            board.clear();
            startFree(draws.empty() ? 1 : draws.back().number + 1, {}, {});
            return;
        }
        ModelDraw& draw = draws[*index];
        current = draw.key;
        type = draw.shownType();
        number = draw.number;
        board = boardAtOpening(*index);
        if (!draw.own.empty()) search(has(draw.own, board.back()) ? board.back() : 0);
        settle();
    }

    void startFree(int64_t free, std::vector<std::string> prizeIds, std::vector<int64_t> kept) {
        ModelDraw draw;
        draw.key = keys++;
        draw.number = number = free;
        draw.type = type;
        draw.free = true;
        draw.resetGame = kept.empty();
        draw.prizeIds = std::move(prizeIds);
        draw.board = kept;
        pending = draw;
        current = -1;
        if (!kept.empty()) record();
    }

    void add(int64_t n) {
        if (has(board, n)) return;
        board.push_back(n);
        ModelDraw& draw = record();
        draw.started = true;
        draw.own.push_back(n);
        search(n);
        settle();
    }

    void undo() {
        if (board.empty()) return;
        const int64_t last = board.back();
        board.pop_back();
        ModelDraw& draw = record();
        if (has(draw.own, last)) erase(draw.own, last);
        else draw.tookBackKept = true;
        const auto entry = std::find_if(draw.wins.begin(), draw.wins.end(), [&](const auto& e) { return e.first == last; });
        if (entry != draw.wins.end()) {
            for (const std::string& card : entry->second) erase(draw.winners, card);
            draw.wins.erase(entry);
        }
        settle();
    }

    void reset() {
        board.clear();
        ModelDraw& draw = played();
        draw.own.clear();
        draw.wins.clear();
        draw.cleared = true;
        settle();
    }

    // True when the programme is finished and the organiser is asked.
    bool nextDraw() {
        const ModelDraw& now = played();
        std::optional<size_t> next;
        bool after = false;
        for (size_t i = 0; i < draws.size() && !next; ++i) {
            if (draws[i].key == now.key) after = true;
            else if (after && !draws[i].done && !draws[i].free) next = i;
        }
        if (!next) return true;
        find(current)->done = true;
        ModelDraw& draw = draws[*next];
        current = draw.key;
        type = draw.shownType();
        number = draw.number;
        if (draw.resetGame) board.clear();
        settle();
        return false;
    }

    void enterFree() {
        ModelDraw& draw = played();
        if (current >= 0) draw.done = true;
        board.clear();
        startFree(number + 1, draw.prizeIds, {});
    }

    void nextFree(bool clear) {
        ModelDraw& draw = played();
        if (current >= 0 && draw.free) draw.done = true;
        if (clear) board.clear();
        startFree(number + 1, draw.prizeIds, clear ? std::vector<int64_t>{} : board);
    }

    // A free draw keeps its type from the moment it is chosen; a draw of the programme
    // keeps the type it is played with beside its own.
    void setType(const std::string& shown) {
        type = shown;
        if (played().free) {
            record().type = shown;
            return;
        }
        ModelDraw& draw = played();
        draw.playedType = shown == draw.type ? std::nullopt : std::optional<std::string>(shown);
    }

    QStringList prizeLines() {
        QStringList lines;
        for (const std::string& id : played().prizeIds) lines << QString::fromStdString(prizeNames[id]);
        return lines;
    }

    bool marked(const std::string& cardId) const {
        return std::any_of(draws.begin(), draws.end(), [&](const ModelDraw& draw) {
            return std::find(draw.winners.begin(), draw.winners.end(), cardId) != draw.winners.end();
        });
    }
};

// ---- Boxes written from outside, as the program does when the screen has something to write ----

// A write refused at the chosen count: once (a passing failure), or from there on (the
// program ends at that write; nothing after it reaches the disk).
struct WriteFaults {
    enum class Kind { None, Once, End };
    Kind kind = Kind::None;
    int countdown = -1;
    bool armed = false;     // only the draw screen's own steps meet the fault
    bool ended = false;
    int stepWrites = 0;     // writes made by the step under way
    int endedAt = -1;       // which of the step's writes was refused when the program ended
};

// ---- The evening, on both sides ----

class Evening {
public:
    Evening(uint64_t seed, WriteFaults::Kind faults) : rng{seed * 2654435761ULL + 1} {
        auto& store = AppContext::instance().store();
        store.closeAll();
        for (std::string_view box : {kCardsBox, kGamesBox, kPrizesBox}) store.deleteBoxFromDisk(box);
        makeProgramme();
        for (int64_t number = 1; number <= 30; ++number) addCard(number, rng.below(3) != 2);
        putAll<LottoCard>(kCardsBox, newCards);
        newCards.clear();
        fault.kind = faults;
        if (faults != WriteFaults::Kind::None) fault.countdown = int(rng.below(70));
        store.setWriteGate([this](const std::string&) {
            if (fault.ended) throw std::runtime_error("the program has ended");
            if (!fault.armed) return;
            const int index = fault.stepWrites++;
            if (fault.countdown-- != 0) return;
            if (fault.kind == WriteFaults::Kind::End) {
                fault.ended = true;
                fault.endedAt = index;
            } else {
                log << " -- write " << index << " of the step refused once";
            }
            throw std::runtime_error("refused by the test");
        });
        model.open();
        screen = std::make_unique<LotoPageState>();
        learnIds();
    }
    ~Evening() {
        screen.reset();
        AppContext::instance().store().setWriteGate({});
        AppContext::instance().store().closeAll();
    }

    // One step, described in the log; "" after it when both sides agree.
    std::string step() {
        const EveningModel before = model;
        fault.stepWrites = 0;
        const bool settled = !screen->session().hasUnwrittenChanges();
        const size_t roll = rng.below(100);
        if (roll < 55 || !settled) screenStep(rng.below(100));
        else if (roll < 63) reopen(rng.percent(50));
        else if (roll < 75) editProgramme();
        else if (roll < 80) changeCards();
        else screenStep(rng.below(100));
        if (fault.ended) {
            // The program ended at a write: it starts again from what reached the disk.
            log << " -- the program ended at write " << fault.endedAt << " of the step";
            if (fault.endedAt == 0) model = before;
            // Nothing of the ended program reaches the disk, its last words included.
            screen.reset();
            AppContext::instance().store().closeAll();
            fault.ended = false;
            fault.kind = WriteFaults::Kind::None;
            model.open();
            screen = std::make_unique<LotoPageState>();
            learnIds();
        }
        log << "\n";
        return disagreement();
    }

    std::string steps() const { return log.str(); }

private:
    void screenStep(size_t roll) {
        fault.armed = true;
        if (roll < 64) {
            const int64_t n = numberToType();
            log << "typed " << n;
            screen->submitEntry(QString::number(n));
            model.add(n);
        } else if (roll < 67) {
            const int n = screen->randomDraw();
            log << "random " << n;
            if (n > 0) model.add(n);
        } else if (roll < 78) {
            log << "undo";
            screen->undoLastNumber();
            model.undo();
        } else if (roll < 82) {
            log << "reset";
            screen->resetGame();
            model.reset();
        } else if (roll < 91) {
            if (model.played().free) {
                const bool clear = rng.percent(50);
                log << (clear ? "free draw, cleared" : "free draw, kept");
                screen->nextFreeGame(clear);
                model.nextFree(clear);
            } else {
                log << "next draw";
                screen->showGameProgressDialog(true);
                if (screen->progress()->summary()) {
                    screen->confirmProgress();
                    model.enterFree();
                } else {
                    screen->confirmProgress();
                    if (model.nextDraw()) {
                        log << ", none left: free draws";
                        screen->continueInFreeDraw();
                        model.enterFree();
                    }
                }
            }
        } else {
            const QString type = QStringList{"Quine", "Double Quine", "Carton plein", ""}.at(qsizetype(rng.below(4)));
            log << "type '" << type.toStdString() << "'";
            screen->beginEdit();
            screen->setGameType(type);
            screen->applyEdit();
            model.setType(type.toStdString());
        }
        fault.armed = false;
        learnIds();
    }

    void reopen(bool restart) {
        fault.armed = true;
        log << (restart ? "program restarted" : "screen left and reopened");
        screen.reset();
        if (restart) AppContext::instance().store().closeAll();
        model.open();
        screen = std::make_unique<LotoPageState>();
        fault.armed = false;
        learnIds();
    }

    // The screen is left for the draws editor, then opened again.
    void editProgramme() {
        screen.reset();
        editInEditor();
        reopenAfterEdit();
    }

    void editInEditor() {
        EditorPageState editor;
        {
            const auto rowOf = [&](const ModelDraw& draw) {
                const std::vector<Game> listed = editor.listedGames();
                for (size_t row = 0; row < listed.size(); ++row)
                    if (listed[row].id == draw.id) return int(row);
                return -1;
            };
            std::vector<ModelDraw*> known;
            for (ModelDraw& draw : model.draws)
                if (!draw.id.empty()) known.push_back(&draw);
            if (known.empty()) {
                log << "editor: nothing to edit";
                return;
            }
            ModelDraw& draw = *known[rng.below(known.size())];
            const size_t what = rng.below(4);
            if (what == 0) {
                log << "editor: draw " << draw.number << " deleted";
                editor.toggleDraw(rowOf(draw));
                editor.deleteSelected();
                const int key = draw.key;
                model.draws.erase(std::remove_if(model.draws.begin(), model.draws.end(),
                                                 [&](const ModelDraw& d) { return d.key == key; }),
                                  model.draws.end());
            } else if (what == 1) {
                const int from = rowOf(draw);
                const int to = int(rng.below(model.draws.size() + 1));
                log << "editor: draw " << draw.number << " dropped at gap " << to;
                editor.moveDraw(from, to);
                moveInModel(size_t(from), size_t(to));
            } else if (what == 2) {
                log << "editor: draw " << draw.number << " reset choice toggled";
                editor.showDraw(rowOf(draw));
                editor.setResetGame(!draw.resetGame);
                editor.saveChanges();
                draw.resetGame = !draw.resetGame;
            } else {
                const std::string type = std::vector<std::string>{"Quine", "Double Quine", "Carton plein"}[rng.below(3)];
                log << "editor: draw " << draw.number << " made '" << type << "'";
                editor.showDraw(rowOf(draw));
                editor.chooseType(QString::fromStdString(type));
                editor.saveChanges();
                if (!draw.played() && draw.type != type) {
                    draw.type = type;
                    draw.playedType.reset();
                }
            }
        }
    }

    // The draws begun keep their places; any other move numbers the programme anew.
    void moveInModel(size_t from, size_t to) {
        if (from < to) --to;
        if (from == to) return;
        std::vector<ModelDraw> order = model.draws;
        ModelDraw moved = order[from];
        order.erase(order.begin() + std::ptrdiff_t(from));
        order.insert(order.begin() + std::ptrdiff_t(to), moved);
        for (size_t i = 0; i < order.size(); ++i)
            if (order[i].played() && order[i].key != model.draws[i].key) return;
        for (size_t i = 0; i < order.size(); ++i) order[i].number = int64_t(i) + 1;
        model.draws = order;
    }

    void reopenAfterEdit() {
        AppContext::instance().store().closeAll();
        model.open();
        screen = std::make_unique<LotoPageState>();
        learnIds();
    }

    // The screen is left for the card screen: a sale cancelled, a card deleted and its
    // number given to a new card, or cards imported.
    void changeCards() {
        screen.reset();
        auto box = AppContext::instance().store().openBox<LottoCard>(kCardsBox);
        const size_t what = rng.below(3);
        ModelCard& card = model.cards[rng.below(model.cards.size())];
        if (what == 0 && card.sold) {
            log << "sale of card " << card.number << " cancelled";
            std::optional<LottoCard> stored = box->get(card.id);
            stored->state = "printed";
            stored->buyer.reset();
            box->put(card.id, *stored);
            card.sold = false;
        } else if (what == 1) {
            log << "card " << card.number << " deleted, its number given to a new card";
            const int64_t number = card.number;
            box->remove(card.id);
            model.cards.erase(std::find_if(model.cards.begin(), model.cards.end(),
                                           [&](const ModelCard& c) { return c.id == card.id; }));
            addCard(number, true);
        } else {
            log << "cards imported";
            for (int i = 0; i < 2; ++i) addCard(int64_t(1 + rng.below(40)), true);
        }
        for (const LottoCard& added : newCards) box->put(added.id, added);
        newCards.clear();
        AppContext::instance().store().closeAll();
        model.open();
        screen = std::make_unique<LotoPageState>();
        learnIds();
    }

    // A free draw is named by the screen when it writes it.
    void learnIds() {
        if (model.current < 0 || !screen->session().hasCurrentRecord()) return;
        ModelDraw& draw = *model.find(model.current);
        if (draw.id.empty()) draw.id = screen->currentGame()->id;
    }

    // Mostly a number the card in view still lacks, row after row, so that rows and cards fill up and
    // wins come as they do in a hall; the others anywhere, drawn or not.
    int64_t numberToType() {
        if (rng.percent(10)) focus = rng.below(model.cards.size());
        focus %= model.cards.size();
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
            draw.key = model.keys++;
            draw.number = int64_t(i + 1);
            draw.type = types[rng.below(3)];
            draw.resetGame = i == 0 || rng.percent(50);
            Prize prize(std::string("prize-") + std::to_string(i), "Lot " + std::to_string(i + 1), "Partenaire", 10.0);
            draw.prizeIds = {prize.id};
            model.prizeNames[prize.id] = prize.name;
            const Game game = programmeDraw(draw.number, draw.type, draw.resetGame, {prize.id});
            draw.id = game.id;
            games.push_back(game);
            prizes.push_back(prize);
            model.draws.push_back(draw);
        }
        putAll<Game>(kGamesBox, games);
        putAll<Prize>(kPrizesBox, prizes);
    }

    // Each row five columns of the pool.
    void addCard(int64_t number, bool sold) {
        ModelCard card{"", number, sold, {{}, {}, {}}};
        for (int64_t column = 0; column < 9; ++column) {
            std::vector<int64_t> units = {1, 4, 7};
            std::swap(units[rng.below(3)], units[2]);
            std::swap(units[rng.below(2)], units[1]);
            for (size_t row = 0; row < 3; ++row) card.rows[row].push_back(column * 10 + units[row]);
        }
        for (std::vector<int64_t>& row : card.rows)
            while (row.size() > 5) row.erase(row.begin() + std::ptrdiff_t(rng.below(row.size())));
        const LottoCard stored = cardWithRows(number, sold ? "sold" : "new", card.rows, "Joueur " + std::to_string(number));
        card.id = stored.id;
        newCards.push_back(stored);
        model.cards.push_back(card);
    }

    // Card numbers, for the log.
    std::string names(const std::vector<std::string>& ids) const {
        std::string text;
        for (const std::string& id : ids) {
            const auto card = std::find_if(model.cards.begin(), model.cards.end(), [&](const ModelCard& c) { return c.id == id; });
            text += (text.empty() ? "" : ",") + (card == model.cards.end() ? std::string("?") : std::to_string(card->number));
        }
        return "[" + text + "]";
    }

    std::string disagreement() {
        std::ostringstream out;
        if (screen->drawnNumbers() != model.board) {
            out << "the board differs:";
            for (auto n : screen->drawnNumbers()) out << " " << n;
            out << " here;";
            for (auto n : model.board) out << " " << n;
            out << " in the model, draw " << screen->gameNumber() << (screen->isFreeDraw() ? " free" : "") << "\n";
        }
        if (screen->gameType().toStdString() != model.type) out << "the type differs\n";
        if (screen->isFreeDraw() != model.played().free) out << "free draw or not differs\n";
        if (screen->gameNumber() != model.number) out << "the draw's number differs\n";
        if (screen->prizeLines() != model.prizeLines()) out << "the prize lines differ\n";
        std::vector<std::string> found;
        for (const DrawWinner& card : screen->session().winners()) found.push_back(card.cardId);
        if (found != model.played().winners) out << "the winners found differ: " << names(found) << " here, "
                                                  << names(model.played().winners) << " in the model\n";
        if (screen->session().hasUnwrittenChanges()) return out.str();

        const std::vector<Game> games = stored<Game>(kGamesBox);
        if (games.size() != model.draws.size()) {
            out << games.size() << " draws stored:";
            for (const Game& game : games) out << " " << game.number << (game.freeDraw ? " (libre)" : "");
            out << "; expected:";
            for (const ModelDraw& draw : model.draws) out << " " << draw.number << (draw.free ? " (libre)" : "");
            out << "\n";
        }
        for (const Game& game : games) {
            const auto draw = std::find_if(model.draws.begin(), model.draws.end(),
                                           [&](const ModelDraw& d) { return d.id == game.id; });
            if (draw == model.draws.end()) {
                out << "draw " << game.number << " is not expected\n";
                continue;
            }
            std::vector<std::string> winners;
            for (const DrawWinner& card : game.winningCards) winners.push_back(card.cardId);
            if (winners != draw->winners)
                out << "draw " << game.number << " lists " << names(winners) << ", " << names(draw->winners) << " in the model\n";
            if (game.done != draw->done) out << "draw " << game.number << " done differs\n";
            if (game.freeDraw != draw->free) out << "draw " << game.number << " free differs\n";
            if (game.number != draw->number) out << "draw " << game.number << " is numbered " << draw->number << " here\n";
            if (game.resetGame != draw->resetGame) out << "draw " << game.number << " setting changed\n";
        }
        for (const LottoCard& card : stored<LottoCard>(kCardsBox))
            if (card.winner != model.marked(card.id)) out << "card " << card.number << " mark differs\n";
        return out.str();
    }

    Rng rng;
    const std::vector<int64_t> pool = numberPool();
    EveningModel model;
    WriteFaults fault;
    std::vector<LottoCard> newCards;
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
    static std::string play(uint64_t seed, WriteFaults::Kind faults = WriteFaults::Kind::None, int steps = 80) {
        Evening evening(seed, faults);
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
    for (uint64_t seed = 1; seed <= 300; ++seed) ASSERT_EQ(play(seed), "");
}

TEST_F(DrawEveningModelTest, AWriteThatFailsOnceIsMadeGoodByTheNext) {
    for (uint64_t seed = 1; seed <= 100; ++seed) ASSERT_EQ(play(seed, WriteFaults::Kind::Once), "");
}

TEST_F(DrawEveningModelTest, TheProgramEndingAtAnyWriteComesBackWhole) {
    for (uint64_t seed = 1; seed <= 150; ++seed) ASSERT_EQ(play(seed, WriteFaults::Kind::End), "");
}
