#pragma once
// Shared by the box tests: a private temporary home, whole-file helpers, and a
// frame builder that follows the documented file layout on its own (zlib's CRC,
// hand-written bytes), so the tests check the store against the format rather
// than against itself.
#include "core/box_store.h"
#include "core/path_text.h"
#include "core/record_adapters.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace numora::test {

using ByteVector = std::vector<uint8_t>;

// A new folder of its own under the system's temporary folder, removed with everything
// in it at the end.
class TempDir {
public:
    TempDir() {
        std::random_device random;
        for (int attempt = 0; attempt < 100; ++attempt) {
            path_ = std::filesystem::temp_directory_path() / ("numora_box_" + std::to_string(random()));
            if (std::filesystem::create_directory(path_)) return;
        }
        throw std::runtime_error("no new temporary folder");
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

// A store in its own temporary home with the program's codecs.
struct StoreFixture : ::testing::Test {
    TempDir dir;
    BoxStore store;
    StoreFixture() {
        store.initialise(dir.path());
        registerRecordAdapters(store);
    }
    std::filesystem::path file(const std::string& name) const { return dir.path() / pathFromUtf8(name); }
};

} // namespace numora::test
