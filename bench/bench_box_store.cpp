// The box store against SQLite used the way a program like this one would use it:
// one table (key TEXT PRIMARY KEY, value BLOB) holding the same encoded records,
// WAL journal. Both sides encode and decode with the same codecs, so what differs
// is the storage. Single puts are timed against synchronous=NORMAL, which fsyncs at
// its checkpoints, and against synchronous=OFF, which like the box never fsyncs a
// put. Compaction is timed against cp copying as many bytes as the live frames and
// then fsyncing the copy, as the compaction does. After the runs, prints the
// ratios and resident memory.
#include "core/box_store.h"
#include "core/box_frame.h"
#include "core/record_adapters.h"
#include "core/store_words.h"
#include "core/tagged_value_reader.h"
#include "core/tagged_value_writer.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <fcntl.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

using namespace numora;
namespace fs = std::filesystem;

namespace {

constexpr int kCards = 10000;
constexpr int kPuts = 1000;

const fs::path& workDir() {
    static const fs::path dir = [] {
        std::string pattern = (fs::temp_directory_path() / "numora_bench_XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        return fs::path(pattern);
    }();
    return dir;
}

std::shared_ptr<AdapterRegistry> codecs() {
    static const auto registry = recordAdapterRegistry();
    return registry;
}

std::string base64(const std::vector<uint8_t>& bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const uint32_t n = static_cast<uint32_t>(bytes[i]) << 16 |
                           (i + 1 < bytes.size() ? static_cast<uint32_t>(bytes[i + 1]) << 8 : 0) |
                           (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        out += kAlphabet[n >> 18 & 63];
        out += kAlphabet[n >> 12 & 63];
        out += i + 1 < bytes.size() ? kAlphabet[n >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
    }
    return out;
}

// A printed card as the program keeps it: grid, flat list, QR picture as PNG bytes
// and as Base64 text (about 4.5 KB encoded).
LottoCard printedCard(int64_t number, std::mt19937& random) {
    LottoCard card(number, "Lot 2024", "", "printed", "Comité des fêtes", false);
    card.numbersList = {{1, 0, 23, 0, 41, 0, 62, 0, 80}, {0, 12, 0, 34, 0, 55, 0, 77, 88},
                        {5, 0, 27, 0, 49, 0, 66, 0, 90}};
    card.flatNumbersList = std::vector<int64_t>{};
    for (const auto& row : card.numbersList) card.flatNumbersList->insert(card.flatNumbersList->end(), row.begin(), row.end());
    std::vector<uint8_t> png(1800);
    for (auto& b : png) b = static_cast<uint8_t>(random());
    card.qrcodeImage = base64(png);
    card.qrcodeImageBytes = std::move(png);
    return card;
}

const std::vector<LottoCard>& cards() {
    static const std::vector<LottoCard> all = [] {
        std::mt19937 random(42);
        std::vector<LottoCard> out;
        out.reserve(kCards);
        for (int i = 0; i < kCards; ++i) out.push_back(printedCard(i + 1, random));
        return out;
    }();
    return all;
}

std::string encode(const LottoCard& card) {
    TaggedValueWriter writer(codecs().get());
    writer.writeCustom(card);
    return std::string(reinterpret_cast<const char*>(writer.data()), writer.size());
}

LottoCard decode(const void* data, size_t size) {
    TaggedValueReader reader(static_cast<const uint8_t*>(data), size, codecs().get());
    Value value = reader.read();
    return std::move(*std::any_cast<LottoCard>(&std::get<CustomValue>(value.data).object));
}

void check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::abort();
    }
}

// `synchronous` is "NORMAL" or "OFF".
sqlite3* openSqlite(const fs::path& file, const std::string& synchronous = "NORMAL") {
    sqlite3* db = nullptr;
    check(sqlite3_open(file.c_str(), &db), db);
    const std::string setup = "PRAGMA journal_mode=WAL; PRAGMA synchronous=" + synchronous +
                              "; CREATE TABLE IF NOT EXISTS box (key TEXT PRIMARY KEY, value BLOB);";
    check(sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr), db);
    return db;
}

struct SqlitePut {
    sqlite3* db;
    sqlite3_stmt* insert = nullptr;
    explicit SqlitePut(sqlite3* db) : db(db) {
        check(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO box (key, value) VALUES (?, ?)", -1, &insert, nullptr),
              db);
    }
    ~SqlitePut() { sqlite3_finalize(insert); }
    void put(const LottoCard& card) {
        const std::string blob = encode(card);
        sqlite3_bind_text(insert, 1, card.id.data(), static_cast<int>(card.id.size()), SQLITE_STATIC);
        sqlite3_bind_blob(insert, 2, blob.data(), static_cast<int>(blob.size()), SQLITE_STATIC);
        check(sqlite3_step(insert), db);
        sqlite3_reset(insert);
    }
};

std::unique_ptr<BoxStore> newStore(const fs::path& home) {
    auto store = std::make_unique<BoxStore>();
    store->initialise(home);
    registerRecordAdapters(*store);
    return store;
}

// ---- open 10,000 cards and take all values ----

const fs::path& filledHome() {
    static const fs::path home = [] {
        const fs::path dir = workDir() / "filled";
        auto store = newStore(dir);
        auto box = store->openBox<LottoCard>(kCardsBox);
        std::vector<std::pair<std::string, LottoCard>> entries;
        for (const auto& card : cards()) entries.emplace_back(card.id, card);
        box->putAll(entries);
        sqlite3* db = openSqlite(dir / "cards.sqlite");
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        {
            SqlitePut put(db);
            for (const auto& card : cards()) put.put(card);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return dir;
    }();
    return home;
}

long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void BM_Open10kCards_Box(benchmark::State& state) {
    const fs::path& home = filledHome();
    for (auto _ : state) {
        auto store = newStore(home);
        auto values = store->openBox<LottoCard>(kCardsBox)->values();
        if (values.size() != kCards) state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(values.data());
        store->closeAll();
    }
    // Memory is measured in a fresh process that does nothing else, so neither the
    // benchmark's own data nor freed heap from earlier runs is counted.
    const std::string command = fs::read_symlink("/proc/self/exe").string() + " --rss-probe '" + home.string() + "'";
    long before = 0, after = 0;
    if (FILE* probe = ::popen(command.c_str(), "r")) {
        if (std::fscanf(probe, "%ld %ld", &before, &after) != 2) state.SkipWithError("rss probe failed");
        ::pclose(probe);
    }
    state.counters["rss_total_MB"] = static_cast<double>(after) / 1024.0;
    state.counters["rss_open_MB"] = static_cast<double>(after - before) / 1024.0;
}

int rssProbe(const char* home) {
    auto store = newStore(home);
    const long before = residentKb();
    auto box = store->openBox<LottoCard>(kCardsBox);
    std::printf("%ld %ld\n", before, residentKb());
    return box->length() == kCards ? 0 : 1;
}

void BM_Open10kCards_Sqlite(benchmark::State& state) {
    const fs::path& home = filledHome();
    for (auto _ : state) {
        sqlite3* db = openSqlite(home / "cards.sqlite");
        sqlite3_stmt* select = nullptr;
        check(sqlite3_prepare_v2(db, "SELECT value FROM box ORDER BY key", -1, &select, nullptr), db);
        std::vector<LottoCard> values;
        while (sqlite3_step(select) == SQLITE_ROW)
            values.push_back(decode(sqlite3_column_blob(select, 0), static_cast<size_t>(sqlite3_column_bytes(select, 0))));
        sqlite3_finalize(select);
        sqlite3_close(db);
        if (values.size() != kCards) state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(values.data());
    }
}

// ---- 1,000 single puts ----

void BM_Put1000_Box(benchmark::State& state) {
    const fs::path home = workDir() / "puts_box";
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(home);
        auto store = newStore(home);
        auto box = store->openBox<LottoCard>(kCardsBox);
        state.ResumeTiming();
        for (int i = 0; i < kPuts; ++i) box->put(cards()[static_cast<size_t>(i)].id, cards()[static_cast<size_t>(i)]);
        state.PauseTiming();
        store->closeAll();
        state.ResumeTiming();
    }
}

void putsSqlite(benchmark::State& state, const std::string& synchronous) {
    const fs::path home = workDir() / "puts_sqlite";
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(home);
        fs::create_directories(home);
        sqlite3* db = openSqlite(home / "cards.sqlite", synchronous);
        auto put = std::make_unique<SqlitePut>(db);
        state.ResumeTiming();
        for (int i = 0; i < kPuts; ++i) put->put(cards()[static_cast<size_t>(i)]); // autocommit: one transaction each
        state.PauseTiming();
        put.reset();
        sqlite3_close(db);
        state.ResumeTiming();
    }
}

void BM_Put1000_SqliteNormal(benchmark::State& state) { putsSqlite(state, "NORMAL"); }
void BM_Put1000_SqliteOff(benchmark::State& state) { putsSqlite(state, "OFF"); }

// ---- compaction of 10,000 live and 10,000 dead frames ----

// Files written while preparing a run are flushed before it, so their write-back
// never competes with the disk work being timed.
void flushToDisk(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY);
    if (fd < 0 || ::fsync(fd) != 0) std::abort();
    ::close(fd);
}

// Every card's frame, `rounds` times over, as the store would have written them
// but without its automatic compaction.
fs::path writeCardFrames(const std::string& name, int rounds) {
    const fs::path path = workDir() / name;
    {
        TaggedValueWriter writer(codecs().get());
        std::ofstream out(path, std::ios::binary);
        for (int round = 0; round < rounds; ++round) {
            for (const auto& card : cards()) {
                writer.clear();
                Value value = CustomValue{std::any(card)};
                appendFrame(writer, BoxKey(card.id), &value);
                out.write(reinterpret_cast<const char*>(writer.data()), static_cast<std::streamsize>(writer.size()));
            }
        }
    }
    flushToDisk(path);
    return path;
}

// Every card twice, the first dead.
const fs::path& pristineHalfDead() {
    static const fs::path file = writeCardFrames("half_dead.box", 2);
    return file;
}

// As many bytes as the live frames of the file above: what its compaction writes.
const fs::path& liveFramesOnly() {
    static const fs::path file = writeCardFrames("live_only.box", 1);
    return file;
}

void BM_Compact10kLive10kDead_Box(benchmark::State& state) {
    const fs::path home = workDir() / "compact";
    fs::create_directories(home);
    for (auto _ : state) {
        state.PauseTiming();
        fs::copy_file(pristineHalfDead(), home / "numora_cards.box", fs::copy_options::overwrite_existing);
        flushToDisk(home / "numora_cards.box");
        auto store = newStore(home);
        auto box = store->openBox<LottoCard>(kCardsBox);
        if (box->deletedEntries() != kCards) state.SkipWithError("not half dead");
        state.ResumeTiming();
        box->compact();
        state.PauseTiming();
        store->closeAll();
        state.ResumeTiming();
    }
}

// The peer: the system's cp.
bool copyWithCp(const std::string& source, const fs::path& target) {
    char* argv[] = {const_cast<char*>("cp"), const_cast<char*>(source.c_str()), const_cast<char*>(target.c_str()),
                    nullptr};
    pid_t pid;
    if (posix_spawnp(&pid, "cp", nullptr, nullptr, argv, environ) != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The same bytes as the compaction writes, made as durable as it makes them.
void BM_Compact10kLive10kDead_CpLiveFsync(benchmark::State& state) {
    const fs::path target = workDir() / "cp_copy.box";
    const std::string source = liveFramesOnly().string();
    for (auto _ : state) {
        if (!copyWithCp(source, target)) state.SkipWithError("cp failed");
        const int fd = ::open(target.c_str(), O_RDONLY);
        if (fd < 0 || ::fsync(fd) != 0) state.SkipWithError("fsync failed");
        ::close(fd);
    }
}

BENCHMARK(BM_Open10kCards_Box)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open10kCards_Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Put1000_Box)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Put1000_SqliteNormal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Put1000_SqliteOff)->Unit(benchmark::kMillisecond);
// Disk timings vary from one run to the next, the more so on a busy machine: both sides
// run several times, their runs interleaved at random (main), and their medians are compared.
BENCHMARK(BM_Compact10kLive10kDead_Box)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(9);
BENCHMARK(BM_Compact10kLive10kDead_CpLiveFsync)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(9);

// Keeps each benchmark's time, the median of its repetitions when it has several, so the
// ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;
    std::map<std::string, double> rss;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            times[run.run_name.function_name] = run.GetAdjustedRealTime();
            const auto it = run.counters.find("rss_total_MB");
            if (it != run.counters.end()) rss["total"] = it->second.value;
            const auto open = run.counters.find("rss_open_MB");
            if (open != run.counters.end()) rss["open"] = open->second.value;
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--rss-probe") return rssProbe(argv[2]);
    std::vector<char*> arguments(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleave.data());
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ratio = [&](const char* a, const char* b) {
        const auto ia = reporter.times.find(a);
        const auto ib = reporter.times.find(b);
        return ia == reporter.times.end() || ib == reporter.times.end() ? -1.0 : ia->second / ib->second;
    };
    std::printf("\nopen 10,000 cards + all values, box / SQLite: %.2fx (target <= 1.0x)\n",
                ratio("BM_Open10kCards_Box", "BM_Open10kCards_Sqlite"));
    const double putsOff = ratio("BM_Put1000_Box", "BM_Put1000_SqliteOff");
    std::printf("1,000 single puts, box / SQLite WAL synchronous=OFF (neither fsyncs): %.2fx, i.e. box %.1fx faster "
                "(target >= 3x faster)\n",
                putsOff, putsOff > 0 ? 1.0 / putsOff : 0.0);
    const double putsNormal = ratio("BM_Put1000_Box", "BM_Put1000_SqliteNormal");
    std::printf("1,000 single puts, box / SQLite WAL synchronous=NORMAL (fsyncs at checkpoints): %.2fx, i.e. box "
                "%.1fx faster\n",
                putsNormal, putsNormal > 0 ? 1.0 / putsNormal : 0.0);
    std::printf("compaction 10k live + 10k dead, box / cp + fsync of a file of the live frames: %.2fx "
                "(target <= 1.2x)\n",
                ratio("BM_Compact10kLive10kDead_Box", "BM_Compact10kLive10kDead_CpLiveFsync"));
    std::printf("resident memory with the 10,000-card box open: %.1f MB (%.1f MB for the open box)\n",
                reporter.rss["total"], reporter.rss["open"]);
    benchmark::Shutdown();
    fs::remove_all(workDir());
    return 0;
}
