// Arbitrary bytes against the box store. The first byte picks what they are:
//   0  a chunk size, then a whole box file, loaded frame by frame in memory both
//      at once and through a buffer of that size, which must agree;
//   1  one tagged value (record bodies included), which must then re-encode to
//      bytes that decode to the same encoding again;
//   2  a box data file on disk, opened through the store, written to, compacted,
//      closed and reopened.
// Every failure must be a BoxError (or another std::exception); anything else --
// a crash, a sanitizer report, an out-of-bounds read -- is a finding.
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

void openFromDisk(const uint8_t* data, size_t size) {
    const auto file = home() / "f.box";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    BoxStore store;
    store.initialise(home());
    registerRecordAdapters(store);
    try {
        auto box = store.openBox<Value>("f");
        const size_t length = box->length();
        const auto values = box->values();
        if (values.size() != length) std::abort();
        box->put("fuzz", std::string("x"));
        if (!values.empty()) box->put("again", values.front());
        box->remove("fuzz");
        box->compact();
        const size_t expected = box->length();
        box->close();
        if (store.openBox<Value>("f")->length() != expected) std::abort();
    } catch (const std::exception&) {
    }
    store.closeAll();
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
