/*
 * Builds a draw, moves it through its states and writes and reads its JSON form. The constructor
 * always draws a new UUID and fromJson never reads "id", so every draw read back is a new record.
 * toJson writes its keys in a fixed order, and fromJson reads them back in that same order. start
 * and finish each set the flag and its matching state text together. The two label functions turn
 * a state code or the reset flag into the French text that is shown.
 */
#include "core/game.h"

#include "core/record_json.h"
#include "core/uuid.h"

#include <array>
#include <utility>

namespace numora {

using namespace record_json;

Game::Game(int64_t number, std::string title, std::string type, std::string prize, bool started, bool done,
           std::string state, std::vector<int64_t> drawnNumbersList, std::string typeManual, bool resetGame,
           std::string winner, std::vector<std::string> prizeIds)
    : id(newUuid()), number(number), title(std::move(title)), type(std::move(type)), prize(std::move(prize)),
      started(started), done(done), state(std::move(state)), drawnNumbersList(std::move(drawnNumbersList)),
      typeManual(std::move(typeManual)), resetGame(resetGame), winner(std::move(winner)),
      prizeIds(std::move(prizeIds)) {}

// For example, type "Autre" with typeManual "Bingo" gives "Bingo", while type "Quine" gives
// "Quine" whatever typeManual holds.
std::string Game::getType() const { return type == kGameTypeOther ? typeManual : type; }

void Game::start() {
    started = true;
    state = kGameStateStarted;
}

void Game::finish() {
    done = true;
    state = kGameStateDone;
}

nlohmann::ordered_json Game::toJson() const {
    // The ordered map keeps insertion order, so the keys come out in the order written here.
    // winningCards, tieBreaks and play are not written, so a draw read back from this map has none
    // of them.
    Json map = Json::object();
    map["id"] = id;
    map["number"] = number;
    map["title"] = title;
    map["type"] = type;
    map["prize"] = prize;
    map["started"] = started;
    map["done"] = done;
    map["state"] = state;
    map["drawnNumbersList"] = drawnNumbersList;
    map["typeManual"] = typeManual;
    map["resetGame"] = resetGame;
    map["winner"] = winner;
    map["prizeIds"] = prizeIds;
    // Only a free draw carries the key, so that a programme's file reads as it always did.
    if (freeDraw) map["free"] = true;
    return map;
}

Game Game::fromJson(const nlohmann::ordered_json& json) {
    const Json& map = requireObject(json, "game");
    // Arguments are read in key order so the first wrong value is the one reported.
    auto number = required<int64_t>(map, "number", toInt);
    auto title = required<std::string>(map, "title", toText);
    auto type = required<std::string>(map, "type", toText);
    auto prize = required<std::string>(map, "prize", toText);
    auto started = required<bool>(map, "started", toBool);
    auto done = required<bool>(map, "done", toBool);
    auto state = required<std::string>(map, "state", toText);
    // A missing drawnNumbersList or prizeIds reads as an empty list, while every other key except
    // "free" must be present.
    auto drawn = orDefault<std::vector<int64_t>>(map, "drawnNumbersList", toIntList, {});
    auto typeManual = required<std::string>(map, "typeManual", toText);
    auto resetGame = required<bool>(map, "resetGame", toBool);
    auto winner = required<std::string>(map, "winner", toText);
    auto prizeIds = orDefault<std::vector<std::string>>(map, "prizeIds", toTextList, {});
    // A missing "free" reads as false. It is set after construction because the constructor takes
    // no such argument.
    const bool freeDraw = orDefault<bool>(map, "free", toBool, false);
    Game game(number, std::move(title), std::move(type), std::move(prize), started, done, std::move(state),
              std::move(drawn), std::move(typeManual), resetGame, std::move(winner), std::move(prizeIds));
    game.freeDraw = freeDraw;
    return game;
}

std::string gameStateLabel(std::string_view state) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kLabels{{
        {kGameStateDraft, "Brouillon"},
        {kGameStateReady, "Prêt"},
        {kGameStateStarted, "Démarrée"},
        {kGameStateDone, "Terminée"},
    }};
    // A code not in the table comes back as it is: "paused" stays "paused".
    for (const auto& [code, label] : kLabels)
        if (state == code) return std::string(label);
    return std::string(state);
}

std::string resetGameLabel(bool resetGame) {
    return resetGame ? "Remise à 0 des numéros" : "Conserver les numéros";
}

} // namespace numora
