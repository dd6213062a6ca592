/*
 * Tests for Game: the constructor's defaults, start and finish moving the state, getType choosing
 * the manual type, a JSON round trip that replaces the stored identifier, which keys are required
 * or optional, and the French labels for states and the reset flag.
 */
#include "core/game.h"
#include "core/record_json.h"

#include <gtest/gtest.h>

using namespace numora;
using Json = nlohmann::ordered_json;

namespace {

// A record holding every key; its "kept?" id is one fromJson must not keep, and the three raw
// pieces join into one JSON text.
Json gameMap() {
    return Json::parse(R"({"id":"kept?","number":2,"title":"Tirage 2","type":"Quine","prize":"Panier","started":true,)"
                       R"("done":false,"state":"started","drawnNumbersList":[5,42],"typeManual":"",)"
                       R"("resetGame":false,"winner":"12, 7","prizeIds":["p1","p2"]})");
}

} // namespace

TEST(Game, DefaultsAndOperations) {
    // resetGame and winner are not passed, so they take their defaults: true and an empty text.
    Game game(1, "Tirage 1", "Quine", "", false, false, "ready", {}, "");
    EXPECT_TRUE(game.resetGame);
    EXPECT_EQ(game.winner, "");
    EXPECT_TRUE(game.prizeIds.empty());
    // start sets started and the "started" state while done stays false; finish then sets done and
    // "done".
    game.start();
    EXPECT_TRUE(game.started);
    EXPECT_EQ(game.state, "started");
    EXPECT_FALSE(game.done);
    game.finish();
    EXPECT_TRUE(game.done);
    EXPECT_EQ(game.state, "done");
}

TEST(Game, GetTypeUsesManualTypeOnlyForAutre) {
    const struct { const char* type; const char* manual; const char* expected; } cases[] = {
        {"Autre", "Ligne", "Ligne"}, {"Autre", "", ""}, {"autre", "Ligne", "autre"}, {"Quine", "x", "Quine"}};
    // Only the exact "Autre" switches to the manual type, even when that is empty; "autre" in
    // lower case stays the type.
    for (const auto& c : cases) {
        Game game(1, "", c.type, "", false, false, "ready", {}, c.manual);
        EXPECT_EQ(game.getType(), c.expected) << c.type;
    }
}

TEST(Game, JsonRoundTripGetsAFreshIdentifier) {
    const Json map = gameMap();
    const Game game = Game::fromJson(map);
    // fromJson gives the game a new identifier instead of the one in the map.
    EXPECT_NE(game.id, "kept?");
    EXPECT_EQ(game.winner, "12, 7");
    Json back = game.toJson();
    EXPECT_EQ(back["id"], game.id);
    // With the old id put back, the dump matches the input text, so every other value and the key
    // order survive.
    back["id"] = "kept?";
    EXPECT_EQ(back.dump(), map.dump());
}

TEST(Game, OptionalListsAndRequiredValues) {
    Json map = gameMap();
    // A missing drawnNumbersList and a null prizeIds both read as empty lists.
    map.erase("drawnNumbersList");
    map["prizeIds"] = nullptr;
    const Game game = Game::fromJson(map);
    EXPECT_TRUE(game.drawnNumbersList.empty());
    EXPECT_TRUE(game.prizeIds.empty());

    for (const char* key : {"number", "title", "type", "prize", "started", "done", "state", "typeManual", "resetGame",
                            "winner"}) {
        // Every other key is required: leaving it out or giving it an array fails.
        Json missing = gameMap();
        missing.erase(key);
        EXPECT_THROW(Game::fromJson(missing), RecordJsonError) << key;
        Json wrong = gameMap();
        wrong[key] = Json::array();
        EXPECT_THROW(Game::fromJson(wrong), RecordJsonError) << key;
    }
    Json badList = gameMap();
    // A prize list holding a number instead of text is refused.
    badList["prizeIds"] = Json::array({1});
    EXPECT_THROW(Game::fromJson(badList), RecordJsonError);
}

TEST(Game, Labels) {
    EXPECT_EQ(gameStateLabel("draft"), "Brouillon");
    EXPECT_EQ(gameStateLabel("ready"), "Prêt");
    EXPECT_EQ(gameStateLabel("started"), "Démarrée");
    EXPECT_EQ(gameStateLabel("done"), "Terminée");
    // An unknown state is returned unchanged.
    EXPECT_EQ(gameStateLabel("other"), "other");
    EXPECT_EQ(resetGameLabel(true), "Remise à 0 des numéros");
    EXPECT_EQ(resetGameLabel(false), "Conserver les numéros");
}
