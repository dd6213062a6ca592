// Exchange files: the exact text written, and what a read keeps, renews or leaves out,
// down to hostile files.
#include "core/exchange_file.h"

#include "core/card_grid.h"

#include "support/card7_grid.h"

#include <gtest/gtest.h>

using namespace numora;
using numora::testing::kCard7;
using Json = nlohmann::ordered_json;

namespace {

const char* const kCard7Json =
    R"({"id":"c7","number":7,"numbersList":[[0,14,0,33,0,52,0,71,85],[5,0,27,0,46,0,63,0,88],)"
    R"([0,19,0,38,0,57,68,0,90]],"batch":"B","date":"","state":"sold","title":"Asso","buyer":null,)"
    R"("phone":null,"email":null,"winner":false,"flatNumbersList":[],"notes":null,"price":2.5})";

std::string arrayOf(std::initializer_list<std::string> elements) { return exchangeArray(elements); }

std::string withKey(const char* json, const std::string& key, const Json& value) {
    Json map = Json::parse(json);
    map[key] = value;
    return map.dump();
}

} // namespace

TEST(ExchangeFile, WritesCompactUtf8WithKeysInOrderAndDecimalsAsTheyRoundTrip) {
    LottoCard card(12, "Lot été", "", "sold", "Comité des fêtes", true, "Zoé", std::nullopt, "z@x.fr", 0.0);
    card.id = "c12";
    card.numbersList = kCard7;
    card.flatNumbersList = flattenNumbersList(kCard7);
    card.qrcodeImage = "iVBORw0KGgo=";
    card.notes = "3 cartons";
    EXPECT_EQ(exchangeElement(card),
              R"({"id":"c12","number":12,"numbersList":[[0,14,0,33,0,52,0,71,85],[5,0,27,0,46,0,63,0,88],)"
              R"([0,19,0,38,0,57,68,0,90]],"batch":"Lot été","date":"","state":"sold","title":"Comité des fêtes",)"
              R"("buyer":"Zoé","phone":null,"email":"z@x.fr","winner":true,"flatNumbersList":[0,14,0,33,0,52,0,)"
              R"(71,85,5,0,27,0,46,0,63,0,88,0,19,0,38,0,57,68,0,90],"notes":"3 cartons","price":0.0})");

    Game game(3, "Tirage 3", "Autre", "Un vélo", true, false, "started", {90, 1, 45}, "Ligne", false, "12, 40",
              {"p1", "p2"});
    game.id = "g3";
    EXPECT_EQ(exchangeElement(game),
              R"({"id":"g3","number":3,"title":"Tirage 3","type":"Autre","prize":"Un vélo","started":true,)"
              R"("done":false,"state":"started","drawnNumbersList":[90,1,45],"typeManual":"Ligne",)"
              R"("resetGame":false,"winner":"12, 40","prizeIds":["p1","p2"]})");

    const Prize prizes[] = {Prize("p1", "Panier garni", "Épicerie", 0.0, "", PrizeStatus::validated, 4),
                            Prize("p2", "Bon", "Mairie", 12.3, "à retirer", PrizeStatus::pending)};
    EXPECT_EQ(exchangeArray({exchangeElement(prizes[0]), exchangeElement(prizes[1])}),
              R"([{"id":"p1","name":"Panier garni","provider":"Épicerie","purchasePrice":0.0,"additionalInfo":"",)"
              R"("status":"PrizeStatus.validated","number":4},{"id":"p2","name":"Bon","provider":"Mairie",)"
              R"("purchasePrice":12.3,"additionalInfo":"à retirer","status":"PrizeStatus.pending","number":null}])");
    EXPECT_EQ(exchangeArray({}), "[]");
}

TEST(ExchangeFile, ATextThatIsNoUtf8CannotBeConverted) {
    LottoCard card(1, "B", "", "new", std::string("Comit\xE9"), false);
    card.numbersList = kCard7;
    EXPECT_ANY_THROW(exchangeElement(card));
}

TEST(ExchangeFile, EachKindReadsBackWhatItWrote) {
    LottoCard card(7, "B", "2026-03-01", "Vendu", "Asso", true, "Marie", "06", "m@x.fr", 3.0);
    card.numbersList = kCard7;
    card.flatNumbersList = flattenNumbersList(kCard7);
    card.notes = "n";
    const auto cards = readExchange<LottoCard>(exchangeArray({exchangeElement(card)}));
    ASSERT_EQ(cards.records.size(), 1u);
    EXPECT_EQ(cards.records[0].second.toJson().dump(), card.toJson().dump()); // id kept, every field equal

    const Prize prize("p-1", "Lot", "Fournisseur", 7.5, "info", PrizeStatus::pending, 2);
    const auto prizes = readExchange<Prize>(exchangeArray({exchangeElement(prize)}));
    ASSERT_EQ(prizes.records.size(), 1u);
    EXPECT_EQ(prizes.records[0].second.toJson(), prize.toJson());

    const Game game(4, "T", "Quine", "", false, false, "ready", {5, 6}, "", true, "", {"p-1"});
    const auto draws = readExchange<Game>(exchangeArray({exchangeElement(game)}));
    ASSERT_EQ(draws.records.size(), 1u);
    Json back = draws.records[0].second.toJson();
    EXPECT_NE(back["id"], game.id); // a draw read from a file is a new draw
    back["id"] = game.id;
    EXPECT_EQ(back, game.toJson());
}

TEST(ExchangeFile, CardsThatBreakTheCardRulesAreLeftOutAndCounted) {
    const auto grid = [](Grid g) { return Json(g); };
    Grid twoRows(kCard7.begin(), kCard7.begin() + 2);
    Grid shortRow = kCard7;
    shortRow[1].pop_back();
    Grid outOfColumn = kCard7;
    outOfColumn[0][1] = 20;
    Grid twice = kCard7;
    twice[1][0] = 0;
    twice[1][1] = 14; // 14 again, in its column
    Grid fourteen = kCard7;
    fourteen[0][1] = 0;
    Grid sixteen = kCard7;
    sixteen[0][0] = 3;
    Grid negative = kCard7;
    negative[0][0] = -1;
    Grid uneven = kCard7; // 6, 4 and 5 numbers: a card typed by hand may be so
    uneven[1][0] = 0;
    uneven[0][0] = 5;

    struct Case { const char* what; std::string element; bool kept; } cases[] = {
        {"valid", kCard7Json, true},
        {"rows shared unevenly", withKey(kCard7Json, "numbersList", grid(uneven)), true},
        {"no grid", withKey(kCard7Json, "numbersList", nullptr), false},
        {"two rows", withKey(kCard7Json, "numbersList", grid(twoRows)), false},
        {"a row of 8", withKey(kCard7Json, "numbersList", grid(shortRow)), false},
        {"20 in the 10s", withKey(kCard7Json, "numbersList", grid(outOfColumn)), false},
        {"14 twice", withKey(kCard7Json, "numbersList", grid(twice)), false},
        {"14 numbers", withKey(kCard7Json, "numbersList", grid(fourteen)), false},
        {"16 numbers", withKey(kCard7Json, "numbersList", grid(sixteen)), false},
        {"-1", withKey(kCard7Json, "numbersList", grid(negative)), false},
        {"flat list of the grid", withKey(kCard7Json, "flatNumbersList", flattenNumbersList(kCard7)), true},
        {"flat list of another grid", withKey(kCard7Json, "flatNumbersList", flattenNumbersList(uneven)), false},
    };
    for (const auto& c : cases) {
        const auto read = readExchange<LottoCard>(arrayOf({c.element}));
        EXPECT_EQ(read.records.size(), c.kept ? 1u : 0u) << c.what;
        EXPECT_EQ(read.elements, 1u) << c.what;
        EXPECT_EQ(read.skipped(), c.kept ? 0u : 1u) << c.what;
    }
}

TEST(ExchangeFile, AValueOfTheWrongKindInAnyKeyLeavesTheElementOut) {
    Game game(1, "T", "Quine", "", false, false, "ready", {1}, "", true, "", {"p"});
    const Prize prize("p", "Lot", "F", 1.0, "i", PrizeStatus::draft, 1);
    const std::string elements[] = {kCard7Json, exchangeElement(game), exchangeElement(prize)};
    for (int kind = 0; kind < 3; ++kind) {
        const Json good = Json::parse(elements[kind]);
        for (const auto& [key, value] : good.items()) {
            if (kind == 1 && key == "id") continue; // a draw's id is never read
            const std::string bad = withKey(elements[kind].c_str(), key, Json::object({{"x", 1}}));
            const std::string text = arrayOf({bad, elements[kind]});
            const size_t kept = kind == 0   ? readExchange<LottoCard>(text).records.size()
                                : kind == 1 ? readExchange<Game>(text).records.size()
                                            : readExchange<Prize>(text).records.size();
            EXPECT_EQ(kept, 1u) << elements[kind] << " with " << key << " as an object";
        }
    }
}

TEST(ExchangeFile, DrawnNumbersMustBeOneTo90AndNeverTwice) {
    const Game game(1, "T", "Quine", "", false, false, "ready", {}, "");
    struct Case { Json drawn; bool kept; } cases[] = {
        {Json::array({1, 90, 45}), true}, {Json::array(), true}, {Json::array({0}), false},
        {Json::array({91}), false},       {Json::array({7, 8, 7}), false}, {Json::array({-3}), false},
    };
    for (const auto& c : cases) {
        const auto read = readExchange<Game>(arrayOf({withKey(exchangeElement(game).c_str(), "drawnNumbersList", c.drawn)}));
        EXPECT_EQ(read.records.size(), c.kept ? 1u : 0u) << c.drawn.dump();
    }
}

TEST(ExchangeFile, IdsThatCannotBeBoxKeysAreRenewedOthersKept) {
    const std::string longest(255, 'a');
    const std::string tooLong(256, 'a');
    struct Case { Json id; std::string kept; } cases[] = {
        {"c7", "c7"}, {"ünïcode", "ünïcode"}, {longest, longest}, {"", ""}, {tooLong, ""}, {nullptr, ""},
    };
    for (const auto& c : cases) {
        const auto cards = readExchange<LottoCard>(arrayOf({withKey(kCard7Json, "id", c.id)}));
        const auto prizes =
            readExchange<Prize>(arrayOf({withKey(R"({"name":"L","provider":"F","purchasePrice":1})", "id", c.id)}));
        ASSERT_EQ(cards.records.size(), 1u);
        ASSERT_EQ(prizes.records.size(), 1u);
        for (const std::string& id : {cards.records[0].second.id, prizes.records[0].second.id}) {
            if (c.kept.empty()) EXPECT_EQ(id.size(), 36u) << c.id.dump(); // a new UUID
            else EXPECT_EQ(id, c.kept);
        }
    }
}

TEST(ExchangeFile, PlacesInTheArrayAreKeptAndDuplicatesAllReturnedInOrder) {
    const std::string first = withKey(kCard7Json, "number", 1);
    const std::string second = withKey(kCard7Json, "number", 2);
    const auto read = readExchange<LottoCard>(arrayOf({first, "42", "{}", second}));
    EXPECT_EQ(read.elements, 4u);
    ASSERT_EQ(read.records.size(), 2u);
    EXPECT_EQ(read.records[0].first, 0u);
    EXPECT_EQ(read.records[1].first, 3u);
    EXPECT_EQ(read.records[1].second.id, "c7");
    EXPECT_EQ(read.records[1].second.number, 2);

    const auto prizes = readExchange<Prize>(
        R"([{"name":"A","provider":"F","purchasePrice":1,"status":"PrizeStatus.draft"},)"
        R"({"name":"B","provider":"F","purchasePrice":1,"status":"validated"},)"
        R"({"name":"C","provider":"F","purchasePrice":1,"status":"PrizeStatus.validated"}])");
    EXPECT_EQ(prizes.records.size(), 2u);
    EXPECT_EQ(prizes.skipped(), 1u);
}

TEST(ExchangeFile, HugeNumbersNeverCrashAndFitOnlyWhereTheyFit) {
    struct Case { const char* number; bool kept; } cases[] = {
        {"9223372036854775807", true},   {"-9223372036854775808", true}, {"9223372036854775808", false},
        {"18446744073709551616", false}, {"1e30", false},               {"7.0", false},
    };
    for (const auto& c : cases) {
        std::string element = withKey(kCard7Json, "number", 0);
        element.replace(element.find("\"number\":0"), 10, std::string("\"number\":") + c.number);
        EXPECT_EQ(readExchange<LottoCard>(arrayOf({element})).records.size(), c.kept ? 1u : 0u) << c.number;
    }
    const auto price = readExchange<LottoCard>(arrayOf({withKey(kCard7Json, "price", 1.7976931348623157e308)}));
    ASSERT_EQ(price.records.size(), 1u);
    EXPECT_EQ(price.records[0].second.price, 1.7976931348623157e308);
}

TEST(ExchangeFile, FilesThatAreNoArrayOfUtf8JsonFailAsAWhole) {
    const std::string bom = "\xEF\xBB\xBF";
    struct Case { std::string text; bool fails; } cases[] = {
        {"", true},
        {"   ", true},
        {"{}", true},
        {R"({"cards":[]})", true},
        {"42", true},
        {"\"[]\"", true},
        {"[1,", true},
        {"[]]", true},
        {"[] []", true},
        {"[{\"title\":\"Comit\xE9\"}]", true},       // Latin-1, not UTF-8
        {std::string("\xFF\xFE[\0]\0", 6), true},    // UTF-16
        {R"(["\ud800"])", true},                    // half a surrogate pair
        {"[1e400]", true},                          // beyond a double
        {"[] // note", true},
        {"[]", false},
        {" [ ] \n", false},
        {bom + "[]", false},
        {bom + "[" + kCard7Json + "]", false},
        {"\xEF\xBB[]", true},                       // two thirds of a mark
        {bom + bom + "[]", true},
    };
    for (const auto& c : cases) {
        if (c.fails) EXPECT_THROW(readExchange<LottoCard>(c.text), ExchangeFileError) << c.text;
        else EXPECT_NO_THROW(readExchange<LottoCard>(c.text)) << c.text;
    }
    EXPECT_EQ(readExchange<LottoCard>(bom + "[" + kCard7Json + "]").records.size(), 1u);
}

TEST(ExchangeFile, DeepWideAndLongElementsAreLeftOutAndTheReadGoesOn) {
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    const std::string deepInside = "{\"numbersList\":" + std::string(100, '[') + std::string(100, ']') + "}";
    std::string wide = "{\"notes\":[";
    for (size_t i = 0; i <= kMaxElementValues; ++i) wide += (i ? ",1" : "1");
    wide += "]}";
    std::string manyKeys = Json::parse(kCard7Json).dump();
    manyKeys.pop_back();
    for (size_t i = 0; i < kMaxObjectKeys; ++i) manyKeys += ",\"k" + std::to_string(i) + "\":0";
    manyKeys += "}";
    std::string bigValid = withKey(kCard7Json, "notes", std::string(1 << 20, 'n')); // long texts are fine

    const auto read = readExchange<LottoCard>(arrayOf({deep, kCard7Json, deepInside, wide, manyKeys, bigValid}));
    EXPECT_EQ(read.elements, 6u);
    ASSERT_EQ(read.records.size(), 2u);
    EXPECT_EQ(read.records[0].first, 1u);
    EXPECT_EQ(read.records[1].first, 5u);
    EXPECT_EQ(read.records[1].second.notes->size(), size_t(1) << 20);

    // The bounds leave room for what the program writes: a draw with all 90 numbers.
    std::vector<int64_t> all;
    for (int64_t n = 90; n >= 1; --n) all.push_back(n);
    const Game full(1, "T", "Carton plein", "", true, true, "done", all, "");
    EXPECT_EQ(readExchange<Game>(arrayOf({exchangeElement(full)})).records.size(), 1u);
}

TEST(ExchangeFile, AFiftyMegabyteFileIsReadWhole) {
    // One card carrying 50 MB of notes, between junk.
    const std::string notes(50u * 1024 * 1024, 'n');
    std::string card = kCard7Json;
    card.replace(card.find("\"notes\":null"), 12, "\"notes\":\"" + notes + "\"");
    const auto read = readExchange<LottoCard>(arrayOf({"[1,2,3]", card, "{}"}));
    EXPECT_EQ(read.elements, 3u);
    ASSERT_EQ(read.records.size(), 1u);
    EXPECT_EQ(read.records[0].second.notes, notes);
}
