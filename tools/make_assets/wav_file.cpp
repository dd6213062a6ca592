/*
 * Converts between MonoSound and 16-bit little-endian PCM WAV bytes. writeWav scales the samples
 * to a target peak, builds the whole file in memory and saves it in one step. readWav walks the
 * RIFF chunks, takes the rate and channel count from the fmt chunk, and decodes the first channel
 * of the data chunk.
 */
#include "wav_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

void put32(QByteArray& out, std::uint32_t v) {
    const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    out.append(b, 4);
}
void put16(QByteArray& out, std::uint16_t v) {
    const char b[2] = {char(v), char(v >> 8)};
    out.append(b, 2);
}
std::uint32_t get32(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return std::uint32_t(u[0]) | std::uint32_t(u[1]) << 8 | std::uint32_t(u[2]) << 16 | std::uint32_t(u[3]) << 24;
}
std::uint16_t get16(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return std::uint16_t(u[0] | u[1] << 8);
}

} // namespace

bool writeWav(const QString& path, const MonoSound& sound, double peakDb) {
    double peak = 0;
    for (double s : sound.samples) peak = std::max(peak, std::abs(s));
    // Gain that puts the loudest sample at peakDb, e.g. -6 dB with peak 0.5 gives about 1.0; a
    // silent sound gets 0 and writes zeros.
    const double scale = peak > 0 ? std::pow(10.0, peakDb / 20.0) / peak : 0;

    const auto dataBytes = std::uint32_t(sound.samples.size() * 2);
    QByteArray out;
    out.reserve(int(44 + dataBytes));
    out.append("RIFF", 4);
    // The RIFF size counts everything after its first 8 bytes: 36 header bytes plus the data.
    put32(out, 36 + dataBytes);
    out.append("WAVEfmt ", 8);
    put32(out, 16);                          // fmt chunk size
    put16(out, 1);                           // PCM
    put16(out, 1);                           // mono
    put32(out, std::uint32_t(sound.rate));   // sample rate
    put32(out, std::uint32_t(sound.rate * 2)); // byte rate
    put16(out, 2);                           // block align
    put16(out, 16);                          // bits per sample
    out.append("data", 4);
    put32(out, dataBytes);
    // Clamped to ±1, rounded to ±32767, and cast through int16 to keep the two's-complement bits.
    for (double s : sound.samples)
        put16(out, std::uint16_t(std::int16_t(std::lround(std::clamp(s * scale, -1.0, 1.0) * 32767.0))));

    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    // QSaveFile only replaces the target on commit, so a failed write leaves any existing file
    // untouched.
    return file.open(QIODevice::WriteOnly) && file.write(out) == out.size() && file.commit();
}

std::optional<MonoSound> readWav(const QByteArray& bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.constData(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.constData() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    int channels = 0;
    MonoSound sound;
    qsizetype pos = 12;
    while (pos + 8 <= bytes.size()) {
        const char* chunk = bytes.constData() + pos;
        const qsizetype size = get32(chunk + 4);
        const qsizetype body = pos + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // Offsets from the chunk start: 8 is the format, 10 channels, 12 rate, 22 bits per
            // sample.
            if (body + 16 > bytes.size() || get16(chunk + 8) != 1 || get16(chunk + 22) != 16) return std::nullopt;
            channels = get16(chunk + 10);
            sound.rate = int(get32(chunk + 12));
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // A data chunk before any fmt chunk is rejected.
            if (channels < 1 || sound.rate <= 0) return std::nullopt;
            const qsizetype end = std::min(bytes.size(), body + size);
            const qsizetype frame = 2 * channels;
            // Steps whole frames and takes the first channel; a trailing partial frame is dropped.
            for (qsizetype p = body; p + frame <= end; p += frame)
                sound.samples.push_back(std::int16_t(get16(bytes.constData() + p)) / 32768.0);
            return sound;
        }
        // Chunk bodies are padded to an even length.
        pos = body + size + (size & 1);
    }
    return std::nullopt;
}
