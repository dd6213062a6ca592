/*
 * Checks the Prize and Intermission records. Covered are the status labels, the "PrizeStatus.name"
 * text form, constructor defaults, the exact JSON text and the leniency of fromJson. ordered_json
 * keeps keys in insertion order, so the dumped strings compare byte for byte.
 */
#include "core/intermission.h"
#include "core/prize.h"
#include "core/record_json.h"

#include <gtest/gtest.h>

using namespace numora;
using Json = nlohmann::ordered_json;

TEST(Prize, StatusNamesLabelsAndTextForms) {
    const struct { PrizeStatus status; const char* label; const char* text; } cases[] = {
        {PrizeStatus::draft, "Brouillon", "PrizeStatus.draft"},
        {PrizeStatus::pending, "En attente", "PrizeStatus.pending"},
        {PrizeStatus::validated, "Validé", "PrizeStatus.validated"}};
    for (const auto& c : cases) {
        EXPECT_EQ(prizeStatusLabel(c.status), c.label);
        EXPECT_EQ(prizeStatusText(c.status), c.text);
        EXPECT_EQ(prizeStatusFromText(c.text), c.status);
    }
    // Only the qualified form parses, so a bare status name gives nothing.
    EXPECT_FALSE(prizeStatusFromText("validated"));
}

TEST(Prize, ConstructorDefaults) {
    const Prize generated(std::nullopt, "Panier", "Epicerie", 12.5);
    // Without an id, a 36-character one is generated. Status defaults to draft, the extra info to
    // an empty string, and the number to absent.
    EXPECT_EQ(generated.id.size(), 36u);
    EXPECT_EQ(generated.status, PrizeStatus::draft);
    EXPECT_EQ(generated.additionalInfo, "");
    EXPECT_FALSE(generated.number);
    EXPECT_EQ(Prize("given", "a", "b", 1).id, "given");
}

TEST(Prize, JsonForm) {
    const Prize prize("p1", "Panier", "Epicerie", 3, "", PrizeStatus::pending, 4);
    // A price passed as the integer 3 dumps as 3.0, so it is held as a floating value.
    EXPECT_EQ(prize.toJson().dump(), R"({"id":"p1","name":"Panier","provider":"Epicerie","purchasePrice":3.0,)"
                                     R"("additionalInfo":"","status":"PrizeStatus.pending","number":4})");
    const Prize back = Prize::fromJson(prize.toJson());
    EXPECT_EQ(back.toJson(), prize.toJson());
}

TEST(Prize, FromJsonTolerance) {
    // Missing id, status and number are filled with the defaults, and an integer price reads as
    // 2.0.
    const Prize a = Prize::fromJson(Json::parse(R"({"name":"n","provider":"p","purchasePrice":2})"));
    EXPECT_EQ(a.id.size(), 36u);
    EXPECT_EQ(a.status, PrizeStatus::draft);
    EXPECT_DOUBLE_EQ(a.purchasePrice, 2.0);
    EXPECT_FALSE(a.number);
    const Prize b = Prize::fromJson(
        Json::parse(R"({"id":"k","name":"n","provider":"p","purchasePrice":2.5,"status":"PrizeStatus.validated"})"));
    EXPECT_EQ(b.id, "k");
    EXPECT_EQ(b.status, PrizeStatus::validated);

    // Each text breaks one rule: a bare status name, a numeric status, a missing price, a price as
    // a string, a missing name, a fractional number, and a numeric id.
    for (const char* text :
         {R"({"name":"n","provider":"p","purchasePrice":1,"status":"validated"})",
          R"({"name":"n","provider":"p","purchasePrice":1,"status":2})",
          R"({"name":"n","provider":"p"})", R"({"name":"n","provider":"p","purchasePrice":"1"})",
          R"({"provider":"p","purchasePrice":1})", R"({"name":"n","provider":"p","purchasePrice":1,"number":1.5})",
          R"({"id":1,"name":"n","provider":"p","purchasePrice":1})"}) {
        EXPECT_THROW(Prize::fromJson(Json::parse(text)), RecordJsonError) << text;
    }
}

TEST(Intermission, DefaultsAndJsonForm) {
    Intermission pause("Pause", "Buvette ouverte", "", false);
    // The fourth argument lands in showImageFullScreen, and isActive, left out, defaults to true.
    EXPECT_TRUE(pause.isActive);
    // The id is set by hand so the dumped text is fixed.
    pause.id = "i";
    EXPECT_EQ(pause.toJson().dump(), R"({"id":"i","title":"Pause","message":"Buvette ouverte","imagePath":"",)"
                                     R"("isActive":true,"showImageFullScreen":false})");
}
