#include "core/record_adapters.h"

#include "core/box_store.h"
#include "core/record_fields.h"
#include "core/tagged_value_reader.h"
#include "core/tagged_value_writer.h"
#include "core/uuid.h"

namespace numora {

namespace {

// Every field is written, in field-number order: a header byte with the count,
// then each field's number before its value.
class FieldWriter {
public:
    FieldWriter(TaggedValueWriter& writer, uint8_t fieldCount) : writer_(writer) { writer_.writeByte(fieldCount); }
    TaggedValueWriter& next() {
        writer_.writeByte(next_++);
        return writer_;
    }
    void optionalText(const std::optional<std::string>& text) {
        text ? next().writeText(*text) : next().writeNull();
    }

private:
    TaggedValueWriter& writer_;
    uint8_t next_ = 0;
};

// The cards a draw found winning, as [card id, card number] pairs in the order found.
Value winnersValue(const std::vector<DrawWinner>& cards) {
    ValueList list;
    list.reserve(cards.size());
    for (const DrawWinner& card : cards) list.emplace_back(ValueList{card.cardId, card.cardNumber});
    return list;
}

std::optional<DrawWinner> readWinner(const Value& value) {
    const auto* pair = value.as<ValueList>();
    const std::string* id = pair && pair->size() == 2 ? (*pair)[0].as<std::string>() : nullptr;
    const int64_t* number = id ? (*pair)[1].as<int64_t>() : nullptr;
    if (!number) return std::nullopt;
    return DrawWinner{*id, *number};
}

std::optional<std::vector<DrawWinner>> readWinners(const Value& value) {
    const auto* list = value.as<ValueList>();
    if (!list) return std::nullopt;
    std::vector<DrawWinner> cards;
    cards.reserve(list->size());
    for (const Value& item : *list) {
        std::optional<DrawWinner> card = readWinner(item);
        if (!card) return std::nullopt;
        cards.push_back(std::move(*card));
    }
    return cards;
}

Value tieBreaksValue(const std::vector<TieBreak>& tieBreaks) {
    ValueList list;
    list.reserve(tieBreaks.size());
    for (const TieBreak& lot : tieBreaks)
        list.emplace_back(ValueList{lot.number, winnersValue(lot.tied), ValueList{lot.chosen.cardId, lot.chosen.cardNumber}});
    return list;
}

std::optional<std::vector<TieBreak>> readTieBreaks(const Value& value) {
    const auto* list = value.as<ValueList>();
    if (!list) return std::nullopt;
    std::vector<TieBreak> tieBreaks;
    for (const Value& item : *list) {
        const auto* entry = item.as<ValueList>();
        const int64_t* number = entry && entry->size() == 3 ? (*entry)[0].as<int64_t>() : nullptr;
        std::optional<std::vector<DrawWinner>> tied = number ? readWinners((*entry)[1]) : std::nullopt;
        std::optional<DrawWinner> chosen = tied ? readWinner((*entry)[2]) : std::nullopt;
        if (!chosen) return std::nullopt;
        tieBreaks.push_back({*number, std::move(*tied), std::move(*chosen)});
    }
    return tieBreaks;
}

} // namespace

// A draw the draw screen never changed is stored byte for byte as before, in 13 fields.
// Once it has a play, winners named by their card, or is a free draw, 21 fields follow:
//
//   13  board cleared while played (bool)
//   14  numbers kept from the draws before it, taken back (int list)
//   15  wins by number, each a list of the number then the card numbers it made win
//   16  free draw (bool)
//   17  the board it started with (int list, or null when not known)
//   18  its winning cards, [card id, card number] pairs in the order found
//   19  wins by number with their cards named: [number, pairs as in 18] lists
//   20  lots drawn among cards that won on the same number: [number, the tied cards as
//       pairs as in 18, the chosen card as one such pair] lists, in the order drawn
//   21  the type the hall plays it with, when edited on the draw screen (text, or null)
//   22  the place of each entry of 19, in the same order (int list)
//   23  the place of each lot of 20, in the same order (int list)
//
// A program that knows only the first 16 skips 16 to 19 and reads the rest as always
// (15 keeps its form for it), one that knows the first 20 skips 20, one that knows the
// first 21 skips 21 to 23; a record without them reads as a draw with no play. Without
// 22, the entries take the places 1, 2, ... in their order; without 23, a lot takes the
// place of the entry of its number, or 0 when its number has none (its wins went with a
// reset).
void GameAdapter::writeRecord(TaggedValueWriter& writer, const Game& game) const {
    const bool extended = !game.play.empty() || game.freeDraw || !game.winningCards.empty() || !game.tieBreaks.empty();
    FieldWriter fields(writer, extended ? 24 : 13);
    fields.next().writeText(game.id);
    fields.next().writeInt(game.number);
    fields.next().writeText(game.title);
    fields.next().writeText(game.type);
    fields.next().writeText(game.prize);
    fields.next().writeBool(game.started);
    fields.next().writeBool(game.done);
    fields.next().writeText(game.state);
    fields.next().writeIntList(game.drawnNumbersList);
    fields.next().writeText(game.typeManual);
    fields.next().writeBool(game.resetGame);
    fields.next().writeText(game.winner);
    fields.next().writeTextList(game.prizeIds);
    if (!extended) return;
    const DrawPlay& play = game.play;
    fields.next().writeBool(play.boardCleared);
    fields.next().writeIntList(play.withdrawnKept);
    std::vector<std::vector<int64_t>> byNumber;
    ValueList named;
    byNumber.reserve(play.winsByNumber.size());
    for (const NumberWins& entry : play.winsByNumber) {
        std::vector<int64_t>& row = byNumber.emplace_back(1, entry.number);
        for (const DrawWinner& card : entry.cards) row.push_back(card.cardNumber);
        named.emplace_back(ValueList{entry.number, winnersValue(entry.cards)});
    }
    fields.next().writeIntLists(byNumber);
    fields.next().writeBool(game.freeDraw);
    play.startBoard ? fields.next().writeIntList(*play.startBoard) : fields.next().writeNull();
    fields.next().write(winnersValue(game.winningCards));
    fields.next().writeList(named);
    fields.next().write(tieBreaksValue(game.tieBreaks));
    fields.optionalText(play.playedType);
    std::vector<int64_t> places;
    for (const NumberWins& entry : play.winsByNumber) places.push_back(entry.place);
    fields.next().writeIntList(places);
    places.clear();
    for (const TieBreak& lot : game.tieBreaks) places.push_back(lot.place);
    fields.next().writeIntList(places);
}

Game GameAdapter::readRecord(TaggedValueReader& reader) const {
    RecordFields f(reader, recordName(), 24);
    Game game(f.integer(1), f.text(2), f.text(3), f.text(4), f.boolean(5), f.boolean(6), f.text(7), f.intList(8),
              f.text(9), f.boolean(10), f.text(11), f.isNull(12) ? std::vector<std::string>{} : f.textList(12));
    game.id = f.text(0);
    if (!f.isNull(13)) game.play.boardCleared = f.boolean(13);
    if (!f.isNull(14)) game.play.withdrawnKept = f.intList(14);
    if (!f.isNull(19)) {
        const auto* list = f.raw(19).as<ValueList>();
        if (!list) f.fail(19, "[number, cards] lists");
        for (const Value& item : *list) {
            const auto* entry = item.as<ValueList>();
            const int64_t* number = entry && entry->size() == 2 ? (*entry)[0].as<int64_t>() : nullptr;
            std::optional<std::vector<DrawWinner>> cards = number ? readWinners((*entry)[1]) : std::nullopt;
            if (!cards) f.fail(19, "[number, cards] lists");
            game.play.winsByNumber.push_back({*number, std::move(*cards)});
        }
    } else if (!f.isNull(15)) {
        // Cards named by their number only: the draw screen finds which card held it.
        for (std::vector<int64_t>& row : f.intLists(15)) {
            if (row.empty()) f.fail(15, "lists that each start with a number");
            NumberWins& entry = game.play.winsByNumber.emplace_back(NumberWins{row.front(), {}});
            for (auto it = row.begin() + 1; it != row.end(); ++it) entry.cards.push_back({std::string(), *it});
        }
    }
    if (!f.isNull(16)) game.freeDraw = f.boolean(16);
    if (!f.isNull(17)) game.play.startBoard = f.intList(17);
    if (!f.isNull(18)) {
        std::optional<std::vector<DrawWinner>> cards = readWinners(f.raw(18));
        if (!cards) f.fail(18, "[card id, card number] pairs");
        game.winningCards = std::move(*cards);
    }
    if (!f.isNull(20)) {
        std::optional<std::vector<TieBreak>> lots = readTieBreaks(f.raw(20));
        if (!lots) f.fail(20, "[number, tied cards, chosen card] lists");
        game.tieBreaks = std::move(*lots);
    }
    game.play.playedType = f.optionalText(21);
    std::vector<NumberWins>& entries = game.play.winsByNumber;
    if (!f.isNull(22)) {
        const std::vector<int64_t> places = f.intList(22);
        if (places.size() != entries.size()) f.fail(22, "one place per entry of field 19");
        for (size_t i = 0; i < entries.size(); ++i) entries[i].place = places[i];
    } else {
        for (size_t i = 0; i < entries.size(); ++i) entries[i].place = int64_t(i) + 1;
    }
    if (!f.isNull(23)) {
        const std::vector<int64_t> places = f.intList(23);
        if (places.size() != game.tieBreaks.size()) f.fail(23, "one place per lot of field 20");
        for (size_t i = 0; i < places.size(); ++i) game.tieBreaks[i].place = places[i];
    } else {
        for (TieBreak& lot : game.tieBreaks)
            for (const NumberWins& entry : entries)
                if (entry.number == lot.number) lot.place = entry.place;
    }
    return game;
}

// Fields 16 to 19 hold the sale's payment (method, sale, time, cash given), 20 the time
// its sale was taken back and 21 the draw whose board was under way when it was sold.
// They are written only for a card that has one of them, so that every other card is
// stored byte for byte as before. The version before skips the fields it does not know
// and reads the card it knows; a card without them reads as a sale that did not say how
// it was paid, never cancelled, that plays every board.
namespace {
bool hasSaleFields(const LottoCard& card) {
    return card.paymentMethod || card.saleId || card.soldAt || card.cashGiven || card.cancelledAt ||
           card.soldDuringDraw;
}
} // namespace

void LottoCardAdapter::writeRecord(TaggedValueWriter& writer, const LottoCard& card) const {
    const bool withSale = hasSaleFields(card);
    FieldWriter fields(writer, withSale ? 22 : 16);
    fields.next().writeText(card.id);
    fields.next().writeInt(card.number);
    fields.next().writeIntLists(card.numbersList);
    fields.next().writeText(card.batch);
    fields.next().writeText(card.date);
    fields.next().writeText(card.state);
    fields.next().writeText(card.title);
    fields.optionalText(card.buyer);
    fields.optionalText(card.phone);
    fields.optionalText(card.email);
    fields.next().writeBool(card.winner);
    card.flatNumbersList ? fields.next().writeIntList(*card.flatNumbersList) : fields.next().writeNull();
    fields.optionalText(card.qrcodeImage);
    card.qrcodeImageBytes ? fields.next().writeByteList(*card.qrcodeImageBytes) : fields.next().writeNull();
    fields.optionalText(card.notes);
    card.price ? fields.next().writeDouble(*card.price) : fields.next().writeNull();
    if (!withSale) return;
    fields.optionalText(card.paymentMethod);
    fields.optionalText(card.saleId);
    fields.optionalText(card.soldAt);
    card.cashGiven ? fields.next().writeDouble(*card.cashGiven) : fields.next().writeNull();
    fields.optionalText(card.cancelledAt);
    fields.optionalText(card.soldDuringDraw);
}

LottoCard LottoCardAdapter::readRecord(TaggedValueReader& reader) const {
    RecordFields f(reader, recordName(), 22);
    LottoCard card(f.integer(1), f.text(3), f.text(4), f.text(5), f.text(6), f.boolean(10), f.optionalText(7),
                   f.optionalText(8), f.optionalText(9), f.optionalFloating(15));
    card.id = f.text(0);
    card.numbersList = f.intLists(2);
    card.flatNumbersList = f.optionalIntList(11);
    card.qrcodeImage = f.optionalText(12);
    card.qrcodeImageBytes = f.optionalBytes(13);
    card.notes = f.optionalText(14);
    card.paymentMethod = f.optionalText(16);
    card.saleId = f.optionalText(17);
    card.soldAt = f.optionalText(18);
    card.cashGiven = f.optionalFloating(19);
    card.cancelledAt = f.optionalText(20);
    card.soldDuringDraw = f.optionalText(21);
    return card;
}

void PrizeAdapter::writeRecord(TaggedValueWriter& writer, const Prize& prize) const {
    FieldWriter fields(writer, 7);
    fields.next().writeText(prize.id);
    fields.next().writeText(prize.name);
    fields.next().writeText(prize.provider);
    fields.next().writeDouble(prize.purchasePrice);
    fields.next().writeText(prize.additionalInfo);
    fields.next().writeCustom(prize.status);
    prize.number ? fields.next().writeInt(*prize.number) : fields.next().writeNull();
}

Prize PrizeAdapter::readRecord(TaggedValueReader& reader) const {
    RecordFields f(reader, recordName(), 7);
    std::optional<PrizeStatus> status;
    if (!f.isNull(5)) {
        const auto* custom = f.raw(5).as<CustomValue>();
        const auto* value = custom ? std::any_cast<PrizeStatus>(&custom->object) : nullptr;
        if (!value) f.fail(5, "a prize status or null");
        status = *value;
    }
    return Prize(f.optionalText(0), f.text(1), f.text(2), f.floating(3), f.text(4), status, f.optionalInteger(6));
}

void PrizeStatusAdapter::writeRecord(TaggedValueWriter& writer, const PrizeStatus& status) const {
    writer.writeByte(static_cast<uint8_t>(status));
}

PrizeStatus PrizeStatusAdapter::readRecord(TaggedValueReader& reader) const {
    switch (reader.readByte()) {
    case 1: return PrizeStatus::pending;
    case 2: return PrizeStatus::validated;
    default: return PrizeStatus::draft;
    }
}

void IntermissionAdapter::writeRecord(TaggedValueWriter& writer, const Intermission& intermission) const {
    FieldWriter fields(writer, 6);
    fields.next().writeText(intermission.id);
    fields.next().writeText(intermission.title);
    fields.next().writeText(intermission.message);
    fields.next().writeText(intermission.imagePath);
    fields.next().writeBool(intermission.isActive);
    fields.next().writeBool(intermission.showImageFullScreen);
}

Intermission IntermissionAdapter::readRecord(TaggedValueReader& reader) const {
    RecordFields f(reader, recordName(), 6);
    Intermission intermission(f.text(1), f.text(2), f.text(3), f.boolean(5), f.boolean(4));
    intermission.id = f.text(0);
    return intermission;
}

void CashLineAdapter::writeRecord(TaggedValueWriter& writer, const CashLine& line) const {
    FieldWriter fields(writer, 11);
    fields.next().writeText(line.id);
    fields.next().writeText(cashLineKindCode(line.kind));
    fields.next().writeText(line.at);
    fields.next().writeInt(line.amount);
    fields.optionalText(line.method);
    fields.optionalText(line.saleId);
    fields.next().writeTextList(line.cardIds);
    fields.next().writeIntList(line.cardNumbers);
    fields.next().writeIntList(line.cardCents);
    fields.optionalText(line.buyer);
    line.cashGiven ? fields.next().writeInt(*line.cashGiven) : fields.next().writeNull();
}

CashLine CashLineAdapter::readRecord(TaggedValueReader& reader) const {
    RecordFields f(reader, recordName(), 11);
    const std::optional<CashLineKind> kind = cashLineKindOfCode(f.text(1));
    if (!kind) f.fail(1, "a kind of cash line");
    CashLine line(*kind, f.text(2), f.integer(3));
    line.id = f.text(0);
    line.method = f.optionalText(4);
    line.saleId = f.optionalText(5);
    if (!f.isNull(6)) line.cardIds = f.textList(6);
    if (!f.isNull(7)) line.cardNumbers = f.intList(7);
    if (!f.isNull(8)) line.cardCents = f.intList(8);
    if (line.cardNumbers.size() != line.cardIds.size() || line.cardCents.size() != line.cardIds.size())
        f.fail(6, "one number and one amount per card");
    line.buyer = f.optionalText(9);
    line.cashGiven = f.optionalInteger(10);
    return line;
}

std::vector<std::shared_ptr<TypeAdapter>> recordAdapters() {
    return {std::make_shared<GameAdapter>(),         std::make_shared<LottoCardAdapter>(),
            std::make_shared<PrizeAdapter>(),        std::make_shared<PrizeStatusAdapter>(),
            std::make_shared<IntermissionAdapter>(), std::make_shared<CashLineAdapter>()};
}

void registerRecordAdapters(BoxStore& store) {
    for (const auto& adapter : recordAdapters())
        if (!store.isAdapterRegistered(adapter->typeId())) store.registerAdapter(adapter);
}

std::shared_ptr<AdapterRegistry> recordAdapterRegistry() {
    auto registry = std::make_shared<AdapterRegistry>();
    for (const auto& adapter : recordAdapters()) registry->add(adapter);
    return registry;
}

} // namespace numora
