// A box that cannot be opened says what kind of failure it is, and for a record that
// cannot be read, which one: the screens word it for a volunteer from that alone.
#include "core/box_file.h"
#include "core/box_store.h"
#include "core/store_words.h"

#include "box_test_support.h"

#include <cerrno>
#include <memory>

using namespace numora;
using namespace numora::test;

namespace {

// data(name) is the box file for name, with the box extension, in the fixture's folder; textFrame
// builds one record with a text key and a text value.
struct BoxErrorKindTest : StoreFixture {
    std::filesystem::path data(const std::string& name) const { return file(name + "." + std::string(kBoxExtension)); }
    ByteVector textFrame(const std::string& key, const std::string& text) const {
        return frame(textKey(key), textValue(text));
    }
};

template <class Record>
BoxError openFailure(BoxStore& store, const std::string& name) {
    try {
        store.openBox<Record>(name);
    } catch (const BoxError& error) {
        return error;
    }
    return BoxError("no failure");
}

} // namespace

// Records are counted from 1, and a deletion counts as a record: the short body after one good
// record and one deletion is record 3.
TEST_F(BoxErrorKindTest, ARecordThatCannotBeReadIsNamedByItsPlace) {
    const ByteVector good = textFrame("ok", "1");
    const ByteVector deletion = frame(textKey("ok"));
    const ByteVector badKey = frame({2, 0, 0, 0, 0}, textValue("x"));
    const ByteVector shortBody = frame(textKey("a"), {kTagText, 9, 0, 0, 0, 'x'});
    const ByteVector unknownTag = frame(textKey("a"), {40, 0});
    const struct {
        const char* name;
        ByteVector bytes;
        BoxErrorKind kind;
        std::size_t record;
    } cases[] = {
        {"bad key after two", concat({good, good, badKey}), BoxErrorKind::DamagedRecord, 3},
        {"short body after a deletion", concat({good, deletion, shortBody}), BoxErrorKind::DamagedRecord, 3},
        {"unknown type first", unknownTag, BoxErrorKind::UnknownRecordType, 1},
        {"unknown type second", concat({good, unknownTag}), BoxErrorKind::UnknownRecordType, 2},
    };
    for (const auto& c : cases) {
        // Each case's bytes are written as the whole box file before opening.
        writeBytes(data("t"), c.bytes);
        const BoxError error = openFailure<Value>(store, "t");
        EXPECT_EQ(error.kind(), c.kind) << c.name;
        EXPECT_EQ(error.record(), c.record) << c.name;
        // A failed open must leave the damaged file's bytes untouched.
        EXPECT_EQ(readBytes(data("t")), c.bytes) << c.name << ": the file is left alone";
    }
}

// A prizes file copied under the cards box's name must fail as another kind of record, at its
// first record.
TEST_F(BoxErrorKindTest, AFileOfAnotherKindOfRecordIsNotThisBox) {
    auto prizes = store.openBox<Prize>(kPrizesBox);
    Prize prize(std::nullopt, "Panier", "", 10.0, "", PrizeStatus::draft, 1);
    prizes->put(prize.id, prize);
    // The boxes are closed before the prizes file is copied.
    store.closeAll();
    std::filesystem::copy_file(data(std::string(kPrizesBox)), data(std::string(kCardsBox)));
    const BoxError error = openFailure<LottoCard>(store, std::string(kCardsBox));
    EXPECT_EQ(error.kind(), BoxErrorKind::OtherRecordKind);
    EXPECT_EQ(error.record(), 1u);
}

TEST_F(BoxErrorKindTest, TheSystemsRefusalAndABoxInUseAreToldApart) {
    // A folder where the file should be.
    std::filesystem::create_directories(data("folder"));
    // A folder at the file's path gives a System failure carrying EISDIR; record 0 means no record
    // is involved.
    BoxError error = openFailure<Value>(store, "folder");
    EXPECT_EQ(error.kind(), BoxErrorKind::System);
    EXPECT_EQ(error.systemError(), EISDIR);
    EXPECT_EQ(error.record(), 0u);

    // Another holder of the lock, as another process would be.
    auto other = std::make_unique<BoxFile>(dir.path(), "held");
    // This lock stands in the way of the store's open, as another process's lock would.
    other->lock();
    error = openFailure<Value>(store, "held");
    EXPECT_EQ(error.kind(), BoxErrorKind::InUse);
    // Destroying the other BoxFile releases its lock, after which the box opens.
    other.reset();
    EXPECT_NO_THROW(store.openBox<Value>("held"));

    // What the caller got wrong is neither.
    EXPECT_EQ(openFailure<Value>(store, "a/b").kind(), BoxErrorKind::Other);
}
