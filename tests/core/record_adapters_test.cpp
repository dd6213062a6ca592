/*
 * Tests the binary adapters that store records in a box. Codecs registers every record adapter in
 * one registry: encode writes a record as a tagged custom value, and decode takes it back out of
 * the std::any in the read Value. Helpers build record bodies by hand as a type tag, a one-byte
 * field count, then numbered fields. This lets tests compare exact bytes, feed damaged or extended
 * records, and let RecordFields stop at the field count an older reader knew. Optional groups of
 * fields are written only when set, so the count grows with them and older readers still work.
 */
#include "core/box_error.h"
#include "core/box_store.h"
#include "core/record_fields.h"
#include "core/record_adapters.h"
#include "core/record_fields.h"
#include "core/tagged_value_reader.h"
#include "core/tagged_value_writer.h"

#include "box_test_support.h"

using namespace numora;
using namespace numora::test;

namespace {

struct Codecs {
    // Writer and reader take this same registry, so a record is read back with the adapters it was
    // written with.
    std::shared_ptr<AdapterRegistry> registry = std::make_shared<AdapterRegistry>();
    Codecs() {
        registry->add(std::make_shared<GameAdapter>());
        registry->add(std::make_shared<LottoCardAdapter>());
        registry->add(std::make_shared<PrizeAdapter>());
        registry->add(std::make_shared<PrizeStatusAdapter>());
        registry->add(std::make_shared<IntermissionAdapter>());
        registry->add(std::make_shared<CashLineAdapter>());
    }
    // The copied buffer starts with the record's tag byte, then its field count, which is why
    // later checks look at bytes[1].
    template <class Record>
    ByteVector encode(const Record& record) const {
        TaggedValueWriter writer(registry.get());
        writer.writeCustom(record);
        return ByteVector(writer.data(), writer.data() + writer.size());
    }
    template <class Record>
    Record decode(const ByteVector& bytes) const {
        // The reader is given the whole buffer, tag included, and finds the adapter through the
        // registry.
        TaggedValueReader reader(bytes.data(), bytes.size(), registry.get());
        Value value = reader.read();
        // std::get throws if the value is not a custom one, and any_cast throws if the adapter
        // produced another record type.
        return std::any_cast<Record>(std::get<CustomValue>(value.data).object);
    }
};

// Integers go on the wire as the int tag followed by a double.
ByteVector intValue(int64_t v) {
    ByteVector out{kTagInt};
    putDouble(out, static_cast<double>(v));
    return out;
}

// Record body: tag, field count, then (number, value) entries.
ByteVector body(uint8_t tag, const std::vector<std::pair<uint8_t, ByteVector>>& fields) {
    // The field count is a single byte, taken from the number of entries given.
    ByteVector out{tag, static_cast<uint8_t>(fields.size())};
    for (const auto& [number, value] : fields) {
        out.push_back(number);
        out.insert(out.end(), value.begin(), value.end());
    }
    return out;
}

// Thirteen fields, 0 to 12, for a game with nothing extra. List tags are followed by a four-byte
// count, low byte first, so 0,0,0,0 is an empty int list. Field 12 is a text list holding one
// string of length 1, "p", which reads back as prizeIds.
std::vector<std::pair<uint8_t, ByteVector>> gameFields() {
    return {{0, textValue("g")}, {1, intValue(3)},      {2, textValue("Tirage 3")}, {3, textValue("Quine")},
            {4, textValue("")},  {5, {kTagBool, 0}},    {6, {kTagBool, 0}},         {7, textValue("ready")},
            {8, {kTagIntList, 0, 0, 0, 0}}, {9, textValue("")}, {10, {kTagBool, 1}}, {11, textValue("")},
            {12, {kTagTextList, 1, 0, 0, 0, 1, 0, 0, 0, 'p'}}};
}

} // namespace

// Sixteen fields are written even with the optionals empty. Each empty optional is a single 0
// byte, and field 10 is a real bool.
TEST(RecordAdapters, CardIsWrittenFieldByFieldWithNullsForEmptyOptionals) {
    Codecs codecs;
    LottoCard card(7, "B", "", "new", "T", false);
    card.id = "c";
    card.numbersList = {{1}};
    // The grid is a list holding one int list, whose single number 1 is written as a double.
    ByteVector grid{kTagList, 1, 0, 0, 0, kTagIntList, 1, 0, 0, 0};
    putDouble(grid, 1.0);
    const ByteVector expected =
        body(34, {{0, textValue("c")}, {1, intValue(7)}, {2, grid}, {3, textValue("B")}, {4, textValue("")},
                  {5, textValue("new")}, {6, textValue("T")}, {7, {0}}, {8, {0}}, {9, {0}}, {10, {kTagBool, 0}},
                  {11, {0}}, {12, {0}}, {13, {0}}, {14, {0}}, {15, {0}}});
    EXPECT_EQ(codecs.encode(card), expected);
}

TEST(RecordAdapters, CardRoundTripKeepsAllSixteenFields) {
    Codecs codecs;
    // A fully filled sold card, with the price left empty, must survive encoding and decoding.
    LottoCard card(12, "Lot A", "", "sold", "Asso", true, "Marie", std::nullopt, "m@x.fr", std::nullopt);
    card.numbersList = {{1, 0, 23, 0, 41, 0, 62, 0, 80}, {0, 12, 0, 34, 0, 55, 0, 77, 88}, {5, 0, 27, 0, 49, 0, 66, 0, 90}};
    card.qrcodeImage = "iVBOR";
    card.qrcodeImageBytes = std::vector<uint8_t>{0x89, 'P', 'N', 'G'};
    card.notes = "";
    const LottoCard back = codecs.decode<LottoCard>(codecs.encode(card));
    EXPECT_EQ(back.id, card.id);  // card equality is identity only; the fields are compared below
    // The JSON forms cover the card's fields. The image bytes and the absent optionals are checked
    // one by one below.
    EXPECT_EQ(back.toJson(), card.toJson());
    EXPECT_EQ(back.qrcodeImageBytes, card.qrcodeImageBytes);
    EXPECT_FALSE(back.price);
    EXPECT_FALSE(back.flatNumbersList);
    EXPECT_FALSE(back.phone);

    // An empty flat list is still present after the round trip and stays distinct from an absent
    // one.
    card.price = 2.0;
    card.flatNumbersList = std::vector<int64_t>{};
    const LottoCard again = codecs.decode<LottoCard>(codecs.encode(card));
    EXPECT_EQ(again.price, 2.0);
    EXPECT_EQ(again.flatNumbersList, std::vector<int64_t>{});
}

// A sold card keeps its sale's payment in four fields more, then the time its sale was
// taken back and the draw under way when it was sold. A card without any is written as
// before (above), and the versions before, which read sixteen and twenty fields, still
// read every field they know of a card that has them.
TEST(RecordAdapters, ACardsSaleIsSixFieldsMoreThatTheVersionsBeforeSkip) {
    Codecs codecs;
    // Price 2.67 sits in field 15 and is read below at that number.
    LottoCard card(5, "B", "", "sold", "T", false, "Marie", "", "", 2.67);
    card.numbersList = {{1, 0, 23}};
    card.paymentMethod = "cash";
    card.saleId = "s-1";
    card.soldAt = "2026-12-17T20:31:05.120";
    card.cashGiven = 20.0;
    card.cancelledAt = "2026-12-17T21:02:00.000";
    card.soldDuringDraw = "g-3";
    const ByteVector bytes = codecs.encode(card);
    ASSERT_GT(bytes.size(), 1u);
    // 22 is sixteen fields plus the six kept for the sale.
    EXPECT_EQ(bytes[1], 22);
    const LottoCard back = codecs.decode<LottoCard>(bytes);
    EXPECT_EQ(back.paymentMethod, card.paymentMethod);
    EXPECT_EQ(back.saleId, card.saleId);
    EXPECT_EQ(back.soldAt, card.soldAt);
    EXPECT_EQ(back.cashGiven, card.cashGiven);
    EXPECT_EQ(back.cancelledAt, card.cancelledAt);
    EXPECT_EQ(back.soldDuringDraw, card.soldDuringDraw);
    EXPECT_EQ(back.toJson(), card.toJson());

    for (const size_t known : {16, 20}) {
        // Starting after the tag byte, the reader is handed straight to RecordFields, as an older
        // version's adapter would do.
        TaggedValueReader reader(bytes.data() + 1, bytes.size() - 1, codecs.registry.get());
        // Only the first `known` fields are decoded, and the rest are stepped over.
        RecordFields before(reader, "LottoCard", known);
        EXPECT_EQ(before.text(0), card.id);
        EXPECT_EQ(before.text(5), "sold");
        EXPECT_EQ(before.optionalText(7), "Marie");
        EXPECT_EQ(before.optionalFloating(15), 2.67);
        if (known == 20) {
            EXPECT_EQ(before.optionalText(17), "s-1");
        }
        // Nothing is left unread after the fields the reader did not know, so a record following
        // this one would start at the right byte.
        EXPECT_EQ(reader.remaining(), 0u);
    }

    // Sold before payments were kept: nothing said.
    card.paymentMethod = card.saleId = card.soldAt = card.cancelledAt = card.soldDuringDraw = std::nullopt;
    card.cashGiven = std::nullopt;
    const ByteVector older = codecs.encode(card);
    // With every sale field cleared, the count falls back to 16.
    EXPECT_EQ(older[1], 16);
    const LottoCard unsaid = codecs.decode<LottoCard>(older);
    EXPECT_FALSE(unsaid.paymentMethod || unsaid.saleId || unsaid.soldAt || unsaid.cashGiven);
}

TEST(RecordAdapters, CashLineRoundTripAndItsRules) {
    Codecs codecs;
    // The amount is in cents: 800 here, split over three cards as 267, 267, 266.
    CashLine sale(CashLineKind::sale, "2026-12-17T20:31:05.120", 800);
    sale.method = "cash";
    sale.saleId = "s-1";
    sale.cardIds = {"a", "b", "c"};
    sale.cardNumbers = {21, 22, 23};
    sale.cardCents = {267, 267, 266};
    sale.buyer = "Guichet";
    sale.cashGiven = 2000;
    const CashLine back = codecs.decode<CashLine>(codecs.encode(sale));
    EXPECT_EQ(back.id, sale.id);
    EXPECT_EQ(back.kind, CashLineKind::sale);
    EXPECT_EQ(back.at, sale.at);
    EXPECT_EQ(back.amount, 800);
    EXPECT_EQ(back.method, sale.method);
    EXPECT_EQ(back.saleId, sale.saleId);
    EXPECT_EQ(back.cardIds, sale.cardIds);
    EXPECT_EQ(back.cardNumbers, sale.cardNumbers);
    EXPECT_EQ(back.cardCents, sale.cardCents);
    EXPECT_EQ(back.buyer, sale.buyer);
    EXPECT_EQ(back.cashGiven, sale.cashGiven);

    // A closing count carries no cards, method or cash given, and these come back empty.
    const CashLine count = codecs.decode<CashLine>(codecs.encode(CashLine(CashLineKind::closingCount, "t", 12345)));
    EXPECT_EQ(count.kind, CashLineKind::closingCount);
    EXPECT_TRUE(count.cardIds.empty());
    EXPECT_FALSE(count.method || count.cashGiven);

    // An unknown kind, or cards without their amounts, is a damaged line.
    const auto intList = [](std::vector<double> values) {
        // Built like the list bytes above: tag, a one-byte count padded with three zeros, then
        // each value as a double.
        ByteVector out{kTagIntList, uint8_t(values.size()), 0, 0, 0};
        for (const double value : values) putDouble(out, value);
        return out;
    };
    // Tag 38, eleven fields. One card id sits in field 6 and its number in field 7. Only the kind
    // in field 1 and the cents list in field 8 change between calls.
    const auto line = [&](const char* kind, std::vector<double> cents) {
        return body(38, {{0, textValue("l")}, {1, textValue(kind)}, {2, textValue("t")}, {3, intValue(5)}, {4, {0}},
                         {5, {0}}, {6, {kTagTextList, 1, 0, 0, 0, 1, 0, 0, 0, 'a'}}, {7, intList({7})},
                         {8, intList(std::move(cents))}, {9, {0}}, {10, {0}}});
    };
    EXPECT_EQ(codecs.decode<CashLine>(line("refund", {5})).kind, CashLineKind::refund);
    EXPECT_THROW(codecs.decode<CashLine>(line("gift", {5})), BoxError);
    // One card id against an empty amount list is refused.
    EXPECT_THROW(codecs.decode<CashLine>(line("refund", {})), BoxError);
}

TEST(RecordAdapters, GameFieldRules) {
    Codecs codecs;
    // The hand-built thirteen fields decode without any of the optional groups.
    const Game game = codecs.decode<Game>(body(33, gameFields()));
    EXPECT_EQ(game.id, "g");
    EXPECT_EQ(game.prizeIds, std::vector<std::string>{"p"});
    // Re-encoding gives the input bytes exactly, so this is how a game without extras is written.
    EXPECT_EQ(codecs.encode(game), body(33, gameFields()));

    auto withoutPrizes = gameFields();
    // Dropping field 12 leaves prizeIds empty, so that field may be absent.
    withoutPrizes.pop_back();
    EXPECT_TRUE(codecs.decode<Game>(body(33, withoutPrizes)).prizeIds.empty());

    auto withoutReset = gameFields();
    // Removing field 10 makes the decode throw, so that field is required.
    withoutReset.erase(withoutReset.begin() + 10);
    EXPECT_THROW(codecs.decode<Game>(body(33, withoutReset)), BoxError);

    // Later entries replace earlier ones; unknown field numbers are skipped.
    auto extra = gameFields();
    // Field 2 appears twice, and the body's count includes both entries and the unknown field 40.
    extra.push_back({2, textValue("Renamed")});
    extra.push_back({40, {kTagMap, 0, 0, 0, 0}});
    EXPECT_EQ(codecs.decode<Game>(body(33, extra)).title, "Renamed");

    ByteVector cut = body(33, gameFields());
    // Three bytes off the end cut into the last field's text, so the reader runs out of input
    // mid-value.
    cut.resize(cut.size() - 3);
    try {
        codecs.decode<Game>(cut);
        FAIL();
    } catch (const BoxError& error) {
        EXPECT_STREQ(error.what(), "Not enough bytes available.");
    }
}

// A draw with a play, named winners, lots drawn or marked free has eight fields more;
// one without is stored as before (above), so that a program that does not know them
// reads both.
TEST(RecordAdapters, GamePlayIsWrittenOnlyWhenThereIsOne) {
    Codecs codecs;
    Game game = codecs.decode<Game>(body(33, gameFields()));
    // A game read from the base fields has an empty play.
    EXPECT_TRUE(game.play.empty());
    game.play.boardCleared = true;
    game.play.withdrawnKept = {17, 30};
    // Each win holds a drawn number, its winning cards as id and card number, and a place. Each
    // tie break holds a number, the tied cards, the card chosen, and a place.
    game.play.winsByNumber = {{40, {{"c12", 12}, {"c47", 47}}, 3}, {8, {{"c3", 3}}, 4}};
    game.play.startBoard = std::vector<int64_t>{17, 30, 5};
    game.play.playedType = "Double Quine";
    game.winningCards = {{"c12", 12}, {"c47", 47}, {"c3", 3}, {"", 9}};
    game.tieBreaks = {{40, {{"c12", 12}, {"c47", 47}}, {"c47", 47}, 1}, {40, {{"c12", 12}, {"c47", 47}}, {"c12", 12}, 3}};
    game.freeDraw = true;
    const ByteVector bytes = codecs.encode(game);
    ASSERT_GT(bytes.size(), 1u);
    // Once the play holds anything, the game is written with 24 fields.
    EXPECT_EQ(bytes[1], 24);
    const Game back = codecs.decode<Game>(bytes);
    EXPECT_EQ(back.play, game.play);
    EXPECT_EQ(back.winningCards, game.winningCards);
    EXPECT_EQ(back.tieBreaks, game.tieBreaks);
    EXPECT_TRUE(back.freeDraw);
    EXPECT_EQ(back.prizeIds, game.prizeIds);

    // The version before knew 16 fields: it reads its own as it wrote them.
    {
        // No registry is needed because these fields hold only built-in values. The tag byte is
        // read by hand before RecordFields takes over.
        TaggedValueReader reader(bytes.data(), bytes.size(), nullptr);
        EXPECT_EQ(reader.readByte(), 33);
        RecordFields old(reader, "Game", 16);
        EXPECT_TRUE(old.boolean(13));
        EXPECT_EQ(old.intList(14), (std::vector<int64_t>{17, 30}));
        // Field 15 keeps the wins in the old flat form: the drawn number, then the winning cards'
        // numbers without ids, so 40, 12, 47.
        EXPECT_EQ(old.intLists(15), (std::vector<std::vector<int64_t>>{{40, 12, 47}, {8, 3}}));
    }

    // The version before knew 20: it reads its own and passes the lots over.
    {
        TaggedValueReader reader(bytes.data(), bytes.size(), nullptr);
        EXPECT_EQ(reader.readByte(), 33);
        RecordFields old(reader, "Game", 20);
        EXPECT_TRUE(old.boolean(16));
        // At 20 known fields, field 18 is present and read rather than null.
        EXPECT_FALSE(old.isNull(18));
    }

    // The version before knew 21: its lots, and neither the type played nor the places.
    {
        TaggedValueReader reader(bytes.data(), bytes.size(), nullptr);
        EXPECT_EQ(reader.readByte(), 33);
        RecordFields old(reader, "Game", 21);
        // At 21, field 20 holds the lots.
        EXPECT_FALSE(old.isNull(20));
        EXPECT_EQ(old.text(3), "Quine") << "the draw's own type stays the programme's";
    }

    // What that version writes (no places) reads with places in the order of its wins,
    // each lot at its number's, or 0 once its wins went with a reset.
    {
        // A plain Value written with no registry, used to build field bytes from nested lists.
        const auto encoded = [](const Value& value) {
            TaggedValueWriter writer(nullptr);
            writer.write(value);
            return ByteVector(writer.data(), writer.data() + writer.size());
        };
        // A winner in the older form is a two-item list of id and card number.
        const auto card = [](const char* id, int64_t number) { return Value(ValueList{std::string(id), number}); };
        auto written = gameFields();
        // Field 19 holds the wins as [number, [cards]] with no place. Field 20 holds the lots as
        // [number, tied cards, chosen card], also with no place.
        written.push_back({19, encoded(ValueList{ValueList{int64_t(40), ValueList{card("c12", 12)}},
                                                 ValueList{int64_t(8), ValueList{card("c3", 3), card("c4", 4)}}})});
        written.push_back({20, encoded(ValueList{
                                   ValueList{int64_t(55), ValueList{card("c5", 5), card("c6", 6)}, card("c5", 5)},
                                   ValueList{int64_t(8), ValueList{card("c3", 3), card("c4", 4)}, card("c4", 4)}})});
        const Game read = codecs.decode<Game>(body(33, written));
        // Places follow the order of the wins: 40 first gives 1, and 8 second gives 2.
        ASSERT_EQ(read.play.winsByNumber.size(), 2u);
        EXPECT_EQ(read.play.winsByNumber[0].place, 1);
        EXPECT_EQ(read.play.winsByNumber[1].place, 2);
        ASSERT_EQ(read.tieBreaks.size(), 2u);
        // The lot on 55 matches no remaining win, so it gets 0. The lot on 8 takes that win's
        // place, 2.
        EXPECT_EQ(read.tieBreaks[0].place, 0);
        EXPECT_EQ(read.tieBreaks[1].place, 2);
        // The older form has no played type, so none is read.
        EXPECT_FALSE(read.play.playedType);
    }

    // What it writes reads here with its winning cards named by number only.
    auto written = gameFields();
    // Only the flat field 15 is given: one int list holding 40 and 12.
    written.push_back({15, {kTagList, 1, 0, 0, 0, kTagIntList, 2, 0, 0, 0}});
    putDouble(written.back().second, 40);
    putDouble(written.back().second, 12);
    const Game fromBefore = codecs.decode<Game>(body(33, written));
    ASSERT_EQ(fromBefore.play.winsByNumber.size(), 1u);
    // A win read from the flat form names its card by number only, with an empty id.
    EXPECT_EQ(fromBefore.play.winsByNumber[0].cards, (std::vector<DrawWinner>{{"", 12}}));
    // Fields not written stay absent or false.
    EXPECT_FALSE(fromBefore.play.startBoard);
    EXPECT_FALSE(fromBefore.freeDraw);

    // An entry with no number is a damaged record, not an empty win.
    auto damaged = gameFields();
    // An empty int list in field 15 has no drawn number to stand on.
    damaged.push_back({15, {kTagList, 1, 0, 0, 0, kTagIntList, 0, 0, 0, 0}});
    EXPECT_THROW(codecs.decode<Game>(body(33, damaged)), BoxError);
    auto badWinners = gameFields();
    // Field 18 given as an empty text list is refused as well.
    badWinners.push_back({18, {kTagTextList, 0, 0, 0, 0}});
    EXPECT_THROW(codecs.decode<Game>(body(33, badWinners)), BoxError);
    auto badLots = gameFields();
    // A lot entry that is an empty int list is refused in the same way.
    badLots.push_back({20, {kTagList, 1, 0, 0, 0, kTagIntList, 0, 0, 0, 0}});
    EXPECT_THROW(codecs.decode<Game>(body(33, badLots)), BoxError);
}

TEST(RecordAdapters, PrizeStatusAndIdentifierRules) {
    Codecs codecs;
    // Tag 35, with field 0 left out on request. The status bytes go into field 5 exactly as given.
    const auto prizeWith = [](ByteVector status, bool withId) {
        std::vector<std::pair<uint8_t, ByteVector>> fields;
        if (withId) fields.push_back({0, textValue("p")});
        ByteVector price{kTagDouble};
        putDouble(price, 4.5);
        fields.insert(fields.end(), {{1, textValue("Panier")}, {2, textValue("Epicerie")}, {3, price},
                                     {4, textValue("")}, {5, status}, {6, {0}}});
        return body(35, fields);
    };
    // The status is byte 36 followed by an index: 0, 1 and 2 give draft, pending and validated. An
    // index of 7 and a null both fall back to draft.
    const struct { ByteVector status; PrizeStatus expected; } cases[] = {
        {{36, 1}, PrizeStatus::pending}, {{36, 2}, PrizeStatus::validated}, {{36, 0}, PrizeStatus::draft},
        {{36, 7}, PrizeStatus::draft},   {{0}, PrizeStatus::draft}};
    for (const auto& c : cases) EXPECT_EQ(codecs.decode<Prize>(prizeWith(c.status, true)).status, c.expected);

    // A prize read without an id gets a fresh 36-character one. Two decodes of the same bytes get
    // different ids.
    const Prize generated = codecs.decode<Prize>(prizeWith({36, 1}, false));
    EXPECT_EQ(generated.id.size(), 36u);
    EXPECT_NE(generated.id, codecs.decode<Prize>(prizeWith({36, 1}, false)).id);

    // The status written as text is refused, even in the form the JSON uses.
    EXPECT_THROW(codecs.decode<Prize>(prizeWith(textValue("PrizeStatus.draft"), true)), BoxError);

    const Prize prize("p", "Panier", "Epicerie", 4.5, "", PrizeStatus::validated, 9);
    // A fully set prize survives the adapter round trip field for field.
    EXPECT_EQ(codecs.decode<Prize>(codecs.encode(prize)).toJson(), prize.toJson());
}

TEST(RecordAdapters, IntermissionRoundTripAndRequiredFields) {
    Codecs codecs;
    Intermission pause("Pause", "Buvette", "/tmp/x.png", true, false);
    const Intermission back = codecs.decode<Intermission>(codecs.encode(pause));
    EXPECT_EQ(back.toJson(), pause.toJson());

    // Only fields 0 to 4 are given, without field 5, so the record counts as damaged.
    ByteVector missing = body(37, {{0, textValue("i")}, {1, textValue("t")}, {2, textValue("m")}, {3, textValue("")},
                                   {4, {kTagBool, 1}}});
    EXPECT_THROW(codecs.decode<Intermission>(missing), BoxError);
}

TEST(RecordAdapters, RegistrationRules) {
    // Only the type id matters to registration. The reading and writing stubs are never called
    // here.
    struct Fake final : RecordAdapter<int> {
        int id;
        explicit Fake(int id) : id(id) {}
        int typeId() const override { return id; }
        std::string_view recordName() const override { return "Fake"; }
        void writeRecord(TaggedValueWriter&, const int&) const override {}
        int readRecord(TaggedValueReader&) const override { return 0; }
    };
    BoxStore store;
    // Ids must lie from 0 to 223, so -1 and 224 are refused.
    EXPECT_THROW(store.registerAdapter(std::make_shared<Fake>(-1)), BoxError);
    EXPECT_THROW(store.registerAdapter(std::make_shared<Fake>(224)), BoxError);
    store.registerAdapter(std::make_shared<Fake>(223));
    store.registerAdapter(std::make_shared<Fake>(0));
    // A second adapter on an id already taken is refused.
    EXPECT_THROW(store.registerAdapter(std::make_shared<Fake>(223)), BoxError);

    store.registerAdapter(std::make_shared<Fake>(3)); // takes the prize codec's id first
    registerRecordAdapters(store);                    // skips it, registers the rest
    registerRecordAdapters(store);                    // and is harmless a second time
    // Ids 1 to 6 end up taken, 3 by the fake and the others by the record adapters, while 7 stays
    // free.
    for (int id : {1, 2, 3, 4, 5, 6}) EXPECT_TRUE(store.isAdapterRegistered(id));
    EXPECT_FALSE(store.isAdapterRegistered(7));
}
