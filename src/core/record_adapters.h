#pragma once
// The codecs of the program's records and the type ids they are registered under.
// These ids and field numbers are part of the box files: never change them.
#include "core/cash_line.h"
#include "core/game.h"
#include "core/intermission.h"
#include "core/lotto_card.h"
#include "core/prize.h"
#include "core/type_adapter.h"

namespace numora {

class BoxStore;

class GameAdapter final : public RecordAdapter<Game> {
public:
    static constexpr int kTypeId = 1;
    int typeId() const override { return kTypeId; }
    std::string_view recordName() const override { return "Game"; }

protected:
    void writeRecord(TaggedValueWriter& writer, const Game& game) const override;
    Game readRecord(TaggedValueReader& reader) const override;
};

class LottoCardAdapter final : public RecordAdapter<LottoCard> {
public:
    static constexpr int kTypeId = 2;
    int typeId() const override { return kTypeId; }
    std::string_view recordName() const override { return "LottoCard"; }

protected:
    void writeRecord(TaggedValueWriter& writer, const LottoCard& card) const override;
    LottoCard readRecord(TaggedValueReader& reader) const override;
};

class PrizeAdapter final : public RecordAdapter<Prize> {
public:
    static constexpr int kTypeId = 3;
    int typeId() const override { return kTypeId; }
    std::string_view recordName() const override { return "Prize"; }

protected:
    void writeRecord(TaggedValueWriter& writer, const Prize& prize) const override;
    Prize readRecord(TaggedValueReader& reader) const override;
};

class PrizeStatusAdapter final : public RecordAdapter<PrizeStatus> {
public:
    static constexpr int kTypeId = 4;
    int typeId() const override { return kTypeId; }
    std::string_view recordName() const override { return "PrizeStatus"; }

protected:
    void writeRecord(TaggedValueWriter& writer, const PrizeStatus& status) const override;
    PrizeStatus readRecord(TaggedValueReader& reader) const override;
};

class IntermissionAdapter final : public RecordAdapter<Intermission> {
public:
    static constexpr int kTypeId = 5;
    int typeId() const override { return kTypeId; }
    std::string_view recordName() const override { return "Intermission"; }

protected:
    void writeRecord(TaggedValueWriter& writer, const Intermission& intermission) const override;
    Intermission readRecord(TaggedValueReader& reader) const override;
};

// The cash box's lines (numora_caisse).
class CashLineAdapter final : public RecordAdapter<CashLine> {
public:
    static constexpr int kTypeId = 6;
    int typeId() const override { return kTypeId; }
    std::string_view recordName() const override { return "CashLine"; }

protected:
    void writeRecord(TaggedValueWriter& writer, const CashLine& line) const override;
    CashLine readRecord(TaggedValueReader& reader) const override;
};

// The six codecs, in type id order.
std::vector<std::shared_ptr<TypeAdapter>> recordAdapters();

// Registers the six codecs in type id order, each only when its id is still free.
void registerRecordAdapters(BoxStore& store);

// A registry holding the six codecs, for code that encodes records without a store.
std::shared_ptr<AdapterRegistry> recordAdapterRegistry();

} // namespace numora
