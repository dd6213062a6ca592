/*
 * Pins the tagged value format byte for byte and round-trips every kind of Value. It also requires
 * the reader to fail with a BoxError on truncated, unknown, malformed or deeply nested input, and
 * the writer to refuse texts the reader would reject.
 */
#include "core/box_error.h"
#include "core/tagged_value_reader.h"
#include "core/tagged_value_writer.h"

#include "box_test_support.h"

#include <cmath>

using namespace numora;
using numora::test::ByteVector;

namespace {

ByteVector encode(const Value& value) {
    TaggedValueWriter writer;
    writer.write(value);
    return ByteVector(writer.data(), writer.data() + writer.size());
}

Value decode(const ByteVector& bytes) {
    TaggedValueReader reader(bytes.data(), bytes.size());
    return reader.read();
}

// Only a BoxError is caught, so any other exception escapes and fails the test. The "no failure"
// result lets EXPECT_NE show that a decode wrongly succeeded.
std::string failureOf(const ByteVector& bytes) {
    try {
        decode(bytes);
    } catch (const BoxError& error) {
        return error.what();
    }
    return "no failure";
}

} // namespace

TEST(TaggedValue, ByteExactExamples) {
    EXPECT_EQ(encode(std::string("é")), (ByteVector{0x04, 0x02, 0x00, 0x00, 0x00, 0xC3, 0xA9}));
    // An integer takes eight bytes after its tag, the same width as the double that the truncation
    // test below writes with putDouble under kTagInt.
    EXPECT_EQ(encode(int64_t{15}), (ByteVector{0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2E, 0x40}));
    EXPECT_EQ(encode(Value{}), (ByteVector{0x00}));
    EXPECT_EQ(encode(true), (ByteVector{0x03, 0x01}));
    EXPECT_EQ(encode(Bytes{7, 8}), (ByteVector{0x05, 2, 0, 0, 0, 7, 8}));
    EXPECT_EQ(encode(std::vector<std::string>{"a", ""}), (ByteVector{0x09, 2, 0, 0, 0, 1, 0, 0, 0, 'a', 0, 0, 0, 0}));
    // A list of integer lists is a generic list of typed lists.
    TaggedValueWriter writer;
    writer.writeIntLists({{1}, {}});
    EXPECT_EQ(ByteVector(writer.data(), writer.data() + writer.size()),
              (ByteVector{0x0A, 2, 0, 0, 0, 0x06, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0x06, 0, 0, 0, 0}));
}

TEST(TaggedValue, EveryKindRoundTrips) {
    const Value values[] = {Value{},
                            int64_t{-42},
                            2.5,
                            false,
                            std::string("Carton n°1 €"),
                            Bytes{0, 255},
                            std::vector<int64_t>{1, -90},
                            std::vector<double>{0.5},
                            std::vector<bool>{true, false},
                            std::vector<std::string>{"x"},
                            ValueList{Value{}, int64_t{3}, ValueList{std::string("in")}},
                            ValueMap{{std::string("k"), 1.5}, {int64_t{2}, Value{}}}};
    for (const auto& value : values) {
        const ByteVector bytes = encode(value);
        // Comparing re-encoded bytes checks the round trip without needing Value equality, and the
        // index check makes sure the same variant alternative comes back.
        EXPECT_EQ(encode(decode(bytes)), bytes) << "tag " << int(bytes[0]);
        EXPECT_EQ(decode(bytes).data.index(), value.data.index());
    }
}

TEST(TaggedValue, IntegersReadBackTruncatedTowardZero) {
    const struct { double stored; int64_t read; } cases[] = {
        {2.9, 2}, {-2.9, -2}, {0.5, 0}, {1e300, INT64_MAX}, {-1e300, INT64_MIN}};
    for (const auto& c : cases) {
        ByteVector bytes{kTagInt};
        // The integer tag is followed by a double, so the reader must turn fractions and huge
        // magnitudes into an int64: 2.9 gives 2, -2.9 gives -2, and 1e300 clamps to INT64_MAX.
        numora::test::putDouble(bytes, c.stored);
        EXPECT_EQ(*decode(bytes).as<int64_t>(), c.read) << c.stored;
    }
    // A NaN has no integer value, so inside an integer list it makes the read fail rather than
    // yield some number.
    ByteVector nan{kTagIntList, 1, 0, 0, 0};
    numora::test::putDouble(nan, std::nan(""));
    EXPECT_THROW(decode(nan), BoxError);
}

TEST(TaggedValue, MalformedInputFailsWithoutReadingPastTheEnd) {
    const std::string notEnough = "Not enough bytes available.";
    // Each input stops before the bytes its tag or count calls for, and every one must give the
    // same message, so a huge count has to be checked against what remains.
    const ByteVector truncated[] = {
        {},
        {kTagInt, 0, 0},
        {kTagBool},
        {kTagText, 5, 0, 0, 0, 'a'},
        {kTagByteList, 0xFF, 0xFF, 0xFF, 0xFF},            // 4 GiB count, nothing behind it
        {kTagIntList, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // one of two doubles
        {kTagTextList, 1, 0, 0, 0, 9, 0, 0, 0},
        {kTagList, 0xFF, 0xFF, 0xFF, 0x7F, 0},
        {kTagMap, 1, 0, 0, 0, 0},
    };
    for (const auto& bytes : truncated) EXPECT_EQ(failureOf(bytes), notEnough) << ::testing::PrintToString(bytes);

    EXPECT_EQ(failureOf({33, 0}), "Cannot read, unknown typeId: 33. Did you forget to register an adapter?");
    EXPECT_EQ(failureOf({16}), "Cannot read, unknown typeId: 16. Did you forget to register an adapter?");
    EXPECT_NE(failureOf({kTagText, 2, 0, 0, 0, 0xC3, 0x28}), "no failure"); // malformed UTF-8
    EXPECT_NE(failureOf({kTagText, 3, 0, 0, 0, 0xED, 0xA0, 0x80}), "no failure"); // a surrogate

    // A hundred thousand nested one-element lists around a null must be refused with a BoxError,
    // not recursed into until the stack runs out.
    ByteVector deep;
    for (int i = 0; i < 100000; ++i) deep.insert(deep.end(), {kTagList, 1, 0, 0, 0});
    deep.push_back(kTagNull);
    EXPECT_NE(failureOf(deep), "no failure");
}

TEST(TaggedValue, WriterRefusesTextsThatCouldNotBeReadBack) {
    TaggedValueWriter writer;
    // A lone 0xFF byte is not valid UTF-8, so the writer rejects it before anything unreadable is
    // written.
    EXPECT_THROW(writer.writeText(std::string("\xFF")), BoxError);
    EXPECT_THROW(writer.writeCustom(std::any(3)), BoxError); // no codec for int
}
