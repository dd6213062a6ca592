// Real processes against real files: a second process kept out by the lock, a
// file-size limit hitting a write, and SIGKILL at random moments while writing
// and compacting. Children report through their exit code and a pipe, and end
// with _exit so nothing of the test runner runs twice.
#include "core/box_store.h"

#include "box_test_support.h"
#include "child_process.h"

#include <csignal>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace numora;
using namespace numora::test;

namespace {

LottoCard cardWithPicture(int64_t number, const std::string& id) {
    LottoCard card(number, "B", "", "printed", "Asso", false);
    card.id = id;
    card.numbersList = {{1, 0, 23, 0, 41, 0, 62, 0, 80}, {0, 12, 0, 34, 0, 55, 0, 77, 88},
                        {5, 0, 27, 0, 49, 0, 66, 0, 90}};
    card.qrcodeImageBytes = std::vector<uint8_t>(3000, static_cast<uint8_t>(number));
    card.qrcodeImage = std::string(4000, 'Q');
    return card;
}

// Whole: every field as it was put, the picture bytes included.
testing::AssertionResult isWhole(const std::optional<LottoCard>& card, int64_t number, const std::string& id) {
    if (!card) return testing::AssertionFailure() << id << " is missing";
    const LottoCard expected = cardWithPicture(number, id);
    if (card->toJson() != expected.toJson() || card->qrcodeImageBytes != expected.qrcodeImageBytes)
        return testing::AssertionFailure() << id << " is not the card that was put";
    return testing::AssertionSuccess();
}

// The child writes one 4-byte sequence number to the pipe after each step
// returns; the parent waits for a chosen number of them, so the kill always lands
// after that many acknowledged steps, then kills it a moment later (up to half a
// millisecond, to vary where in the next step it lands) and reads the rest.
struct KilledWriter {
    int64_t lastConfirmed = -1;

    void run(const std::filesystem::path& home, int acknowledged, std::mt19937& random,
             const std::function<void(Box<LottoCard>&, int64_t)>& step) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        std::fflush(stdout);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            BoxStore store;
            store.initialise(home);
            registerRecordAdapters(store);
            auto box = store.openBox<LottoCard>("numora_cards");
            for (int64_t i = lastConfirmed + 1;; ++i) {
                step(*box, i);
                const uint32_t done = static_cast<uint32_t>(i);
                if (::write(fds[1], &done, sizeof done) != sizeof done) ::_exit(3);
            }
        }
        ::close(fds[1]);
        const int64_t before = lastConfirmed;
        uint32_t value;
        for (int heard = 0; heard < acknowledged; ++heard) {
            if (::read(fds[0], &value, sizeof value) != sizeof value) break; // the writer died
            lastConfirmed = value;
        }
        ::usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(0, 500)(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        while (::read(fds[0], &value, sizeof value) == sizeof value) lastConfirmed = value;
        ::close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself: " << status;
        ASSERT_GE(lastConfirmed - before, acknowledged) << "the writer was killed too early";
    }
};

// Opens the cards box again after a killed writer, leaving aside the recovery message.
std::shared_ptr<Box<LottoCard>> reopenQuietly(BoxStore& store, const std::filesystem::path& dir) {
    store.initialise(dir);
    registerRecordAdapters(store);
    testing::internal::CaptureStdout();
    auto box = store.openBox<LottoCard>("numora_cards");
    testing::internal::GetCapturedStdout();
    return box;
}

} // namespace

TEST(BoxCrash, SecondProcessCannotOpenAnOpenBox) {
    TempDir dir;
    BoxStore store;
    store.initialise(dir.path());
    registerRecordAdapters(store);
    auto box = store.openBox<LottoCard>("numora_cards");
    const auto tryOpen = [&] {
        BoxStore other;
        other.initialise(dir.path());
        registerRecordAdapters(other);
        try {
            other.openBox<LottoCard>("numora_cards");
        } catch (const BoxError&) {
            return 7;
        }
        return 0;
    };
    EXPECT_EQ(inChild(tryOpen), 7);
    EXPECT_EQ(inChild([&] {
                  BoxStore other;
                  other.initialise(dir.path());
                  try {
                      other.deleteBoxFromDisk("numora_cards");
                  } catch (const BoxError&) {
                      return 7;
                  }
                  return 0;
              }),
              7);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "numora_cards.box"));
    box->close();
    EXPECT_EQ(inChild(tryOpen), 0);
}

TEST(BoxCrash, FileSizeLimitFailsThePutAndLosesNothing) {
    TempDir dir;
    const auto data = dir.path() / "numora_cards.box";
    {
        BoxStore store;
        store.initialise(dir.path());
        registerRecordAdapters(store);
        auto box = store.openBox<LottoCard>("numora_cards");
        box->put("base", cardWithPicture(1, "base"));
    }
    const auto base = std::filesystem::file_size(data);
    const int code = inChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        BoxStore store;
        store.initialise(dir.path());
        registerRecordAdapters(store);
        auto box = store.openBox<LottoCard>("numora_cards");
        struct rlimit limit {};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        const rlim_t unlimited = limit.rlim_cur;
        // Room for one card and a half: the second card, and a batch of three,
        // are cut short by the limit.
        limit.rlim_cur = static_cast<rlim_t>(base + base * 3 / 2);
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;

        box->put("first", cardWithPicture(2, "first"));
        const auto afterFirst = std::filesystem::file_size(data);
        try {
            box->put("second", cardWithPicture(3, "second"));
            return 11;
        } catch (const BoxError&) {
        }
        if (box->length() != 2 || box->containsKey("second")) return 12;
        if (std::filesystem::file_size(data) != afterFirst) return 13;
        try {
            box->putAll({{"x", cardWithPicture(4, "x")}, {"first", cardWithPicture(5, "first")}});
            return 14;
        } catch (const BoxError&) {
        }
        if (box->length() != 2 || box->get("first")->number != 2) return 15;
        if (std::filesystem::file_size(data) != afterFirst) return 16;

        limit.rlim_cur = unlimited;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 17;
        box->put("third", cardWithPicture(6, "third"));
        return 0;
    });
    ASSERT_EQ(code, 0);

    BoxStore store;
    store.initialise(dir.path());
    registerRecordAdapters(store);
    testing::internal::CaptureStdout();
    auto box = store.openBox<LottoCard>("numora_cards");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), ""); // nothing torn to recover
    std::vector<std::string> ids;
    for (const auto& card : box->values()) ids.push_back(card.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"base", "first", "third"}));
    EXPECT_EQ(box->get("first")->number, 2);
}

TEST(BoxCrash, KillWhilePuttingNeverLosesAnAcknowledgedPut) {
    TempDir dir;
    const auto seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    KilledWriter writer;
    for (int round = 0; round < 12; ++round) {
        const int acknowledged = std::uniform_int_distribution<int>(1, 30)(random);
        writer.run(dir.path(), acknowledged, random, [](Box<LottoCard>& box, int64_t i) {
            const std::string id = "k" + std::to_string(i);
            if (i % 5 == 4) box.putAll({{id, cardWithPicture(i, id)}, {id + "b", cardWithPicture(i, id + "b")}});
            else box.put(id, cardWithPicture(i, id));
        });
        ASSERT_FALSE(HasFatalFailure());

        BoxStore store;
        auto box = reopenQuietly(store, dir.path());
        for (int64_t i = 0; i <= writer.lastConfirmed; ++i) {
            const std::string id = "k" + std::to_string(i);
            ASSERT_TRUE(isWhole(box->get(id), i, id)) << "round " << round << " of " << writer.lastConfirmed;
            if (i % 5 == 4) {
                ASSERT_TRUE(isWhole(box->get(id + "b"), i, id + "b")) << "round " << round;
            }
        }
        // At most the step in flight got through as well: each of its records whole,
        // though a torn batch may have kept only its first.
        const int64_t next = writer.lastConfirmed + 1;
        EXPECT_FALSE(box->containsKey("k" + std::to_string(next + 1)));
        std::vector<std::string> inFlight{"k" + std::to_string(next)};
        if (next % 5 == 4) inFlight.push_back(inFlight[0] + "b");
        bool landed = true;
        for (const auto& id : inFlight) {
            if (box->containsKey(id)) EXPECT_TRUE(isWhole(box->get(id), next, id)) << "round " << round;
            else landed = false;
        }
        if (landed) writer.lastConfirmed = next; // otherwise the next writer puts it again
    }
}

TEST(BoxCrash, KillWhileCompactingNeverLosesAReturnedPut) {
    TempDir dir;
    std::mt19937 random(std::random_device{}());
    KilledWriter writer;
    constexpr int64_t kKeys = 20;
    for (int round = 0; round < 12; ++round) {
        // Overwriting a few keys over and over compacts every few dozen puts;
        // explicit compactions every seventh step, and every other round stopped
        // just before one, make the kill land in one often.
        int acknowledged = std::uniform_int_distribution<int>(1, 30)(random);
        if (round % 2 == 0) acknowledged += static_cast<int>(6 - (writer.lastConfirmed + acknowledged) % 7);
        writer.run(dir.path(), acknowledged, random, [](Box<LottoCard>& box, int64_t i) {
            const std::string id = "k" + std::to_string(i % kKeys);
            box.put(id, cardWithPicture(i, id));
            if (i % 7 == 0) box.compact();
        });
        ASSERT_FALSE(HasFatalFailure());

        BoxStore store;
        auto box = reopenQuietly(store, dir.path());
        const int64_t confirmed = writer.lastConfirmed;
        for (int64_t key = 0; key < kKeys && key <= confirmed; ++key) {
            const int64_t newest = confirmed - ((confirmed - key) % kKeys); // last confirmed put of this key
            const auto card = box->get("k" + std::to_string(key));
            ASSERT_TRUE(card) << "round " << round << ": key " << key << " lost";
            EXPECT_GE(card->number, newest) << "round " << round << ": key " << key << " went back";
            EXPECT_LE(card->number, confirmed + 1);
        }
        const auto inFlight = box->get("k" + std::to_string((confirmed + 1) % kKeys));
        if (inFlight && inFlight->number == confirmed + 1) writer.lastConfirmed += 1;
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "numora_cards.boxc"));
    }
}

TEST(BoxCrash, ARepairWhoseCopyIsCutShortLeavesNothingBehind) {
    TempDir dir;
    const auto data = dir.path() / "numora_cards.box";
    const ByteVector damaged = concat({frame(textKey("a"), textValue("1")), frame(textKey("x"), {12})});
    writeBytes(data, damaged);
    const int code = inChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit {};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = damaged.size() / 2;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
        BoxStore store;
        store.initialise(dir.path());
        registerRecordAdapters(store);
        try {
            store.repairBox("numora_cards");
        } catch (const BoxError&) {
            return 7;
        }
        return 0;
    });
    EXPECT_EQ(code, 7);
    EXPECT_EQ(readBytes(data), damaged);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}
