/*
 * Tests for LottoCard and card states: construction defaults, the exact JSON written, a round trip
 * that drops the QR bytes, how fromJson treats missing, null and wrongly typed values, equality
 * and hashing by identifier alone, and the conversion between state codes and French labels.
 */
#include "core/card_state.h"
#include "core/lotto_card.h"
#include "core/record_json.h"

#include <gtest/gtest.h>

#include <unordered_set>

using namespace numora;
using Json = nlohmann::ordered_json;

namespace {

// A sold card with every optional field set, including QR bytes that toJson leaves out; each grid
// row holds nine places, with 0 where there is no number.
LottoCard soldCard() {
    LottoCard card(7, "B1", "", "sold", "Asso", false, "Marie", "0601", "m@x.fr", 2.5);
    card.numbersList = {{1, 0, 23, 0, 41, 0, 62, 0, 80}, {0, 12, 0, 34, 0, 55, 0, 77, 88},
                        {5, 0, 27, 0, 49, 0, 66, 0, 90}};
    card.flatNumbersList = std::vector<int64_t>{1, 0, 23};
    card.qrcodeImage = "iVBO";
    card.qrcodeImageBytes = std::vector<uint8_t>{1, 2, 3};
    card.notes = "table 4";
    return card;
}

} // namespace

TEST(LottoCard, ConstructionFillsDefaults) {
    LottoCard card(3, "B", "", "new", "T", false);
    // Each card gets a 36-character identifier, and two cards built alike get different ones.
    EXPECT_EQ(card.id.size(), 36u);
    EXPECT_TRUE(card.numbersList.empty());
    EXPECT_FALSE(card.buyer || card.phone || card.email || card.flatNumbersList || card.qrcodeImage ||
                 card.qrcodeImageBytes || card.notes || card.price);
    EXPECT_NE(card.id, LottoCard(3, "B", "", "new", "T", false).id);
}

// The dump fixes the key order, writes unset optional fields as null, and has no key for the QR
// bytes.
TEST(LottoCard, ToJsonWritesKeysInOrderWithNullsAndNoQrBytes) {
    LottoCard card(3, "B", "", "new", "T", false);
    card.id = "x";
    EXPECT_EQ(card.toJson().dump(),
              R"({"id":"x","number":3,"numbersList":[],"batch":"B","date":"","state":"new","title":"T",)"
              R"("buyer":null,"phone":null,"email":null,"winner":false,"flatNumbersList":null,)"
              R"("qrcodeImage":null,"notes":null,"price":null})");
}

TEST(LottoCard, JsonRoundTripKeepsEveryFieldButTheQrBytes) {
    const LottoCard card = soldCard();
    const LottoCard back = LottoCard::fromJson(Json::parse(card.toJson().dump()));
    EXPECT_EQ(back.id, card.id);  // card equality is identity only; the fields are compared below
    EXPECT_EQ(back.toJson(), card.toJson());
    EXPECT_FALSE(back.qrcodeImageBytes);
}

TEST(LottoCard, FromJsonTolerance) {
    // With most keys missing, defaults apply; the integer 3 is accepted as a price and read as
    // 3.0.
    const auto a = LottoCard::fromJson(Json::parse(R"({"price":3})"));
    ASSERT_TRUE(a.price);
    EXPECT_DOUBLE_EQ(*a.price, 3.0);
    EXPECT_EQ(a.state, "");
    EXPECT_EQ(a.number, 0);
    ASSERT_TRUE(a.flatNumbersList); // missing flat list reads as empty, not none
    EXPECT_TRUE(a.flatNumbersList->empty());
    EXPECT_FALSE(a.buyer);

    // An explicit null reads as no price, no buyer and a false winner.
    const auto b = LottoCard::fromJson(Json::parse(R"({"price":null,"buyer":null,"winner":null})"));
    EXPECT_FALSE(b.price);
    EXPECT_FALSE(b.winner);
    // Cards read without an id each get a new one, so they differ.
    EXPECT_NE(a.id, b.id);
    EXPECT_FALSE(a == b);

    const auto c = LottoCard::fromJson(Json::parse(R"({"id":"same","number":1})"));
    const auto d = LottoCard::fromJson(Json::parse(R"({"id":"same","number":2})"));
    // Cards with the same id are equal whatever their other fields, and hash alike, so a set keeps
    // one of them.
    EXPECT_EQ(c, d);
    EXPECT_EQ(std::hash<LottoCard>{}(c), std::hash<LottoCard>{}(d));
    EXPECT_EQ(std::unordered_set<LottoCard>({c, d}).size(), 1u);
}

TEST(LottoCard, FromJsonRejectsWrongKinds) {
    // Each text breaks one kind: text or 7.0 where an integer is needed, numbers where text is
    // needed, flat numbers where rows are needed, a number too large for a signed 64-bit integer,
    // or an array instead of an object.
    for (const char* text : {R"({"number":"7"})", R"({"number":7.0})", R"({"batch":3})", R"({"winner":"true"})",
                             R"({"price":"2"})", R"({"buyer":5})", R"({"numbersList":[[1,"2"]]})",
                             R"({"numbersList":[1,2]})", R"({"flatNumbersList":[1.5]})", R"({"id":42})",
                             R"({"notes":[]})", R"({"number":18446744073709551615})", R"([1,2])"}) {
        EXPECT_THROW(LottoCard::fromJson(Json::parse(text)), RecordJsonError) << text;
    }
}

// With two wrong keys, the error names the first one in the card's key order; in these cases that
// is also the first one in the text.
TEST(LottoCard, FromJsonNamesTheFirstWrongKeyInKeyOrder) {
    const struct { const char* text; const char* key; } cases[] = {
        {R"({"id":42,"number":"7"})", "id"},
        {R"({"number":"7","price":"2"})", "number"},
        {R"({"numbersList":[1],"winner":"yes"})", "numbersList"},
        {R"({"batch":1,"email":2})", "batch"},
        {R"({"winner":"yes","flatNumbersList":"x"})", "winner"},
        {R"({"qrcodeImage":1,"price":"2"})", "qrcodeImage"},
    };
    for (const auto& c : cases) {
        try {
            LottoCard::fromJson(Json::parse(c.text));
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const RecordJsonError& error) {
            const std::string named = "Invalid JSON value for \"" + std::string(c.key) + "\"";
            // Only the start of the message is compared, so the rest of it may change.
            EXPECT_EQ(std::string(error.what()).substr(0, named.size()), named) << c.text;
        }
    }
}

TEST(CardState, LabelsAndCanonicalForms) {
    const struct { const char* code; const char* label; } cases[] = {
        {"new", "Nouveau"}, {"printed", "Imprimé"}, {"sold", "Vendu"}, {"winner", "Gagnant"}};
    // Each function accepts both the code and the French label: cardStateLabel always gives the
    // label and canonicalCardState always gives the code.
    for (const auto& c : cases) {
        EXPECT_EQ(cardStateLabel(c.code), c.label);
        EXPECT_EQ(cardStateLabel(c.label), c.label);
        EXPECT_EQ(canonicalCardState(c.label), c.code);
        EXPECT_EQ(canonicalCardState(c.code), c.code);
    }
    // A value that is neither a code nor a label passes through unchanged.
    EXPECT_EQ(cardStateLabel("Sold"), "Sold");
    EXPECT_EQ(canonicalCardState(""), "");
    EXPECT_TRUE(isSoldCardState("Vendu"));
    EXPECT_TRUE(isSoldCardState("sold"));
    // Only the sold state, in either form, counts as sold; "winner" does not.
    EXPECT_FALSE(isSoldCardState("winner"));
}
