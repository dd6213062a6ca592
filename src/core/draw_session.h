#pragma once
// The evening's play as the draw screen runs it, without a window: which draw is played
// (a draw of the programme, or a free draw after it), the board it started with, its
// numbers in the order drawn, the cards each number made win, undo, reset, the move to
// the next draw and the free draws. It decides; the draw screen shows what it decided.
//
// The draws box is the truth. A step writes the draws it changed whole, in one append,
// before it returns: a number, the wins it made and the play go in one put, so that the
// program ending between two writes never keeps a number without its winners. The
// cards' winner marks follow the draws: they are written after them, and worked out
// again from every draw at each opening (a mark no draw holds is cleared, a missing one
// is set). At opening the winners of the draw being played are also sought again over
// its board, so a win the program did not live to record is found and recorded.
//
// A write that fails leaves the step made on screen and its draws and marks waiting:
// they go with the next write, so a passing failure mends itself, and the failure is
// handed to the screen to say. Without a readable draws box the evening is played
// without a record; without a readable cards box nobody wins.
//
// A draw keeps the board it started with (`DrawPlay::startBoard`, stored once it has a
// number), so editing the programme meanwhile (a draw deleted or moved, its reset
// choice changed) never changes a board being played. Free draws are draw records of
// their own (`Game::freeDraw`), numbered after the draws before them; one is written
// once it has something to keep (a number, or numbers kept from the draw before).
//
// Winners are cards, named by their identifier: a card deleted and its number given to
// another one, or a number held by two cards, never passes a win to the wrong card. A
// card sold while the board was under way plays from the next board that starts empty
// (late_sale.h), and the type a draw is played with, edited here, is kept in its play.
//
// Chance is the session's too: a number drawn at random (the random button, the
// automatic draw) is taken as a typed one, and the lot drawn among cards that won on
// the same number ("Départager") is written into that draw in one put, and taken back
// with the number that made them win. Both draw from one random source, seeded from
// the system unless a test gives its own.
#include "core/box.h"
#include "core/game.h"
#include "core/lotto_card.h"
#include "core/random_draw.h"
#include "core/winning_rule.h"

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace numora {

// A winner as the screen announces it.
struct SessionWinner {
    std::string cardId;
    int64_t cardNumber = 0;
    std::string buyer;
};

// A write that could not be made; what it held waits for the next one.
struct WriteFailure {
    enum class Box { Draws, Cards };
    Box box = Box::Draws;
    std::exception_ptr error;
};

// What one step did, for the screen to show, sound and say.
struct StepResult {
    bool accepted = false;                 // the board changed
    int64_t number = 0;                    // the number added or taken back
    bool boardCleared = false;             // the move cleared the board
    bool programmeFinished = false;        // no draw of the programme is left to move to
    std::vector<SessionWinner> newWinners; // found by this step, in the order of the cards box
    std::vector<WriteFailure> failures;
};

// The lot drawn among cards that won on the same number.
struct TieBreakResult {
    bool drawn = false;                  // false: no tie on the last number, or its lot is drawn
    int64_t number = 0;                  // the number that made them win
    std::vector<SessionWinner> tied;     // in the order found
    SessionWinner chosen;
    std::vector<WriteFailure> failures;
};

class DrawSession {
public:
    // Opens the evening as the boxes hold it: the first draw of the programme not done,
    // else the last free draw not done, else a new free draw. Either box may be missing.
    DrawSession(std::shared_ptr<Box<Game>> draws, std::shared_ptr<Box<LottoCard>> cards,
                DrawFn random = makeDefaultDraw());

    // ---- What is played ----
    // Every draw of the draws box (the programme and the free draws), by number.
    const std::vector<Game>& draws() const { return games_; }
    // The draw being played; a free draw not yet written is held here too.
    const Game& current() const;
    bool hasCurrentRecord() const { return !pendingFree_; }
    bool isFreeDraw() const { return current().freeDraw; }
    // The number, type and free prize text the screen shows.
    int64_t drawNumber() const { return shownNumber_; }
    const std::string& typeText() const { return shownType_; }
    WinningRule rule() const { return rule_; }
    const std::string& prizeText() const { return shownPrize_; }
    const std::vector<int64_t>& board() const { return board_; }
    const DrawnSet& drawn() const { return drawn_; }
    // A number has been taken since the draw began or was last cleared.
    bool inProgress() const { return inProgress_; }
    // Every draw of the programme (free draws aside) is done; true without any.
    bool programmeDone() const;
    // The cards the draw being played found winning, in the order found.
    const std::vector<DrawWinner>& winners() const { return current().winningCards; }
    bool isWinner(const std::string& cardId) const;
    // Another draw than the one being played found the card winning.
    bool wonAnotherDraw(const std::string& cardId, int64_t cardNumber) const;
    // The winners found again at opening, that the record lacked.
    const std::vector<SessionWinner>& foundAgainAtOpening() const { return foundAgain_; }
    // The failures of the writes made at opening.
    const std::vector<WriteFailure>& openingFailures() const { return openingFailures_; }
    // Draws or marks wait to be written after a failure.
    bool hasUnwrittenChanges() const { return !dirtyDraws_.empty() || !dirtyMarks_.empty(); }
    // Tries them again (the screen is being left); what still fails is answered.
    std::vector<WriteFailure> writePending() { return flush(); }

    // ---- Late sales ----
    // The card plays the board being played: it was not sold while that board was under way.
    bool playsThisBoard(const LottoCard& card) const;
    // The draw a card sold now would play from: the next one whose board starts empty.
    int64_t nextBoardNumber() const;

    // ---- Numbers ----
    // Takes the number (1 to 90, not yet drawn), then seeks the winners: a number
    // already drawn or off the board changes nothing, and the search runs all the same.
    StepResult addNumber(int64_t number);
    // Takes back the last number and the wins it made, and nothing else.
    StepResult undoLastNumber();
    // Clears the board; the winners found stand.
    StepResult reset();
    // A number drawn uniformly among those not out, then taken as addNumber takes it;
    // nothing changes when every number is out.
    StepResult drawRandomNumber();

    // ---- Ties ----
    // The cards the last number on the board made win together, when it made two or
    // more win and no lot has been drawn among them: the organiser may draw one.
    std::vector<SessionWinner> tiedOnLastNumber() const;
    // Draws one of them uniformly and records the lot in the draw, in one put.
    TieBreakResult breakTie();
    // The lot drawn among the cards the last number made win, if any.
    const TieBreak* tieBreakOnLastNumber() const;

    // ---- The programme ----
    // Finishes the draw of the programme being played and takes up the next one not done
    // after it; with none, nothing changes and the result says the programme is
    // finished (the organiser then chooses free draws, or to stay).
    StepResult nextDraw();
    // Finishes the draw of the programme being played and goes on in free draw, the
    // board cleared.
    StepResult enterFreeDraw();
    // The next free draw, the board cleared or kept.
    StepResult nextFreeDraw(bool clear);
    // The edit dialog: what the screen shows and the type the winners are sought for.
    // A free draw keeps them in its record (it becomes one); a draw of the programme
    // keeps its own number, prize and type, and the type it is played with in its play.
    StepResult edit(int64_t number, std::string type, std::string prizeText);
    // The type alone ("Type de partie" picked in the edit dialog).
    std::vector<WriteFailure> setType(std::string type);

    // The cards box opened again (after a repair): winners named by number only are
    // named again, and the marks worked out again.
    std::vector<WriteFailure> setCards(std::shared_ptr<Box<LottoCard>> cards);
    // The draws box opened again (after a repair): the draws played go to it whole.
    std::vector<WriteFailure> setDraws(std::shared_ptr<Box<Game>> draws);

    // "Tirage 3 (libre)".
    static std::string freeDrawTitle(int64_t number);

private:
    struct SoldCard {
        std::string id;
        int64_t number = 0;
        std::string buyer;
        CardRows rows;
        std::optional<std::string> soldDuringDraw;
    };

    Game* find(const std::string& id);
    Game& editable();
    Game& recorded();
    void takeUpAtOpening(size_t index);
    bool takeUpNext(size_t index);
    void startFree(int64_t number, std::vector<std::string> prizeIds, std::vector<int64_t> startBoard);
    void showDraw(const Game& draw);
    void writeShownType(Game& draw) const;
    void applyType(std::string type);
    void beginBoard(Game& draw);
    void putOnBoard(int64_t number);
    void clearBoard();
    void nameWinners();
    void deriveMarks();
    void refreshSoldCards();
    std::vector<SessionWinner> seekWinners(int64_t madeBy);
    void markDirty(const Game& draw) { dirtyDraws_.insert(draw.id); }
    std::vector<std::string> boardDrawIds() const;
    static int64_t nextPlace(const Game& draw);
    void setMark(const std::string& cardId, bool winner);
    bool listedByAnyDraw(const std::string& cardId) const;
    const NumberWins* winsOfLastNumber() const;
    SessionWinner named(const DrawWinner& card) const;
    std::vector<WriteFailure> flush();

    std::shared_ptr<Box<Game>> drawsBox_;
    std::shared_ptr<Box<LottoCard>> cardsBox_;
    DrawFn random_;
    std::vector<Game> games_;        // by number
    std::string currentId_;          // a draw of games_, unless a free draw is pending
    std::optional<Game> pendingFree_; // a free draw with nothing to keep yet
    int64_t shownNumber_ = 1;
    std::string shownType_;
    std::string shownPrize_;
    WinningRule rule_ = WinningRule::None;
    std::vector<int64_t> board_;
    DrawnSet drawn_;
    bool inProgress_ = false;
    std::vector<SessionWinner> foundAgain_;
    std::vector<WriteFailure> openingFailures_;

    // Written at the next flush: draws by identifier, and marks by card identifier.
    std::unordered_set<std::string> dirtyDraws_;
    std::map<std::string, bool> dirtyMarks_;

    // The sold cards as the search reads them, read again only when the box has changed.
    std::vector<SoldCard> sold_;
    const void* soldBox_ = nullptr;
    uint64_t soldRevision_ = 0;
};

} // namespace numora
