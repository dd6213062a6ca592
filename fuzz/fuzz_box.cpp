// Arbitrary bytes against the box store. The first byte picks what they are:
//   0  a chunk size, then a whole box file, loaded frame by frame in memory both
//      at once and through a buffer of that size, which must agree;
//   1  one tagged value (record bodies included), which must then re-encode to
//      bytes that decode to the same encoding again;
//   2  a box data file on disk. When it opens, it must take writes, a compaction
//      and a reopening and give back what it held and what was put; when it fails
//      (a BoxError, nothing else), the repair must salvage it. Either way the
//      repair is run on it, and the box must then open with what it reported.
// A crash, a sanitizer report, an exception where none may come or a broken
// promise (abort) is a finding.
#include "core/box_frame.h"
#include "core/box_store.h"
#include "core/record_adapters.h"
#include "core/tagged_value_reader.h"
#include "core/tagged_value_writer.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

using namespace numora;

namespace {

std::shared_ptr<AdapterRegistry> registry() {
    static const auto registry = recordAdapterRegistry();
    return registry;
}

// One directory per fuzzing process, named after it. libFuzzer may end without
// running exit handlers, so each start clears the directories of processes that
// are gone instead.
std::filesystem::path home() {
    static const std::filesystem::path dir = [] {
        const auto base = std::filesystem::temp_directory_path();
        const std::string prefix = "numora_fuzz_";
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(base, ignored)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) != 0) continue;
            const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
            if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
                std::filesystem::remove_all(entry.path(), ignored);
        }
        const auto path = base / (prefix + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return dir;
}

std::vector<uint8_t> encode(const Value& value) {
    TaggedValueWriter writer(registry().get());
    writer.write(value);
    return {writer.data(), writer.data() + writer.size()};
}

struct Loaded {
    std::vector<std::pair<uint64_t, uint32_t>> frames;
    FrameLoad load;
    std::string failure;
};

Loaded loadWhole(const uint8_t* data, size_t size) {
    Loaded out;
    try {
        out.load = loadFrames(data, size, *registry(), [&](LoadedFrame&& f) { out.frames.emplace_back(f.offset, f.length); });
    } catch (const std::exception& error) {
        out.failure = error.what();
    }
    return out;
}

Loaded loadChunked(const uint8_t* data, size_t size, size_t chunk) {
    Loaded out;
    const auto read = [&](uint64_t offset, uint8_t* into, size_t max) -> size_t {
        if (offset >= size) return 0;
        const size_t n = std::min<size_t>(max, size - offset);
        std::memcpy(into, data + offset, n);
        return n;
    };
    try {
        out.load = loadFrames(read, size, chunk, *registry(),
                              [&](LoadedFrame&& f) { out.frames.emplace_back(f.offset, f.length); });
    } catch (const std::exception& error) {
        out.failure = error.what();
    }
    return out;
}

// Whole-buffer and chunked loading must agree frame for frame.
void loadInMemory(const uint8_t* data, size_t size) {
    if (size == 0) return;
    const size_t chunk = 1 + data[0] % 64;
    const Loaded whole = loadWhole(data + 1, size - 1);
    const Loaded chunked = loadChunked(data + 1, size - 1, chunk);
    if (whole.load.validLength > size - 1) std::abort();
    if (whole.frames != chunked.frames || whole.failure != chunked.failure ||
        whole.load.validLength != chunked.load.validLength || whole.load.damaged != chunked.load.damaged)
        std::abort();
}

void decodeValue(const uint8_t* data, size_t size) {
    Value value;
    try {
        TaggedValueReader reader(data, size, registry().get());
        value = reader.read();
    } catch (const std::exception&) {
        return;
    }
    const auto once = encode(value);
    TaggedValueReader again(once.data(), once.size(), registry().get());
    if (encode(again.read()) != once) std::abort();
}

void writeFile(const std::filesystem::path& file, const uint8_t* data, size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// The box's values in key order, each as its encoding.
std::vector<std::vector<uint8_t>> contents(const Box<Value>& box) {
    std::vector<std::vector<uint8_t>> out;
    for (const Value& value : box.values()) out.push_back(encode(value));
    return out;
}

// Repairs the box "f" holding these bytes; the copy must be them, and the box must
// then open with as many records as reported. Returns what it holds.
std::vector<std::vector<uint8_t>> repairAndOpen(BoxStore& store, const uint8_t* data, size_t size,
                                                BoxRepairReport& report) {
    writeFile(home() / "f.box", data, size);
    report = store.repairBox("f");
    {
        std::ifstream in(report.copy, std::ios::binary);
        const std::vector<uint8_t> copy{std::istreambuf_iterator<char>(in), {}};
        if (!std::equal(copy.begin(), copy.end(), data, data + size)) std::abort();
    }
    std::filesystem::remove(report.copy);
    auto box = store.openBox<Value>("f");
    if (box->length() != report.recovered) std::abort();
    auto held = contents(*box);
    box->close();
    return held;
}

void openFromDisk(const uint8_t* data, size_t size) {
    const auto file = home() / "f.box";
    writeFile(file, data, size);
    BoxStore store;
    store.initialise(home());
    registerRecordAdapters(store);
    BoxRepairReport report;

    std::shared_ptr<Box<Value>> box;
    try {
        box = store.openBox<Value>("f");
    } catch (const BoxError&) {
        repairAndOpen(store, data, size, report);
        return;
    }
    const bool intact = std::filesystem::file_size(file) == size; // no torn tail was cut off
    const auto loaded = contents(*box);
    if (loaded.size() != box->length()) std::abort();

    const Value first = loaded.empty() ? Value() : box->values().front();
    box->put("fuzz", std::string("x"));
    box->putAll({{"gone", int64_t{1}}, {"again", first}});
    box->remove("gone");
    box->compact();
    const auto expected = contents(*box);
    box->close();
    box = store.openBox<Value>("f");
    if (contents(*box) != expected || box->containsKey("gone")) std::abort();
    const auto fuzz = box->get("fuzz");
    if (!fuzz || !fuzz->holds<std::string>() || *fuzz->as<std::string>() != "x") std::abort();
    box->close();

    // A file that opens whole salvages to the very same records, none skipped.
    const auto repaired = repairAndOpen(store, data, size, report);
    if (intact && (repaired != loaded || report.skipped != 0)) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The store reports recoveries on standard output; keep the fuzzer's console quiet.
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) ::dup2(null, STDOUT_FILENO);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    switch (data[0] % 3) {
    case 0: loadInMemory(data + 1, size - 1); break;
    case 1: decodeValue(data + 1, size - 1); break;
    default: openFromDisk(data + 1, size - 1); break;
    }
    return 0;
}
