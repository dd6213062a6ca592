#pragma once
// One draw of the evening's programme ("tirage"): its type, prizes, drawn numbers
// and progress.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace numora {

inline constexpr std::string_view kGameTypeQuine = "Quine";
inline constexpr std::string_view kGameTypeDoubleQuine = "Double Quine";
inline constexpr std::string_view kGameTypeFullCard = "Carton plein";
inline constexpr std::string_view kGameTypeOther = "Autre";

inline constexpr std::string_view kGameStateDraft = "draft";
inline constexpr std::string_view kGameStateReady = "ready";
inline constexpr std::string_view kGameStateStarted = "started";
inline constexpr std::string_view kGameStateDone = "done";

// A card a draw found winning: its identifier, and its number as the draw's `winner`
// text lists it. A winner read from a draw written before cards were named by their
// identifier has none until the cards box tells which card held the number.
struct DrawWinner {
    std::string cardId;
    int64_t cardNumber = 0;
    bool operator==(const DrawWinner&) const = default;
};

// The cards one number of a draw made win, in the order found. The same number can come
// out twice in one draw (after a reset, or an undo): its place tells one coming from the
// other, each later place above every earlier one of the draw.
struct NumberWins {
    int64_t number = 0;
    std::vector<DrawWinner> cards;
    int64_t place = 0;
    bool operator==(const NumberWins&) const = default;
};

// Cards one number made win together, and the one of them the lot gave the prize to
// ("Départager"). The others stay winners of the draw; the lot only says who takes
// the prize. It belongs to the number's place: the same number out again later gets a
// lot of its own.
struct TieBreak {
    int64_t number = 0;             // the number that made them win
    std::vector<DrawWinner> tied;   // in the order found
    DrawWinner chosen;
    int64_t place = 0;              // the place of the wins it settles (NumberWins::place)
    bool operator==(const TieBreak&) const = default;
};

// The draw screen's account of a draw being played, beyond its numbers and winners:
// what a restart needs to rebuild the board as it stood and to let an undo take back
// exactly the wins its number made. It belongs to the evening, not to the programme:
// the draws editor and the exchange file never show it, and a draw that never had one
// is stored as it always was.
struct DrawPlay {
    // The board the draw started with (numbers kept from the draw before, or none), set
    // when it became the draw being played; none in a draw played before it was kept,
    // whose board is then worked out from the programme.
    std::optional<std::vector<int64_t>> startBoard;
    bool boardCleared = false;             // reset while it was played: its board starts from its own numbers
    std::vector<int64_t> withdrawnKept;    // numbers kept from the draws before it, taken back while it was played
    std::vector<NumberWins> winsByNumber;  // for its numbers that made winners, in the order drawn
    // The type the hall plays it with when "Édition de la partie" changed it; the draw's
    // own `type` stays the programme's.
    std::optional<std::string> playedType;
    bool empty() const {
        return !startBoard && !boardCleared && withdrawnKept.empty() && winsByNumber.empty() && !playedType;
    }
    bool operator==(const DrawPlay&) const = default;
};

struct Game {
    std::string id; // new UUID at construction
    int64_t number = 0;
    std::string title;
    std::string type;
    std::string prize;
    bool started = false;
    bool done = false;
    std::string state;
    std::vector<int64_t> drawnNumbersList;
    std::string typeManual;
    bool resetGame = true;
    std::string winner;                 // winning card numbers joined by ", "
    std::vector<std::string> prizeIds;  // identifiers of attached prizes
    // A draw played after the programme ("Continuer en tirage libre"), numbered after
    // the draws before it.
    bool freeDraw = false;
    // The cards it found winning, in the order found; `winner` lists their numbers.
    std::vector<DrawWinner> winningCards;
    // The lots drawn among cards that won on the same number, in the order drawn.
    std::vector<TieBreak> tieBreaks;
    DrawPlay play;

    Game(int64_t number, std::string title, std::string type, std::string prize, bool started, bool done,
         std::string state, std::vector<int64_t> drawnNumbersList, std::string typeManual, bool resetGame = true,
         std::string winner = "", std::vector<std::string> prizeIds = {});

    // typeManual when type is exactly "Autre", else type.
    std::string getType() const;
    // The type the hall plays it with: the one edited on the draw screen, else getType().
    std::string playedType() const { return play.playedType.value_or(getType()); }
    void start();  // started, state "started"
    void finish(); // done, state "done"
    // Started or done: what the draw screen has begun to play.
    bool played() const { return started || done; }

    nlohmann::ordered_json toJson() const;
    // Never keeps the map's "id": a game read from JSON is a new game.
    // Throws RecordJsonError on a missing or mistyped value.
    static Game fromJson(const nlohmann::ordered_json& map);
};

// "Brouillon", "Prêt", "Démarrée", "Terminée"; any other text unchanged.
std::string gameStateLabel(std::string_view state);

// "Remise à 0 des numéros" when the board is cleared, else "Conserver les numéros".
std::string resetGameLabel(bool resetGame);

} // namespace numora
