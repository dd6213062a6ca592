#pragma once
// Shared by the box tests: a private temporary home, whole-file helpers, and a
// frame builder that follows the documented file layout on its own (zlib's CRC,
// hand-written bytes), so the tests check the store against the format rather
// than against itself.
#include "core/box_store.h"
#include "core/record_adapters.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <functional>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace numora::test {

using ByteVector = std::vector<uint8_t>;

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "numora_box_XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline ByteVector readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return ByteVector(std::istreambuf_iterator<char>(in), {});
}

inline void writeBytes(const std::filesystem::path& file, const ByteVector& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void putLe32(ByteVector& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

inline void putDouble(ByteVector& out, double d) {
    uint64_t bits;
    std::memcpy(&bits, &d, 8);
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

inline ByteVector textKey(const std::string& key) {
    ByteVector out{1, static_cast<uint8_t>(key.size())};
    out.insert(out.end(), key.begin(), key.end());
    return out;
}

inline ByteVector textValue(const std::string& text) {
    ByteVector out{4};
    putLe32(out, static_cast<uint32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
    return out;
}

// length + key + value + CRC-32 of everything before the CRC.
inline ByteVector frame(const ByteVector& key, const ByteVector& value = {}) {
    ByteVector out;
    putLe32(out, static_cast<uint32_t>(4 + key.size() + value.size() + 4));
    out.insert(out.end(), key.begin(), key.end());
    out.insert(out.end(), value.begin(), value.end());
    putLe32(out, static_cast<uint32_t>(crc32(0, out.data(), static_cast<uInt>(out.size()))));
    return out;
}

inline ByteVector concat(std::initializer_list<ByteVector> parts) {
    ByteVector out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// Runs `body` in a child process, which ends with _exit so nothing of the test
// runner runs twice; returns its exit code (or 128 + signal).
inline int inChild(const std::function<int()>& body) {
    std::fflush(stdout);
    const pid_t pid = ::fork();
    if (pid == 0) {
        int code = 100;
        try {
            code = body();
        } catch (...) {
            code = 101;
        }
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A store in its own temporary home with the program's codecs.
struct StoreFixture : ::testing::Test {
    TempDir dir;
    BoxStore store;
    StoreFixture() {
        store.initialise(dir.path());
        registerRecordAdapters(store);
    }
    std::filesystem::path file(const std::string& name) const { return dir.path() / name; }
};

} // namespace numora::test
