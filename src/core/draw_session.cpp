#include "core/draw_session.h"

#include "core/card_state.h"
#include "core/draw_programme.h"
#include "core/game_winners.h"
#include "core/late_sale.h"

#include <algorithm>
#include <unordered_map>

namespace numora {
namespace {

bool holds(const std::vector<int64_t>& list, int64_t n) { return std::find(list.begin(), list.end(), n) != list.end(); }

bool sameCard(const DrawWinner& winner, const DrawWinner& card) {
    return winner.cardId.empty() || card.cardId.empty() ? winner.cardNumber == card.cardNumber
                                                        : winner.cardId == card.cardId;
}

// The board less the draw's own numbers: what it started with.
std::vector<int64_t> keptPart(const std::vector<int64_t>& board, const Game& draw) {
    std::vector<int64_t> kept;
    for (int64_t n : board)
        if (!holds(draw.drawnNumbersList, n)) kept.push_back(n);
    return kept;
}

// Where a draw of this number goes among draws sorted by number: after those of the
// same number, as a stable sort would put it.
size_t insertionPoint(const std::vector<Game>& games, int64_t number) {
    return size_t(std::upper_bound(games.begin(), games.end(), number,
                                   [](int64_t n, const Game& game) { return n < game.number; }) -
                  games.begin());
}

} // namespace

std::string DrawSession::freeDrawTitle(int64_t number) { return "Tirage " + std::to_string(number) + " (libre)"; }

DrawSession::DrawSession(std::shared_ptr<Box<Game>> draws, std::shared_ptr<Box<LottoCard>> cards, DrawFn random)
    : drawsBox_(std::move(draws)), cardsBox_(std::move(cards)), random_(std::move(random)) {
    if (drawsBox_ && drawsBox_->isOpen()) games_ = drawsBox_->values();
    sortByNumber(games_);
    nameWinners();
    if (const std::optional<size_t> index = drawInPlay(games_)) {
        takeUpAtOpening(*index);
    } else {
        shownType_ = kGameTypeFullCard;
        rule_ = winningRuleOf(shownType_);
        startFree(games_.empty() ? 1 : games_.back().number + 1, {}, {});
    }
    deriveMarks();
    openingFailures_ = flush();
}

// ---- Reading ----

Game* DrawSession::find(const std::string& id) {
    for (Game& game : games_)
        if (game.id == id) return &game;
    return nullptr;
}

const Game& DrawSession::current() const {
    if (pendingFree_) return *pendingFree_;
    return *const_cast<DrawSession*>(this)->find(currentId_);
}

Game& DrawSession::editable() { return const_cast<Game&>(current()); }

// A free draw becomes a record the moment it has something to keep.
Game& DrawSession::recorded() {
    if (!pendingFree_) return editable();
    Game draw = std::move(*pendingFree_);
    pendingFree_.reset();
    currentId_ = draw.id;
    markDirty(draw);
    const size_t at = insertionPoint(games_, draw.number);
    games_.insert(games_.begin() + std::ptrdiff_t(at), std::move(draw));
    return games_[at];
}

bool DrawSession::programmeDone() const { return everyProgrammeDrawDone(games_); }

bool DrawSession::isWinner(const std::string& cardId) const {
    const std::vector<DrawWinner>& cards = winners();
    return std::any_of(cards.begin(), cards.end(), [&](const DrawWinner& card) { return card.cardId == cardId; });
}

bool DrawSession::wonAnotherDraw(const std::string& cardId, int64_t cardNumber) const {
    const DrawWinner card{cardId, cardNumber};
    const Game& played = current();
    return std::any_of(games_.begin(), games_.end(), [&](const Game& game) {
        return game.id != played.id &&
               std::any_of(game.winningCards.begin(), game.winningCards.end(),
                           [&](const DrawWinner& winner) { return sameCard(winner, card); });
    });
}

bool DrawSession::listedByAnyDraw(const std::string& cardId) const {
    return std::any_of(games_.begin(), games_.end(), [&](const Game& game) {
        return std::any_of(game.winningCards.begin(), game.winningCards.end(),
                           [&](const DrawWinner& winner) { return winner.cardId == cardId; });
    });
}

// ---- Taking up a draw ----

// A type edited on this screen is the one the hall plays, at every opening too.
void DrawSession::showDraw(const Game& draw) {
    shownNumber_ = draw.number;
    shownPrize_ = draw.prize;
    shownType_ = draw.playedType();
    rule_ = winningRuleOf(shownType_);
}

// The draw comes back as its record left it; winners its numbers make that the record
// lacks (the program ended before it could write them) are recorded now.
void DrawSession::takeUpAtOpening(size_t index) {
    currentId_ = games_[index].id;
    showDraw(games_[index]);
    for (int64_t n : restoredBoard(games_, index)) putOnBoard(n);
    const std::vector<int64_t>& own = games_[index].drawnNumbersList;
    if (own.empty()) return;
    const int64_t last = board_.empty() ? 0 : board_.back();
    foundAgain_ = seekWinners(holds(own, last) ? last : 0);
}

// The board it starts with is the one on screen, cleared or kept as it says, and is
// stored in its play in the same write as the end of the draw before. Returns whether
// the board was cleared.
bool DrawSession::takeUpNext(size_t index) {
    Game& next = games_[index];
    currentId_ = next.id;
    showDraw(next);
    markDirty(next);
    if (keepsStartBoard(next)) {
        // Begun before (the programme was edited since): it comes back as it was.
        clearBoard();
        for (int64_t n : restoredBoard(games_, index)) putOnBoard(n);
        return next.resetGame;
    }
    const bool cleared = next.resetGame;
    if (cleared) clearBoard();
    next.play.startBoard = board_;
    for (int64_t n : next.drawnNumbersList)
        if (n >= 1 && n <= 90 && !drawn_.contains(n)) putOnBoard(n);
    return cleared;
}

void DrawSession::startFree(int64_t number, std::vector<std::string> prizeIds, std::vector<int64_t> startBoard) {
    const bool kept = !startBoard.empty();
    Game draw(number, freeDrawTitle(number), "", "", false, false, std::string(kGameStateReady), {}, "", !kept, "",
              std::move(prizeIds));
    draw.freeDraw = true;
    draw.play.startBoard = std::move(startBoard);
    writeShownType(draw);
    pendingFree_ = std::move(draw);
    currentId_.clear();
    shownNumber_ = number;
    shownPrize_.clear();
    if (kept) recorded();
}

// A type the drop-down offers is stored as it is; any other text is stored as "Autre"
// with the text as its precision, as the draws editor does.
void DrawSession::writeShownType(Game& draw) const {
    const bool offered = shownType_.empty() || shownType_ == kGameTypeQuine || shownType_ == kGameTypeDoubleQuine ||
                         shownType_ == kGameTypeFullCard;
    draw.type = offered ? shownType_ : std::string(kGameTypeOther);
    draw.typeManual = offered ? std::string() : shownType_;
}

// ---- The board ----

// The first change to a draw's board fixes the board it started with: the one on screen,
// less its own numbers. Until then a draw follows the programme as it stands.
void DrawSession::beginBoard(Game& draw) {
    if (!keepsStartBoard(draw)) draw.play.startBoard = keptPart(board_, draw);
}

void DrawSession::putOnBoard(int64_t number) {
    board_.push_back(number);
    drawn_.insert(number);
}

void DrawSession::clearBoard() {
    board_.clear();
    drawn_ = DrawnSet();
}

StepResult DrawSession::addNumber(int64_t number) {
    StepResult result;
    if (number >= 1 && number <= 90 && !drawn_.contains(number)) {
        Game& draw = recorded();
        beginBoard(draw);
        putOnBoard(number);
        inProgress_ = true;
        draw.start();
        draw.drawnNumbersList.push_back(number);
        markDirty(draw);
        result.accepted = true;
        result.number = number;
    }
    result.newWinners = seekWinners(result.number);
    result.failures = flush();
    return result;
}

// A number kept from the draw before is noted as taken back, so that a restart does
// not bring it back. The wins other numbers made stay, whatever the board and the type
// say now: after a reset, or a change of type, they were right when they were found.
StepResult DrawSession::undoLastNumber() {
    StepResult result;
    if (board_.empty()) return result;
    Game& draw = recorded();
    beginBoard(draw);
    const int64_t last = board_.back();
    board_.pop_back();
    drawn_.erase(last);
    result.accepted = true;
    result.number = last;
    auto& own = draw.drawnNumbersList;
    if (const auto it = std::find(own.begin(), own.end(), last); it != own.end()) own.erase(it);
    else draw.play.withdrawnKept.push_back(last);
    auto& byNumber = draw.play.winsByNumber;
    const auto entry = std::find_if(byNumber.begin(), byNumber.end(), [&](const NumberWins& e) { return e.number == last; });
    if (entry != byNumber.end()) {
        const std::vector<DrawWinner> withdrawn = std::move(entry->cards);
        const int64_t place = entry->place;
        byNumber.erase(entry);
        for (const DrawWinner& card : withdrawn) {
            auto& cards = draw.winningCards;
            const auto found =
                std::find_if(cards.begin(), cards.end(), [&](const DrawWinner& winner) { return sameCard(winner, card); });
            if (found != cards.end()) cards.erase(found);
        }
        draw.winner = winnerText(draw.winningCards);
        std::erase_if(draw.tieBreaks, [&](const TieBreak& lot) { return lot.place == place; });
        for (const DrawWinner& card : withdrawn)
            if (!card.cardId.empty() && !listedByAnyDraw(card.cardId)) setMark(card.cardId, false);
    }
    markDirty(draw);
    result.failures = flush();
    return result;
}

// The turned cells, the winners found and the cards' marks stay; the draw's play notes
// the reset, so that its board comes back empty after a restart too.
StepResult DrawSession::reset() {
    StepResult result;
    inProgress_ = false;
    clearBoard();
    result.boardCleared = true;
    Game& draw = editable();
    draw.drawnNumbersList.clear();
    std::optional<std::string> played = std::move(draw.play.playedType);
    draw.play = DrawPlay();
    draw.play.playedType = std::move(played);
    draw.play.boardCleared = true;
    draw.play.startBoard = std::vector<int64_t>();
    if (!pendingFree_) markDirty(draw);
    result.failures = flush();
    return result;
}

StepResult DrawSession::drawRandomNumber() {
    std::vector<int64_t> out;
    for (int64_t n = 1; n <= 90; ++n)
        if (!drawn_.contains(n)) out.push_back(n);
    if (out.empty()) return StepResult();
    return addNumber(out[size_t(drawChecked(random_, int(out.size())))]);
}

// ---- Ties ----

const NumberWins* DrawSession::winsOfLastNumber() const {
    if (board_.empty()) return nullptr;
    const std::vector<NumberWins>& byNumber = current().play.winsByNumber;
    const auto entry = std::find_if(byNumber.begin(), byNumber.end(),
                                    [&](const NumberWins& e) { return e.number == board_.back(); });
    return entry == byNumber.end() ? nullptr : &*entry;
}

SessionWinner DrawSession::named(const DrawWinner& card) const {
    SessionWinner winner{card.cardId, card.cardNumber, {}};
    if (cardsBox_ && cardsBox_->isOpen() && !card.cardId.empty())
        if (const std::optional<LottoCard> held = cardsBox_->get(card.cardId)) winner.buyer = held->buyer.value_or("");
    return winner;
}

const TieBreak* DrawSession::tieBreakOnLastNumber() const {
    const NumberWins* wins = winsOfLastNumber();
    if (!wins) return nullptr;
    const std::vector<TieBreak>& lots = current().tieBreaks;
    const auto lot = std::find_if(lots.begin(), lots.end(), [&](const TieBreak& t) { return t.place == wins->place; });
    return lot == lots.end() ? nullptr : &*lot;
}

std::vector<SessionWinner> DrawSession::tiedOnLastNumber() const {
    std::vector<SessionWinner> tied;
    const NumberWins* wins = winsOfLastNumber();
    if (!wins || wins->cards.size() < 2 || tieBreakOnLastNumber()) return tied;
    for (const DrawWinner& card : wins->cards) tied.push_back(named(card));
    return tied;
}

// One lot per tie: drawn once, it stands, so that nobody draws again until the answer
// suits.
TieBreakResult DrawSession::breakTie() {
    TieBreakResult result;
    const NumberWins* wins = winsOfLastNumber();
    if (!wins || wins->cards.size() < 2 || tieBreakOnLastNumber()) return result;
    TieBreak lot{wins->number, wins->cards, {}, wins->place};
    lot.chosen = lot.tied[size_t(drawChecked(random_, int(lot.tied.size())))];
    result.drawn = true;
    result.number = lot.number;
    for (const DrawWinner& card : lot.tied) result.tied.push_back(named(card));
    result.chosen = named(lot.chosen);
    Game& draw = editable();
    draw.tieBreaks.push_back(std::move(lot));
    markDirty(draw);
    result.failures = flush();
    return result;
}

// ---- Winners ----

void DrawSession::refreshSoldCards() {
    if (soldBox_ == cardsBox_.get() && soldRevision_ == cardsBox_->revision()) return;
    sold_.clear();
    cardsBox_->forEachValue([&](const LottoCard& card) {
        if (isSoldCardState(card.state))
            sold_.push_back({card.id, card.number, card.buyer.value_or(std::string()), CardRows(card.numbersList),
                             card.soldDuringDraw});
    });
    soldBox_ = cardsBox_.get();
    soldRevision_ = cardsBox_->revision();
}

// The sold cards of the cards box as it is now that play this board (cards sold before it
// began, or since the screen opened and before its first number) that win the draw
// being played and are not among its winners yet. A new win belongs to the number
// `madeBy` when that number made it; a card that wins without it too was made a winner
// by something else (a change of type, numbers kept from the draw before), and no undo
// of a number takes it back.
std::vector<SessionWinner> DrawSession::seekWinners(int64_t madeBy) {
    std::vector<SessionWinner> found;
    if (rule_ == WinningRule::None || !cardsBox_ || !cardsBox_->isOpen()) return found;
    refreshSoldCards();
    const std::vector<std::string> board = boardDrawIds();
    DrawnSet without = drawn_;
    without.erase(madeBy);
    std::vector<DrawWinner> made;
    for (const SoldCard& card : sold_) {
        if (!card.rows.wins(drawn_, rule_) || isWinner(card.id) || !playsOnBoard(card.soldDuringDraw, board)) continue;
        found.push_back({card.id, card.number, card.buyer});
        if (madeBy != 0 && !card.rows.wins(without, rule_)) made.push_back({card.id, card.number});
    }
    if (found.empty()) return found;
    Game& draw = recorded();
    for (const SessionWinner& winner : found) {
        draw.winningCards.push_back({winner.cardId, winner.cardNumber});
        setMark(winner.cardId, true);
    }
    if (!made.empty()) {
        auto& byNumber = draw.play.winsByNumber;
        auto entry = std::find_if(byNumber.begin(), byNumber.end(), [&](const NumberWins& e) { return e.number == madeBy; });
        if (entry == byNumber.end()) entry = byNumber.insert(byNumber.end(), NumberWins{madeBy, {}, nextPlace(draw)});
        entry->cards.insert(entry->cards.end(), made.begin(), made.end());
    }
    draw.winner = winnerText(draw.winningCards);
    markDirty(draw);
    return found;
}

// Draws written before cards were named by their identifier list them by number: each
// such number is taken to be the card holding it that the draw could have found, the
// first sold card marked winner, else the first sold card, else the first card at all.
void DrawSession::nameWinners() {
    for (Game& draw : games_)
        if (draw.winningCards.empty() && !draw.winner.empty())
            for (int64_t number : winnerNumbers(draw.winner)) draw.winningCards.push_back({std::string(), number});
    if (!cardsBox_ || !cardsBox_->isOpen()) return;
    const auto unnamed = [](const DrawWinner& card) { return card.cardId.empty(); };
    const bool any = std::any_of(games_.begin(), games_.end(), [&](const Game& draw) {
        return std::any_of(draw.winningCards.begin(), draw.winningCards.end(), unnamed) ||
               std::any_of(draw.play.winsByNumber.begin(), draw.play.winsByNumber.end(), [&](const NumberWins& e) {
                   return std::any_of(e.cards.begin(), e.cards.end(), unnamed);
               });
    });
    if (!any) return;
    std::unordered_map<int64_t, std::pair<int, std::string>> likeliest;  // by number: rank, card
    cardsBox_->forEachValue([&](const LottoCard& card) {
        const int rank = winnerLikelihood(card);
        const auto [at, added] = likeliest.try_emplace(card.number, rank, card.id);
        if (!added && rank > at->second.first) at->second = {rank, card.id};
    });
    const auto name = [&](DrawWinner& card) {
        if (!card.cardId.empty()) return;
        if (const auto it = likeliest.find(card.cardNumber); it != likeliest.end()) card.cardId = it->second.second;
    };
    for (Game& draw : games_) {
        for (DrawWinner& card : draw.winningCards) name(card);
        for (NumberWins& entry : draw.play.winsByNumber)
            for (DrawWinner& card : entry.cards) name(card);
    }
}

// A card is a winner exactly when a draw lists it. Without the draws, nothing is known
// to go by, and the marks stay as they are.
void DrawSession::deriveMarks() {
    if (!cardsBox_ || !cardsBox_->isOpen() || !drawsBox_ || !drawsBox_->isOpen()) return;
    std::unordered_set<std::string> listed;
    for (const Game& draw : games_)
        for (const DrawWinner& card : draw.winningCards)
            if (!card.cardId.empty()) listed.insert(card.cardId);
    cardsBox_->forEachValue([&](const LottoCard& card) {
        const bool winner = listed.count(card.id) > 0;
        if (card.winner != winner) dirtyMarks_[card.id] = winner;
    });
}

void DrawSession::setMark(const std::string& cardId, bool winner) { dirtyMarks_[cardId] = winner; }

// ---- The programme ----

StepResult DrawSession::nextDraw() {
    StepResult result;
    if (pendingFree_ || current().freeDraw) return result;
    const std::optional<size_t> index = indexOfGame(games_, currentId_);
    std::optional<size_t> next;
    for (size_t i = *index + 1; i < games_.size() && !next; ++i)
        if (!games_[i].done && !games_[i].freeDraw) next = i;
    if (!next) {
        result.programmeFinished = true;
        return result;
    }
    Game& finished = games_[*index];
    finished.finish();
    markDirty(finished);
    inProgress_ = false;
    result.boardCleared = takeUpNext(*next);
    result.failures = flush();
    return result;
}

StepResult DrawSession::enterFreeDraw() {
    StepResult result;
    std::vector<std::string> prizeIds = current().prizeIds;
    if (!pendingFree_) {
        Game& played = editable();
        if (!played.done) {
            played.finish();
            markDirty(played);
        }
    }
    inProgress_ = false;
    clearBoard();
    result.boardCleared = true;
    startFree(shownNumber_ + 1, std::move(prizeIds), {});
    result.failures = flush();
    return result;
}

// A free draw ends when the next one begins; a draw of the programme played when the
// organiser moved on to free draws stays as it was.
StepResult DrawSession::nextFreeDraw(bool clear) {
    StepResult result;
    std::vector<std::string> prizeIds = current().prizeIds;
    if (!pendingFree_ && current().freeDraw) {
        Game& played = editable();
        played.finish();
        markDirty(played);
    }
    std::vector<int64_t> kept;
    if (clear) {
        inProgress_ = false;
        clearBoard();
        result.boardCleared = true;
    } else {
        kept = board_;
    }
    startFree(shownNumber_ + 1, std::move(prizeIds), std::move(kept));
    result.failures = flush();
    return result;
}

// A draw of the programme keeps the type it is played with beside its own; a free draw
// has no other and is kept from the moment it is chosen, so a restart brings it back.
void DrawSession::applyType(std::string type) {
    shownType_ = std::move(type);
    rule_ = winningRuleOf(shownType_);
    if (current().freeDraw) {
        Game& draw = recorded();
        writeShownType(draw);
        markDirty(draw);
        return;
    }
    Game& draw = editable();
    std::optional<std::string> played;
    if (shownType_ != draw.getType()) played = shownType_;
    if (played == draw.play.playedType) return;
    draw.play.playedType = std::move(played);
    markDirty(draw);
}

std::vector<WriteFailure> DrawSession::setType(std::string type) {
    applyType(std::move(type));
    return flush();
}

StepResult DrawSession::edit(int64_t number, std::string type, std::string prizeText) {
    StepResult result;
    shownNumber_ = number;
    shownPrize_ = std::move(prizeText);
    applyType(std::move(type));
    if (current().freeDraw) {
        Game& draw = recorded();
        draw.number = number;
        draw.title = freeDrawTitle(number);
        draw.prize = shownPrize_;
        markDirty(draw);
        sortByNumber(games_);
    }
    result.failures = flush();
    return result;
}

// ---- Late sales ----

std::vector<std::string> DrawSession::boardDrawIds() const {
    std::vector<std::string> ids;
    if (pendingFree_) return ids;
    if (const std::optional<size_t> index = indexOfGame(games_, currentId_))
        for (size_t i : boardDraws(games_, *index)) ids.push_back(games_[i].id);
    return ids;
}

bool DrawSession::playsThisBoard(const LottoCard& card) const { return playsOnBoard(card.soldDuringDraw, boardDrawIds()); }

int64_t DrawSession::nextBoardNumber() const {
    if (pendingFree_) return shownNumber_ + 1;
    const std::optional<size_t> index = indexOfGame(games_, currentId_);
    return index ? nextEmptyBoardNumber(games_, *index) : shownNumber_ + 1;
}

int64_t DrawSession::nextPlace(const Game& draw) {
    int64_t last = 0;
    for (const NumberWins& entry : draw.play.winsByNumber) last = std::max(last, entry.place);
    for (const TieBreak& lot : draw.tieBreaks) last = std::max(last, lot.place);
    return last + 1;
}

// ---- Boxes ----

std::vector<WriteFailure> DrawSession::setCards(std::shared_ptr<Box<LottoCard>> cards) {
    cardsBox_ = std::move(cards);
    soldBox_ = nullptr;
    nameWinners();
    deriveMarks();
    return flush();
}

std::vector<WriteFailure> DrawSession::setDraws(std::shared_ptr<Box<Game>> draws) {
    drawsBox_ = std::move(draws);
    if (!pendingFree_) markDirty(current());
    deriveMarks();
    return flush();
}

// The draws first, in one append; the marks only once the draws that hold them are
// written, so that no mark stands without its draw.
std::vector<WriteFailure> DrawSession::flush() {
    std::vector<WriteFailure> failures;
    if (!dirtyDraws_.empty()) {
        if (!drawsBox_) {
            dirtyDraws_.clear();
        } else {
            std::vector<std::pair<std::string, Game>> entries;
            for (const Game& game : games_)
                if (dirtyDraws_.count(game.id)) entries.emplace_back(game.id, game);
            try {
                drawsBox_->putAll(entries);
                dirtyDraws_.clear();
            } catch (...) {
                failures.push_back({WriteFailure::Box::Draws, std::current_exception()});
                return failures;
            }
        }
    }
    if (dirtyMarks_.empty()) return failures;
    if (!cardsBox_) {
        dirtyMarks_.clear();
        return failures;
    }
    // The marks are no part of what the search reads: its cards stay good after the write.
    const bool soldCurrent = cardsBox_->isOpen() && soldBox_ == cardsBox_.get() && soldRevision_ == cardsBox_->revision();
    try {
        std::vector<std::pair<std::string, LottoCard>> entries;
        for (const auto& [id, winner] : dirtyMarks_) {
            std::optional<LottoCard> card = cardsBox_->get(id);
            if (!card || card->winner == winner) continue;
            card->winner = winner;
            entries.emplace_back(id, std::move(*card));
        }
        if (!entries.empty()) cardsBox_->putAll(entries);
        dirtyMarks_.clear();
    } catch (...) {
        failures.push_back({WriteFailure::Box::Cards, std::current_exception()});
        return failures;
    }
    if (soldCurrent) soldRevision_ = cardsBox_->revision();
    return failures;
}

} // namespace numora
