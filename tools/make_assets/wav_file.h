#pragma once
// 16-bit mono PCM WAV files: the program's sounds are written in this form, and the
// speech synthesiser's output is read back in it.
#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

struct MonoSound {
    int rate = 0;                 // samples per second
    std::vector<double> samples;  // -1..1
    double seconds() const { return rate > 0 ? double(samples.size()) / rate : 0; }
};

// Scales the sound so that its peak sits at peakDb (dBFS) and writes it; false when the
// file cannot be written.
bool writeWav(const QString& path, const MonoSound& sound, double peakDb);

// A RIFF/WAVE stream of 16-bit PCM, mono or the first channel of several. A data chunk
// whose size runs past the end (as a synthesiser writing to a pipe leaves it) is read
// to the end. Nothing when the stream is not such a file.
std::optional<MonoSound> readWav(const QByteArray& bytes);
