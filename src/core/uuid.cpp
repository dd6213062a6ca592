/*
 * Builds random version-4 UUID strings from a per-thread 64-bit Mersenne Twister seeded by
 * std::random_device.
 */
#include "core/uuid.h"

#include <array>
#include <cstdint>
#include <random>

namespace numora {

namespace {

// Seeded once per thread from the system's entropy source; identifiers only need
// to be unique, not secret.
std::mt19937_64& generator() {
    // Being thread_local, each thread seeds its own engine on first use, so no locking is needed.
    thread_local std::mt19937_64 engine = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    return engine;
}

} // namespace

std::string newUuid() {
    std::array<uint8_t, 16> bytes{};
    auto& engine = generator();
    // Two 64-bit draws fill the 16 bytes, each word low byte first.
    for (size_t i = 0; i < bytes.size(); i += 8) {
        const uint64_t word = engine();
        for (size_t j = 0; j < 8; ++j) bytes[i + j] = static_cast<uint8_t>(word >> (8 * j));
    }
    // The top nibble of byte 6 becomes 4, so the 13th hex digit is always '4'. The top two bits of
    // byte 8 become 10, so the 17th digit is 8, 9, a or b.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant

    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Hyphens before bytes 4, 6, 8 and 10 give groups of 8-4-4-4-12 digits, 36 characters in
        // all, as reserved.
        if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
        text.push_back(kHex[bytes[i] >> 4]);
        text.push_back(kHex[bytes[i] & 0x0F]);
    }
    return text;
}

} // namespace numora
