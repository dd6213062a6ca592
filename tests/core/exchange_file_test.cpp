// Exchange files: the exact text written, and what a read keeps, renews or leaves out,
// down to hostile files.
#include "core/exchange_file.h"

#include "core/card_grid.h"

#include "support/card7_grid.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <optional>

using namespace numora;
using numora::testing::kCard7;
using Json = nlohmann::ordered_json;

namespace {

// A valid sold card whose grid holds 15 numbers, five per row. It is the base element that each
// test edits with withKey.
const char* const kCard7Json =
    R"({"id":"c7","number":7,"numbersList":[[0,14,0,33,0,52,0,71,85],[5,0,27,0,46,0,63,0,88],)"
    R"([0,19,0,38,0,57,68,0,90]],"batch":"B","date":"","state":"sold","title":"Asso","buyer":null,)"
    R"("phone":null,"email":null,"winner":false,"flatNumbersList":[],"notes":null,"price":2.5})";

std::string arrayOf(std::initializer_list<std::string> elements) { return exchangeArray(elements); }

// ordered_json keeps key order, so a replaced key stays in its place and a new key is added last.
std::string withKey(const char* json, const std::string& key, const Json& value) {
    Json map = Json::parse(json);
    map[key] = value;
    return map.dump();
}

} // namespace

TEST(ExchangeFile, WritesCompactUtf8WithKeysInOrderAndDecimalsAsTheyRoundTrip) {
    // The card has no phone, which is written as null, and a price of 0.0, which must still be
    // written with its decimal point.
    LottoCard card(12, "Lot été", "", "sold", "Comité des fêtes", true, "Zoé", std::nullopt, "z@x.fr", 0.0);
    card.id = "c12";
    card.numbersList = kCard7;
    card.flatNumbersList = flattenNumbersList(kCard7);
    // qrcodeImage is set but does not appear in the expected text: the picture is never written to
    // the exchange file.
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

    // A prize status is written with the "PrizeStatus." prefix, and a prize without a number is
    // written with "number":null.
    const Prize prizes[] = {Prize("p1", "Panier garni", "Épicerie", 0.0, "", PrizeStatus::validated, 4),
                            Prize("p2", "Bon", "Mairie", 12.3, "à retirer", PrizeStatus::pending)};
    EXPECT_EQ(exchangeArray({exchangeElement(prizes[0]), exchangeElement(prizes[1])}),
              R"([{"id":"p1","name":"Panier garni","provider":"Épicerie","purchasePrice":0.0,"additionalInfo":"",)"
              R"("status":"PrizeStatus.validated","number":4},{"id":"p2","name":"Bon","provider":"Mairie",)"
              R"("purchasePrice":12.3,"additionalInfo":"à retirer","status":"PrizeStatus.pending","number":null}])");
    EXPECT_EQ(exchangeArray({}), "[]");
}

TEST(ExchangeFile, ATextThatIsNoUtf8CannotBeConverted) {
    // A title byte that is not valid UTF-8 makes writing throw instead of producing a broken file.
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
    // The card is compared through its toJson dump, so the id and every other field must survive
    // the round trip.
    EXPECT_EQ(cards.records[0].second.toJson().dump(), card.toJson().dump()); // id kept, every field equal

    const Prize prize("p-1", "Lot", "Fournisseur", 7.5, "info", PrizeStatus::pending, 2);
    const auto prizes = readExchange<Prize>(exchangeArray({exchangeElement(prize)}));
    ASSERT_EQ(prizes.records.size(), 1u);
    EXPECT_EQ(prizes.records[0].second.toJson(), prize.toJson());

    const Game game(4, "T", "Quine", "", false, false, "ready", {5, 6}, "", true, "", {"p-1"});
    const auto draws = readExchange<Game>(exchangeArray({exchangeElement(game)}));
    ASSERT_EQ(draws.records.size(), 1u);
    Json back = draws.records[0].second.toJson();
    // Only the id differs: restoring it makes the draw's JSON equal to the original, and a draw
    // that is not free writes no "free" key.
    EXPECT_NE(back["id"], game.id); // a draw read from a file is a new draw
    back["id"] = game.id;
    EXPECT_EQ(back, game.toJson());
    EXPECT_FALSE(back.contains("free"));

    // A free draw says so, after its other keys, and stays free.
    Game free(5, "Tirage 5 (libre)", "Quine", "", true, true, "done", {8}, "", true, "12");
    free.freeDraw = true;
    const std::string element = exchangeElement(free);
    // "free":true follows prizeIds as the last key, and reading it back keeps the draw free.
    EXPECT_NE(element.find(R"("prizeIds":[],"free":true})"), std::string::npos) << element;
    const auto freeDraws = readExchange<Game>(exchangeArray({element}));
    ASSERT_EQ(freeDraws.records.size(), 1u);
    EXPECT_TRUE(freeDraws.records[0].second.freeDraw);
}

TEST(ExchangeFile, CardsThatBreakTheCardRulesAreLeftOutAndCounted) {
    const auto grid = [](Grid g) { return Json(g); };
    // Each variant below breaks one card rule. "uneven" moves the 5 from row 1 to row 0 in the
    // same column, giving rows of 6, 4 and 5 that still total 15 numbers.
    Grid twoRows(kCard7.begin(), kCard7.begin() + 2);
    Grid shortRow = kCard7;
    shortRow[1].pop_back();
    Grid outOfColumn = kCard7;
    outOfColumn[0][1] = 20;
    Grid twice = kCard7;
    // Removing the 5 and putting a second 14 in the same column keeps 15 numbers but repeats one.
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
    // Nine, six and zero numbers, 15 in all: the empty row makes it unacceptable even though the
    // total is right.
    const Grid emptyRow = {{5, 14, 27, 33, 46, 52, 63, 71, 85}, {0, 19, 20, 38, 0, 57, 68, 0, 90}, {0, 0, 0, 0, 0, 0, 0, 0, 0}};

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
        {"9, 6 and 0 numbers: never a full card", withKey(kCard7Json, "numbersList", grid(emptyRow)), false},
        {"price 0", withKey(kCard7Json, "price", 0), true},
        {"price -2.5", withKey(kCard7Json, "price", -2.5), false},
        {"price -1", withKey(kCard7Json, "price", -1), false},
        {"price as text", withKey(kCard7Json, "price", "2.5"), false},
    };
    // Each case is read as a one-element array, so elements is always 1 and skipped() is 1 exactly
    // when the card is left out.
    for (const auto& c : cases) {
        const auto read = readExchange<LottoCard>(arrayOf({c.element}));
        EXPECT_EQ(read.records.size(), c.kept ? 1u : 0u) << c.what;
        EXPECT_EQ(read.elements, 1u) << c.what;
        EXPECT_EQ(read.skipped(), c.kept ? 0u : 1u) << c.what;
    }
}

// For every key of a card, a draw and a prize, that key is replaced by an object. The broken copy
// must be left out while the good copy after it is still read, giving exactly one record.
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
    // Drawn numbers must lie in 1..90 with no repeats. An empty list is valid.
    struct Case { Json drawn; bool kept; } cases[] = {
        {Json::array({1, 90, 45}), true}, {Json::array(), true}, {Json::array({0}), false},
        {Json::array({91}), false},       {Json::array({7, 8, 7}), false}, {Json::array({-3}), false},
    };
    for (const auto& c : cases) {
        const auto read = readExchange<Game>(arrayOf({withKey(exchangeElement(game).c_str(), "drawnNumbersList", c.drawn)}));
        EXPECT_EQ(read.records.size(), c.kept ? 1u : 0u) << c.drawn.dump();
    }
}

TEST(ExchangeFile, OnlyAMissingIdIsRenewedAnIdThatCannotBeKeptLeavesTheElementOut) {
    // An id is bounded at 255 bytes. Each "é" takes two bytes in UTF-8, so 128 of them make 256
    // bytes and are refused.
    const std::string longest(255, 'a');
    const std::string tooLong(256, 'a');
    std::string wideTooLong; // 128 characters, but 256 bytes: a key is bounded in bytes
    for (int i = 0; i < 128; ++i) wideTooLong += "é";
    // A null id is renewed as a new UUID of 36 characters, while an empty string id leaves the
    // element out.
    struct Case { Json id; std::optional<std::string> kept; } cases[] = {
        {"c7", "c7"},       {"ünïcode", "ünïcode"},  {longest, longest}, {nullptr, ""}, // "": a new UUID
        {"", std::nullopt}, {tooLong, std::nullopt}, {wideTooLong, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto cards = readExchange<LottoCard>(arrayOf({withKey(kCard7Json, "id", c.id)}));
        // This prize element has no status or number and is still read, so those keys are not
        // required.
        const auto prizes =
            readExchange<Prize>(arrayOf({withKey(R"({"name":"L","provider":"F","purchasePrice":1})", "id", c.id)}));
        if (!c.kept) {
            EXPECT_EQ(cards.records.size(), 0u) << c.id.dump();
            EXPECT_EQ(prizes.records.size(), 0u) << c.id.dump();
            EXPECT_EQ(cards.skipped() + prizes.skipped(), 2u);
            continue;
        }
        ASSERT_EQ(cards.records.size(), 1u);
        ASSERT_EQ(prizes.records.size(), 1u);
        for (const std::string& id : {cards.records[0].second.id, prizes.records[0].second.id}) {
            if (c.kept->empty()) EXPECT_EQ(id.size(), 36u) << c.id.dump(); // a new UUID
            else EXPECT_EQ(id, *c.kept);
        }
    }
    // An absent id is missing too.
    Json noId = Json::parse(kCard7Json);
    noId.erase("id");
    const auto read = readExchange<LottoCard>(arrayOf({noId.dump()}));
    ASSERT_EQ(read.records.size(), 1u);
    EXPECT_EQ(read.records[0].second.id.size(), 36u);
}

TEST(ExchangeFile, PlacesInTheArrayAreKeptAndOfOneIdOnlyTheLastIsReturned) {
    const std::string first = withKey(kCard7Json, "number", 1);
    const std::string second = withKey(kCard7Json, "number", 2);
    const std::string other = withKey(withKey(kCard7Json, "number", 3).c_str(), "id", "c8");
    // records pairs each record with its index in the array. Both c7 elements share an id, so only
    // the later one, at index 4, is returned. The first c7, "42" and "{}" make the three skipped.
    const auto read = readExchange<LottoCard>(arrayOf({first, other, "42", "{}", second}));
    EXPECT_EQ(read.elements, 5u);
    ASSERT_EQ(read.records.size(), 2u);
    EXPECT_EQ(read.skipped(), 3u);
    EXPECT_EQ(read.records[0].first, 1u);
    // Records come in array order, so c8 at index 1 comes before c7 at index 4.
    EXPECT_EQ(read.records[0].second.id, "c8");
    EXPECT_EQ(read.records[1].first, 4u);
    EXPECT_EQ(read.records[1].second.id, "c7");
    EXPECT_EQ(read.records[1].second.number, 2);

    // Draws never keep the file's id, so two equal draws are two draws.
    const std::string draw = exchangeElement(Game(1, "T", "Quine", "", false, false, "ready", {}, ""));
    // A draw's file id is never kept, so identical draws do not collapse into one.
    EXPECT_EQ(readExchange<Game>(arrayOf({draw, draw})).records.size(), 2u);

    // A status must carry the "PrizeStatus." prefix; bare "validated" leaves prize B out.
    const auto prizes = readExchange<Prize>(
        R"([{"name":"A","provider":"F","purchasePrice":1,"status":"PrizeStatus.draft"},)"
        R"({"name":"B","provider":"F","purchasePrice":1,"status":"validated"},)"
        R"({"name":"C","provider":"F","purchasePrice":1,"status":"PrizeStatus.validated"}])");
    EXPECT_EQ(prizes.records.size(), 2u);
    EXPECT_EQ(prizes.skipped(), 1u);
}

TEST(ExchangeFile, HugeNumbersNeverCrashAndFitOnlyWhereTheyFit) {
    // The number must be an integer in the signed 64-bit range, from −2^63 to 2^63 − 1. An
    // exponent or a fractional form such as 7.0 is refused.
    struct Case { const char* number; bool kept; } cases[] = {
        {"9223372036854775807", true},   {"-9223372036854775808", true}, {"9223372036854775808", false},
        {"18446744073709551616", false}, {"1e30", false},               {"7.0", false},
    };
    for (const auto& c : cases) {
        std::string element = withKey(kCard7Json, "number", 0);
        // The number is spliced in as raw text, replacing the 10 characters of "number":0, so the
        // JSON library does not first convert it.
        element.replace(element.find("\"number\":0"), 10, std::string("\"number\":") + c.number);
        EXPECT_EQ(readExchange<LottoCard>(arrayOf({element})).records.size(), c.kept ? 1u : 0u) << c.number;
    }
    // A price is read as a typed one: beyond any evening's, the card is left out.
    const auto price = readExchange<LottoCard>(arrayOf({withKey(kCard7Json, "price", 1.7976931348623157e308)}));
    EXPECT_TRUE(price.records.empty());
    const auto typed = readExchange<LottoCard>(arrayOf({withKey(kCard7Json, "price", 0.285)}));
    ASSERT_EQ(typed.records.size(), 1u);
    // 0.285 as a double lies just below 0.285, yet the price is rounded to the cent as the decimal
    // text reads, giving 0.29.
    EXPECT_EQ(typed.records[0].second.price, 0.29) << "to the cent as typed";
}

TEST(ExchangeFile, FilesThatAreNoArrayOfUtf8JsonFailAsAWhole) {
    const std::string bom = "\xEF\xBB\xBF";
    // A file must be exactly one JSON array in UTF-8, with optional whitespace and at most one
    // byte order mark. Anything else, including comments and trailing content, throws
    // ExchangeFileError for the whole file.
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
    // With a byte order mark, the card inside is still read.
    EXPECT_EQ(readExchange<LottoCard>(bom + "[" + kCard7Json + "]").records.size(), 1u);
}

TEST(ExchangeFile, DeepWideAndLongElementsAreLeftOutAndTheReadGoesOn) {
    // Nesting far too deep for one element leaves that element out, but the read goes on.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    const std::string deepInside = "{\"numbersList\":" + std::string(100, '[') + std::string(100, ']') + "}";
    std::string wide = "{\"notes\":[";
    // kMaxElementValues + 1 values in one array, one past the bound.
    for (size_t i = 0; i <= kMaxElementValues; ++i) wide += (i ? ",1" : "1");
    wide += "]}";
    std::string manyKeys = Json::parse(kCard7Json).dump();
    // The closing brace is dropped so kMaxObjectKeys extra keys can be appended to the valid card,
    // pushing it past the key bound.
    manyKeys.pop_back();
    for (size_t i = 0; i < kMaxObjectKeys; ++i) manyKeys += ",\"k" + std::to_string(i) + "\":0";
    manyKeys += "}";
    std::string longest;
    // The notes text has exactly kMaxLongTextChars characters, each two bytes, and is kept because
    // the bound counts characters.
    for (size_t i = 0; i < kMaxLongTextChars; ++i) longest += "é"; // counted in characters, not bytes
    std::string bigValid = withKey(withKey(kCard7Json, "notes", longest).c_str(), "id", "c8");

    const auto read = readExchange<LottoCard>(arrayOf({deep, kCard7Json, deepInside, wide, manyKeys, bigValid}));
    EXPECT_EQ(read.elements, 6u);
    ASSERT_EQ(read.records.size(), 2u);
    // Only the valid card at index 1 and the large but valid card at index 5 are kept.
    EXPECT_EQ(read.records[0].first, 1u);
    EXPECT_EQ(read.records[1].first, 5u);
    EXPECT_EQ(read.records[1].second.notes, longest);

    // The bounds leave room for what the program writes: a draw with all 90 numbers.
    std::vector<int64_t> all;
    // All 90 numbers, in descending order, must fit within the element bounds.
    for (int64_t n = 90; n >= 1; --n) all.push_back(n);
    const Game full(1, "T", "Carton plein", "", true, true, "done", all, "");
    EXPECT_EQ(readExchange<Game>(arrayOf({exchangeElement(full)})).records.size(), 1u);
}

TEST(ExchangeFile, AFiftyMegabyteTextLeavesItsElementOutAndTheRestIsRead) {
    const std::string notes(50u * 1024 * 1024, 'n');
    std::string card = kCard7Json;
    // The 12 characters of "notes":null are replaced by a 50 MiB string.
    card.replace(card.find("\"notes\":null"), 12, "\"notes\":\"" + notes + "\"");
    const auto read = readExchange<LottoCard>(arrayOf({"[1,2,3]", card, "{}", withKey(kCard7Json, "id", "c9")}));
    EXPECT_EQ(read.elements, 4u);
    ASSERT_EQ(read.records.size(), 1u);
    // The array, the empty object and the oversized card are left out; only c9 is read.
    EXPECT_EQ(read.records[0].second.id, "c9");
}

TEST(ExchangeFile, EveryTextHasABoundThatAPersonCouldType) {
    const std::string prizeJson = exchangeElement(Prize("p", "Lot", "F", 1.0, "i", PrizeStatus::draft, 1));
    const std::string drawJson = exchangeElement(Game(1, "T", "Quine", "", false, false, "ready", {1}, "", true, "", {"p"}));
    struct Case { int kind; const char* key; size_t bound; } cases[] = {
        {0, "batch", kMaxLineChars}, {0, "date", kMaxLineChars},   {0, "state", kMaxLineChars},
        {0, "title", kMaxLineChars}, {0, "buyer", kMaxLineChars},  {0, "phone", kMaxLineChars},
        {0, "email", kMaxLineChars}, {0, "notes", kMaxLongTextChars},
        {1, "title", kMaxLineChars}, {1, "type", kMaxLineChars},   {1, "prize", kMaxLineChars},
        {1, "state", kMaxLineChars}, {1, "typeManual", kMaxLineChars}, {1, "winner", kMaxLongTextChars},
        {2, "name", kMaxLineChars},  {2, "provider", kMaxLineChars}, {2, "additionalInfo", kMaxLongTextChars},
    };
    const std::string elements[] = {kCard7Json, drawJson, prizeJson};
    const auto kept = [](int kind, const std::string& text) {
        return kind == 0 ? readExchange<LottoCard>(text).records.size()
               : kind == 1 ? readExchange<Game>(text).records.size()
                           : readExchange<Prize>(text).records.size();
    };
    for (const auto& c : cases) {
        // Every text field is kept at its bound and left out with one character more.
        const std::string atBound(c.bound, 'x');
        EXPECT_EQ(kept(c.kind, arrayOf({withKey(elements[c.kind].c_str(), c.key, atBound)})), 1u) << c.key;
        EXPECT_EQ(kept(c.kind, arrayOf({withKey(elements[c.kind].c_str(), c.key, atBound + "y")})), 0u) << c.key;
    }
    // A draw's prize ids: each a line, at most kMaxPrizeIds of them.
    EXPECT_EQ(kept(1, arrayOf({withKey(drawJson.c_str(), "prizeIds", std::vector<std::string>(kMaxPrizeIds, "p"))})), 1u);
    EXPECT_EQ(kept(1, arrayOf({withKey(drawJson.c_str(), "prizeIds", std::vector<std::string>(kMaxPrizeIds + 1, "p"))})), 0u);
    // A QR picture is never taken from a file, whatever its size: it is made from the card.
    const auto qr = readExchange<LottoCard>(arrayOf({withKey(kCard7Json, "qrcodeImage", std::string(100000, 'Q'))}));
    ASSERT_EQ(qr.records.size(), 1u);
    // The QR picture from the file is dropped and the card is still kept.
    EXPECT_FALSE(qr.records[0].second.qrcodeImage);
}

TEST(ExchangeFile, PricesGoThroughThePriceReader) {
    const char* prize = R"({"id":"p","name":"L","provider":"F","purchasePrice":1})";
    // −0.0 is read as +0.0, checked with signbit below. Negative values and numbers given as text
    // are refused for both prize and card prices.
    struct Case { Json price; std::optional<double> kept; } cases[] = {
        {0, 0.0}, {12.5, 12.5}, {-0.0, 0.0}, {-10.0, std::nullopt}, {-1, std::nullopt}, {"10", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto prizes = readExchange<Prize>(arrayOf({withKey(prize, "purchasePrice", c.price)}));
        const auto cards = readExchange<LottoCard>(arrayOf({withKey(kCard7Json, "price", c.price)}));
        ASSERT_EQ(prizes.records.size(), c.kept ? 1u : 0u) << c.price.dump();
        ASSERT_EQ(cards.records.size(), c.kept ? 1u : 0u) << c.price.dump();
        if (!c.kept) continue;
        EXPECT_EQ(prizes.records[0].second.purchasePrice, *c.kept);
        EXPECT_FALSE(std::signbit(prizes.records[0].second.purchasePrice));
        EXPECT_EQ(cards.records[0].second.price, *c.kept);
    }
}

TEST(ExchangeFile, AnArrayPastTheCapIsRefusedAsAWholeAndAReadCanBeCancelled) {
    std::string atCap = "[";
    for (size_t i = 0; i < kMaxExchangeElements; ++i) atCap += i ? ",{}" : "{}";
    // An array of exactly kMaxExchangeElements elements is read, and each one is counted.
    EXPECT_EQ(readExchange<Prize>(atCap + "]").elements, kMaxExchangeElements);
    // One element more throws TooManyElementsError, whatever the extra element is: an object or a
    // bare number.
    EXPECT_THROW(readExchange<Prize>(atCap + ",{}]"), TooManyElementsError);
    EXPECT_THROW(readExchange<Prize>(atCap + ",1]"), TooManyElementsError);

    std::atomic<bool> cancelled{true};
    // A cancel flag already set before the read makes it throw ExchangeReadCancelled; once
    // cleared, the same text reads normally.
    EXPECT_THROW(readExchange<LottoCard>(arrayOf({kCard7Json}), &cancelled), ExchangeReadCancelled);
    cancelled = false;
    EXPECT_EQ(readExchange<LottoCard>(arrayOf({kCard7Json}), &cancelled).records.size(), 1u);
}
