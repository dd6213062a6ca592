/*
 * Drives BoxStore through StoreFixture, which gives it a temporary home and checks its files
 * against frames built by hand. Boxes are opened by name, written through typed Box handles and
 * read back after a close and reopen. The tests also cover failure cases. These are no-op writes,
 * writes that cannot be encoded, torn or damaged files, undecodable frames, automatic and explicit
 * compaction, and deletion from disk. Stdout is captured where the store reports a recovery, so
 * that a message printed once and never again can be checked.
 */
#include "core/box_store.h"
#include "core/store_words.h"

#include "box_test_support.h"

using namespace numora;
using namespace numora::test;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

// Only the number and the id vary. The remaining constructor arguments are the same for every card
// these tests make.
LottoCard card(int64_t number, const std::string& id) {
    LottoCard c(number, "B", "", "new", "Asso", false);
    c.id = id;
    return c;
}

// Reduces cards to their numbers so that the order of values() can be compared with one vector.
std::vector<int64_t> numbersOf(const std::vector<LottoCard>& cards) {
    std::vector<int64_t> out;
    for (const auto& c : cards) out.push_back(c.number);
    return out;
}

// Returns the what() text of any std::exception the action throws, so tests can match exact
// messages. "no failure" cannot equal any expected message, so an action that does not throw still
// fails the comparison.
std::string failureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "no failure";
}

struct BoxStoreTest : StoreFixture {
    std::filesystem::path data(const std::string& name = "numora_cards") const {
        return file(name + "." + std::string(kBoxExtension));
    }
    // A frame with a text key and a text value, built by the support helpers rather than by the
    // store.
    ByteVector textFrame(const std::string& key, const std::string& text) const {
        return frame(textKey(key), textValue(text));
    }
};

} // namespace

// The expected file is four frames appended in call order. putAll writes its entries in the order
// given, and a removal is a frame that holds a key and no value.
TEST_F(BoxStoreTest, FileHoldsExactlyTheDocumentedFrames) {
    auto box = store.openBox<Value>("texts");
    box->put("k", std::string("é"));
    box->putAll({{"a", std::string("x")}, {"b", int64_t{15}}});
    box->remove("a");
    // An integer value is written as kTagInt followed by the little-endian bits of a double, so
    // int64 15 is stored as 15.0.
    ByteVector fifteen{kTagInt};
    putDouble(fifteen, 15.0);
    // The "é" value is spelled out by hand: tag 0x04, a little-endian 32-bit length of 2, then the
    // two UTF-8 bytes.
    EXPECT_EQ(readBytes(data("texts")),
              concat({frame(textKey("k"), {0x04, 0x02, 0x00, 0x00, 0x00, 0xC3, 0xA9}), textFrame("a", "x"),
                      frame(textKey("b"), fifteen), frame(textKey("a"))}));
}

TEST_F(BoxStoreTest, RecordsSurviveReopeningInKeyOrder) {
    auto box = store.openBox<LottoCard>(kCardsBox);
    box->putAll({{"c3", card(3, "c3")}, {"c1", card(1, "c1")}});
    box->put("c2", card(2, "c2"));
    // The records were written as c3, c1, c2, yet values() returns them in key order, giving 1, 2,
    // 3.
    EXPECT_EQ(numbersOf(box->values()), (std::vector<int64_t>{1, 2, 3}));
    EXPECT_EQ(box->length(), 3u);
    box->close();
    EXPECT_FALSE(store.isBoxOpen(kCardsBox));

    auto again = store.openBox<LottoCard>(kCardsBox);
    // After close() a reopen creates a new Box object rather than reusing the closed one.
    EXPECT_NE(again, box);
    EXPECT_EQ(numbersOf(again->values()), (std::vector<int64_t>{1, 2, 3}));
    EXPECT_EQ(again->get("c2")->id, "c2");
    std::vector<int64_t> visited;
    again->forEachValue([&](const LottoCard& c) { visited.push_back(c.number); });
    EXPECT_EQ(visited, (std::vector<int64_t>{1, 2, 3}));
}

TEST_F(BoxStoreTest, NamesAreLowerCasedAndOpenBoxesShared) {
    // Names are lower-cased before lookup, so every spelling here reaches the same shared Box and
    // the same file and lock.
    auto box = store.openBox<LottoCard>("Numora_CARDS");
    EXPECT_EQ(store.openBox<LottoCard>("numora_cards"), box);
    EXPECT_TRUE(store.isBoxOpen("NUMORA_cards"));
    EXPECT_TRUE(std::filesystem::exists(data()));
    EXPECT_TRUE(std::filesystem::exists(file("numora_cards.lock")));
    // An open box keeps the record type it was opened with, so asking for it as Game throws.
    EXPECT_THROW(store.openBox<Game>("numora_cards"), BoxError);

    // Lower-casing also applies to non-ASCII letters, as the file name checked next shows.
    store.openBox<Value>("ÉTÉ");
    EXPECT_TRUE(std::filesystem::exists(data("été")));
    // A name that would leave the home folder, and an empty name, are both refused.
    EXPECT_THROW(store.openBox<Value>("../escape"), BoxError);
    EXPECT_THROW(store.openBox<Value>(""), BoxError);

    // closeAll closes every handle still held and removes the lock files.
    store.closeAll();
    EXPECT_FALSE(box->isOpen());
    EXPECT_FALSE(std::filesystem::exists(file("numora_cards.lock")));
}

// An empty file opens as an empty box. Removing absent keys and putting nothing must neither
// append a byte nor raise the revision.
TEST_F(BoxStoreTest, WritesThatChangeNothingWriteNothing) {
    writeBytes(data(), {});
    auto box = store.openBox<LottoCard>(kCardsBox);
    EXPECT_EQ(box->length(), 0u);
    box->remove("absent");
    box->removeAll({"x", "y"});
    box->putAll({});
    EXPECT_EQ(std::filesystem::file_size(data()), 0u);
    EXPECT_EQ(box->revision(), 0u);

    box->put("a", card(1, "a"));
    EXPECT_EQ(box->revision(), 1u);
    const auto size = std::filesystem::file_size(data());
    // Only "a" is present, so exactly one deletion frame is appended. The revision goes from 1 to
    // 2: one step per call that changes something, not one per key.
    box->removeAll({"nope", "a"});
    EXPECT_EQ(std::filesystem::file_size(data()), size + frame(textKey("a")).size());
    EXPECT_EQ(box->revision(), 2u);
}

// A batch is encoded in full before anything is written. One bad record in it leaves the file and
// the length as they were.
TEST_F(BoxStoreTest, AWriteThatCannotBeEncodedChangesNothing) {
    auto box = store.openBox<LottoCard>(kCardsBox);
    box->put("a", card(1, "a"));
    const auto before = readBytes(data());
    LottoCard bad = card(2, "b");
    // A byte that is not valid UTF-8 makes the title impossible to encode.
    bad.title = "\xFF";
    EXPECT_THROW(box->putAll({{"b", card(3, "b")}, {"c", bad}}), BoxError);
    // textKey stores the key length in one byte, so 255 is the longest key; 256 must fail.
    EXPECT_THROW(box->put(std::string(256, 'k'), card(4, "k")), BoxError);
    EXPECT_EQ(box->length(), 1u);
    EXPECT_EQ(readBytes(data()), before);
}

// The deletion of "a" is followed by a write of "c". On reopen "a" must still be gone, leaving 2
// and 3.
TEST_F(BoxStoreTest, ADeletionStaysAfterALaterWrite) {
    auto box = store.openBox<LottoCard>(kCardsBox);
    box->putAll({{"a", card(1, "a")}, {"b", card(2, "b")}});
    box->remove("a");
    box->put("c", card(3, "c"));
    box->close();
    EXPECT_EQ(numbersOf(store.openBox<LottoCard>(kCardsBox)->values()), (std::vector<int64_t>{2, 3}));
}

namespace {

// True when put with a record of type R compiles on B.
template <class B, class R>
concept TakesRecord = requires(B& box, const R& record) { box.put("k", record); };

// True if B offers either untyped batch write. Both must be absent for the negated checks below to
// hold.
template <class B>
concept TakesUntypedWrites = requires(B& box, std::vector<std::pair<BoxKey, Value>> entries) {
    box.putValues(std::move(entries));
} || requires(B& box, std::vector<BoxKey> keys) { box.removeKeys(keys); };

} // namespace

// The checks are static_asserts, so a wrong overload fails the build rather than the test run.
TEST(TypedBox, TakesOnlyItsOwnKindOfRecord) {
    // A prize in the cards box would be read back as a card.
    static_assert(TakesRecord<Box<LottoCard>, LottoCard>);
    static_assert(!TakesRecord<Box<LottoCard>, Prize>);
    static_assert(!TakesRecord<Box<LottoCard>, Value>);
    static_assert(!TakesUntypedWrites<Box<LottoCard>>);
    static_assert(!TakesUntypedWrites<BoxBase>);
    static_assert(TakesRecord<Box<Value>, Value>); // the untyped view, for tools
}

// Every read and write on a closed box throws the exact message below.
TEST_F(BoxStoreTest, ClosedBoxesAndAStoreWithoutHomeFail) {
    auto box = store.openBox<LottoCard>(kCardsBox);
    box->close();
    for (auto action : std::vector<std::function<void()>>{[&] { box->put("a", card(1, "a")); },
                                                          [&] { box->remove("a"); }, [&] { box->values(); },
                                                          [&] { (void)box->length(); },
                                                          [&] { box->forEachValue([](const LottoCard&) {}); }})
        EXPECT_EQ(failureOf(action), "Box has already been closed.");
    // compact and close on a closed box do not throw.
    box->compact(); // does nothing
    box->close();   // neither

    // A store that was never given a home cannot open boxes.
    BoxStore homeless;
    EXPECT_THROW(homeless.openBox<Value>("x"), BoxError);
}

// The last frame is cut at every length from 0 to its size minus one. keep 0 ends the file on a
// frame boundary, so there is nothing to recover and nothing is printed.
TEST_F(BoxStoreTest, TornTailIsCutAtEveryByteOfTheLastFrame) {
    const ByteVector good = concat({textFrame("a", "one"), textFrame("b", "two")});
    const ByteVector last = textFrame("c", "three");
    for (size_t keep = 0; keep < last.size(); ++keep) {
        ByteVector bytes = good;
        bytes.insert(bytes.end(), last.begin(), last.begin() + static_cast<ptrdiff_t>(keep));
        writeBytes(data("t"), bytes);

        CaptureStdout();
        auto box = store.openBox<Value>("t");
        const std::string said = GetCapturedStdout();
        EXPECT_EQ(said, keep == 0 ? "" : "Recovering corrupted box.\n") << keep;
        EXPECT_EQ(box->length(), 2u) << keep;
        // The torn bytes are truncated away, which is why the second open below prints nothing.
        EXPECT_EQ(std::filesystem::file_size(data("t")), good.size()) << keep;
        box->close();

        CaptureStdout();
        store.openBox<Value>("t")->close();
        EXPECT_EQ(GetCapturedStdout(), "") << keep;
    }
}

// A checksum failure cuts the file at the damaged frame. The intact frames "d" and "e" after it
// are lost too.
TEST_F(BoxStoreTest, DamageInTheThirdFrameKeepsTheFirstTwo) {
    const ByteVector first = concat({textFrame("a", "one"), textFrame("b", "two")});
    ByteVector bytes = concat({first, textFrame("c", "three"), textFrame("d", "four"), textFrame("e", "five")});
    // Offset 10 is past the 4 length bytes and the 3 key bytes, inside the value's length field,
    // so the CRC no longer matches.
    bytes[first.size() + 10] ^= 0x01; // inside the third frame's value
    writeBytes(data("t"), bytes);
    CaptureStdout();
    auto box = store.openBox<Value>("t");
    EXPECT_EQ(GetCapturedStdout(), "Recovering corrupted box.\n");
    const auto values = box->values();
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(*values[0].as<std::string>(), "one");
    EXPECT_EQ(*values[1].as<std::string>(), "two");
    EXPECT_EQ(readBytes(data("t")), first);

    // The file was truncated to the good part, so the new frame is appended there and the box
    // reopens with 3 records.
    box->put("f", std::string("six")); // lands right after the good part
    box->close();
    EXPECT_EQ(store.openBox<Value>("t")->length(), 3u);
}

// What an opening cuts is kept whole beside the box unless it is only a torn last frame:
// the frames after damage, or a file that is no box at all, can still be salvaged. The
// store's owner is told of each copy once, so that the volunteer hears of it.
TEST_F(BoxStoreTest, WhatAnOpeningCutsIsCopiedAsideUnlessItIsATornEnd) {
    // Records each callback so the test can check that exactly one notice comes per copy.
    std::vector<std::pair<std::string, std::filesystem::path>> told;
    store.onDamageSetAside([&](const std::string& box, const std::filesystem::path& copy) { told.emplace_back(box, copy); });
    const ByteVector first = concat({textFrame("a", "one"), textFrame("b", "two")});
    ByteVector damaged = concat({first, textFrame("c", "three"), textFrame("d", "four")});
    damaged[first.size() + 10] ^= 0x01;
    const ByteVector third = textFrame("c", "three");
    const ByteVector torn = concat({first, ByteVector(third.begin(), third.end() - 3)});
    // Bytes that do not parse as frames. Nothing is kept, but the file is still copied aside
    // whole.
    const ByteVector notABox = {'%', 'P', 'D', 'F', '-', '1', '.', '7', '\n', 0x25, 0xe2, 0xe3};
    const struct { const char* name; ByteVector bytes; bool copied; size_t kept; } cases[] = {
        {"damaged", damaged, true, 2}, {"torn", torn, false, 2}, {"notabox", notABox, true, 0}};
    for (const auto& c : cases) {
        writeBytes(data(c.name), c.bytes);
        CaptureStdout();
        EXPECT_EQ(store.openBox<Value>(c.name)->length(), c.kept) << c.name;
        GetCapturedStdout();
        std::vector<std::filesystem::path> copies;
        // All cases share one folder, so only copies whose names start with this case's name are
        // counted.
        for (const auto& entry : std::filesystem::directory_iterator(data(c.name).parent_path())) {
            if (entry.path().filename().string().starts_with(c.name + std::string(".box.damaged-")))
                copies.push_back(entry.path());
        }
        ASSERT_EQ(copies.size(), c.copied ? 1u : 0u) << c.name;
        if (c.copied) {
            EXPECT_EQ(readBytes(copies.front()), c.bytes) << c.name;
            ASSERT_EQ(told.size(), 1u) << c.name;
            EXPECT_EQ(told.front(), std::make_pair(std::string(c.name), copies.front())) << c.name;
        } else {
            EXPECT_TRUE(told.empty()) << c.name;
        }
        // Opened again, the box is whole: nothing more to tell.
        told.clear();
        // The first open rewrote the file to its good frames. Later opens find nothing to cut, so
        // the callback must stay silent.
        store.openBox<Value>(c.name)->close();
        store.openBox<Value>(c.name);
        EXPECT_TRUE(told.empty()) << c.name;
    }
}

TEST_F(BoxStoreTest, SixtyFirstOverwriteCompactsToOneFramePerRecord) {
    {
        auto box = store.openBox<LottoCard>(kCardsBox);
        // Ten records with keys c0 to c9. frameSize assumes their ten frames are equally long.
        for (int i = 0; i < 10; ++i) box->put("c" + std::to_string(i), card(i, "c" + std::to_string(i)));
        box->close();
    }
    const auto tenFrames = std::filesystem::file_size(data());
    const auto frameSize = tenFrames / 10;
    auto box = store.openBox<LottoCard>(kCardsBox);
    LottoCard same = card(5, "c5");
    // Each overwrite appends a full frame and marks the older one deleted, so after 60 writes the
    // count is 60.
    for (int i = 0; i < 60; ++i) box->put("c5", same);
    EXPECT_EQ(std::filesystem::file_size(data()), tenFrames + 60 * frameSize);
    EXPECT_EQ(box->deletedEntries(), 60u);
    // The 61st overwrite triggers compaction, which shrinks the file back to one frame per key and
    // leaves no .boxc behind.
    box->put("c5", same);
    EXPECT_EQ(std::filesystem::file_size(data()), tenFrames);
    EXPECT_EQ(box->deletedEntries(), 0u);
    EXPECT_FALSE(std::filesystem::exists(file("numora_cards.boxc")));

    // The append position must follow the compacted file's new end, or the reopen would not find
    // 11 records.
    box->put("c10", card(10, "c10")); // appends at the right place after compaction
    box->close();
    EXPECT_EQ(store.openBox<LottoCard>(kCardsBox)->length(), 11u);
}

TEST_F(BoxStoreTest, ExplicitCompactionKeepsLiveFramesVerbatim) {
    auto box = store.openBox<Value>("t");
    box->putAll({{"a", std::string("1")}, {"b", std::string("2")}, {"c", std::string("3")}});
    box->put("a", std::string("1b"));
    box->remove("b");
    box->compact();
    // "c" was never rewritten, so its frame stays first. The newer "a" frame follows it, while the
    // old "a", "b" and b's deletion are dropped.
    EXPECT_EQ(readBytes(data("t")), concat({textFrame("c", "3"), textFrame("a", "1b")}));
    box->close();
    auto again = store.openBox<Value>("t");
    EXPECT_EQ(*again->get("a")->as<std::string>(), "1b");
    EXPECT_FALSE(again->containsKey("b"));
}

// Live frames lying end to end are copied as one piece, whatever their sizes: small ones,
// ones larger than a read buffer, single ones between dead frames.
TEST_F(BoxStoreTest, CompactionCopiesRunsOfLiveFramesVerbatim) {
    // The sizes mix tiny values with ones above 65536 bytes; each value is filled with a different
    // letter.
    const std::vector<std::size_t> sizes = {5, 70000, 12, 130000, 1, 64000, 3, 90000, 7, 65536};
    std::vector<std::string> values;
    for (std::size_t i = 0; i < sizes.size(); ++i) values.push_back(std::string(sizes[i], static_cast<char>('a' + i)));
    auto box = store.openBox<Value>("t");
    std::vector<std::pair<std::string, Value>> all;
    for (std::size_t i = 0; i < sizes.size(); ++i) all.emplace_back("k" + std::to_string(i), values[i]);
    box->putAll(all);
    box->put("k1", std::string(66000, 'x'));
    box->put("k4", std::string("y"));
    box->put("k5", std::string(200000, 'z'));
    box->remove("k7");
    // Dead frames lie between live runs, so the expected bytes test that each run is copied over
    // unchanged.
    box->compact();
    // The frames left where they were, then the rewritten ones, the deletion gone.
    EXPECT_EQ(readBytes(data("t")),
              concat({textFrame("k0", values[0]), textFrame("k2", values[2]), textFrame("k3", values[3]),
                      textFrame("k6", values[6]), textFrame("k8", values[8]), textFrame("k9", values[9]),
                      textFrame("k1", std::string(66000, 'x')), textFrame("k4", "y"),
                      textFrame("k5", std::string(200000, 'z'))}));
    box->close();
    // Reopening must decode the 200000-byte value that was moved to the end.
    EXPECT_EQ(*store.openBox<Value>("t")->get("k5")->as<std::string>(), std::string(200000, 'z'));
}

TEST_F(BoxStoreTest, InterruptedCompactionCopyIsRestoredOrDropped) {
    // With only a .boxc present, opening restores it as the box file, prints the restore notice
    // and deletes the copy.
    writeBytes(file("t.boxc"), textFrame("a", "from copy"));
    CaptureStdout();
    auto box = store.openBox<Value>("t");
    EXPECT_EQ(GetCapturedStdout(), "Restoring compacted file.\n");
    EXPECT_EQ(*box->get("a")->as<std::string>(), "from copy");
    EXPECT_FALSE(std::filesystem::exists(file("t.boxc")));
    box->close();

    // Once the box file exists, a leftover .boxc is discarded and the box file's contents are
    // kept.
    writeBytes(file("t.boxc"), textFrame("a", "stale copy"));
    EXPECT_EQ(*store.openBox<Value>("t")->get("a")->as<std::string>(), "from copy");
    EXPECT_FALSE(std::filesystem::exists(file("t.boxc")));
}

TEST_F(BoxStoreTest, UndecodableFramesFailLoudlyAndLeaveTheFileAlone) {
    ByteVector unknownTag = frame(textKey("a"), {40, 0});
    ByteVector badKey = frame({2, 0, 0, 0, 0}, textValue("x"));
    ByteVector shortBody = frame(textKey("a"), {kTagText, 9, 0, 0, 0, 'x'});
    // frame() writes a correct CRC for each of these, so they are not cut as corruption. Decoding
    // fails instead, with these exact messages: key type 2 is unknown, value tag 40 is unknown,
    // and a text that claims 9 bytes has only 1.
    const struct { ByteVector bytes; std::string message; } cases[] = {
        {concat({textFrame("ok", "1"), badKey}), "Unsupported key type. Frame might be corrupted."},
        {unknownTag, "Cannot read, unknown typeId: 40. Did you forget to register an adapter?"},
        {shortBody, "Not enough bytes available."},
    };
    for (const auto& c : cases) {
        writeBytes(data("t"), c.bytes);
        EXPECT_EQ(failureOf([&] { store.openBox<Value>("t"); }), c.message);
        // A failed open leaves the box unregistered, the file byte for byte the same and no lock
        // file.
        EXPECT_FALSE(store.isBoxOpen("t"));
        EXPECT_EQ(readBytes(data("t")), c.bytes);
        EXPECT_FALSE(std::filesystem::exists(file("t.lock")));
    }
    // A value of another kind in a typed box.
    writeBytes(data(), textFrame("a", "not a card"));
    // A text value in a box opened for LottoCard fails too.
    EXPECT_THROW(store.openBox<LottoCard>(kCardsBox), BoxError);
}

TEST_F(BoxStoreTest, GameWithoutResetFlagCannotBeOpened) {
    auto games = store.openBox<Game>(kGamesBox);
    games->put("g", Game(1, "Tirage 1", "Quine", "", false, false, "ready", {}, ""));
    games->close();
    // Rewrite the record body without field 10 (its entry is 2 bytes: number, then tag 3 + 1 byte).
    ByteVector bytes = readBytes(data("numora_games"));
    // Strips the 4 length bytes and the 3 bytes of key "g" in front, and the 4 CRC bytes at the
    // end.
    ByteVector body(bytes.begin() + 4 + 3, bytes.end() - 4);
    ASSERT_EQ(body[0], 33);
    ASSERT_EQ(body[1], 13);
    bool removed = false;
    // Looks for field 10 holding bool true just before field 11 and removes its three bytes.
    for (size_t i = 2; i + 3 < body.size() && !removed; ++i) {
        if (body[i] == 10 && body[i + 1] == kTagBool && body[i + 2] == 1 && body[i + 3] == 11) {
            body.erase(body.begin() + static_cast<ptrdiff_t>(i), body.begin() + static_cast<ptrdiff_t>(i + 3));
            removed = true;
        }
    }
    ASSERT_TRUE(removed);
    // Lowers the second byte by one to match the removed entry. The frame is rebuilt with a valid
    // CRC, so only the missing field can make the open fail.
    body[1] = 12;
    writeBytes(data("numora_games"), frame(textKey("g"), body));
    EXPECT_THROW(store.openBox<Game>(kGamesBox), BoxError);
}

TEST_F(BoxStoreTest, IntegerKeysFromOtherWritersComeFirst) {
    // Key type 0 followed by the little-endian 32-bit value 7.
    ByteVector intKey{0, 7, 0, 0, 0};
    writeBytes(data("t"), concat({textFrame("a", "text"), frame(intKey, textValue("seven"))}));
    const auto values = store.openBox<Value>("t")->values();
    ASSERT_EQ(values.size(), 2u);
    // The integer key was written second but sorts ahead of the text key "a".
    EXPECT_EQ(*values[0].as<std::string>(), "seven");
}

TEST_F(BoxStoreTest, DeletingFromDisk) {
    auto cards = store.openBox<LottoCard>(kCardsBox);
    cards->put("a", card(1, "a"));
    writeBytes(file("numora_games.box"), {});
    writeBytes(file("numora_games.boxc"), {});
    // Names are lower-cased here too. Deleting an open box closes it first and removes its .box
    // and .lock files.
    store.deleteBoxFromDisk("NUMORA_CARDS");
    // A closed box's .box and .boxc files are removed as well.
    store.deleteBoxFromDisk(kGamesBox);
    EXPECT_FALSE(cards->isOpen());
    EXPECT_FALSE(store.isBoxOpen(kCardsBox));
    for (const char* name : {"numora_cards.box", "numora_cards.lock", "numora_games.box", "numora_games.boxc",
                             "numora_games.lock"})
        EXPECT_FALSE(std::filesystem::exists(file(name))) << name;
    // After deletion, opening creates an empty box.
    EXPECT_EQ(store.openBox<LottoCard>(kCardsBox)->length(), 0u);
    // Deleting a box that never existed must not throw.
    store.deleteBoxFromDisk("never_made");
}
