// The calls are said the way French callers say them: the number, then its digits
// ("quarante-deux, quatre deux"), so that a number misheard in a noisy hall is caught
// by its digits. A number under ten has one digit, and is said once.
//
// espeak-ng writes 22,050 Hz with silence around the words; the calls are trimmed to
// the voice, brought to 16,000 Hz (plenty for speech, and a third smaller in the
// program) and normalised to the level of the other sounds.
#include "call_synthesis.h"

#include "app/loto/spoken_call_files.h"
#include "core/traditional_calls.h"
#include "wav_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>

namespace {

constexpr int kCallRate = 16000;
constexpr int kWordsPerMinute = 140;  // unhurried, for a large hall

QString numberText(int number) {
    const QString digits = number < 10 ? QString() : QStringLiteral(", %1 %2").arg(number / 10).arg(number % 10);
    return QString::number(number) + digits;
}

QString winText(int rows) {
    switch (rows) {
    case 1: return QStringLiteral("Quine !");
    case 2: return QStringLiteral("Double quine !");
    default: return QStringLiteral("Carton plein !");
    }
}

std::optional<MonoSound> speak(const QString& text) {
    QProcess espeak;
    espeak.start(QStringLiteral("espeak-ng"),
                 {QStringLiteral("-v"), QStringLiteral("fr"), QStringLiteral("-s"), QString::number(kWordsPerMinute),
                  QStringLiteral("--stdout"), text});
    if (!espeak.waitForFinished(30000) || espeak.exitStatus() != QProcess::NormalExit || espeak.exitCode() != 0) {
        std::fprintf(stderr, "espeak-ng failed for \"%s\": %s\n", qPrintable(text),
                     qPrintable(espeak.errorString() + QString::fromLocal8Bit(espeak.readAllStandardError())));
        return std::nullopt;
    }
    return readWav(espeak.readAllStandardOutput());
}

// Keeps the voice with a short margin, and fades the edges so nothing clicks.
MonoSound trimmed(const MonoSound& sound) {
    double peak = 0;
    for (double s : sound.samples) peak = std::max(peak, std::abs(s));
    const double threshold = 0.02 * peak;
    const auto loud = [&](double s) { return std::abs(s) > threshold; };
    const auto first = std::find_if(sound.samples.begin(), sound.samples.end(), loud);
    const auto last = std::find_if(sound.samples.rbegin(), sound.samples.rend(), loud).base();
    if (first >= last) return sound;
    const auto before = std::ptrdiff_t(0.04 * sound.rate), after = std::ptrdiff_t(0.08 * sound.rate);
    const auto from = sound.samples.begin() + std::max<std::ptrdiff_t>(0, (first - sound.samples.begin()) - before);
    const auto to = last + std::min<std::ptrdiff_t>(sound.samples.end() - last, after);
    MonoSound out{sound.rate, std::vector<double>(from, to)};
    const size_t fade = std::min(out.samples.size() / 2, size_t(0.01 * sound.rate));
    for (size_t i = 0; i < fade; ++i) {
        const double gain = double(i) / double(fade);
        out.samples[i] *= gain;
        out.samples[out.samples.size() - 1 - i] *= gain;
    }
    return out;
}

// Windowed-sinc resampling, low-passed below the new Nyquist frequency.
MonoSound resampled(const MonoSound& sound, int rate) {
    constexpr int kHalfWidth = 24;
    const double step = double(sound.rate) / rate;
    const double cutoff = 0.45 * std::min(1.0, 1.0 / step);  // cycles per input sample
    MonoSound out{rate, std::vector<double>(size_t(double(sound.samples.size()) / step))};
    for (size_t i = 0; i < out.samples.size(); ++i) {
        const double t = double(i) * step;
        const auto centre = std::ptrdiff_t(t);
        double sum = 0;
        for (std::ptrdiff_t k = centre - kHalfWidth + 1; k <= centre + kHalfWidth; ++k) {
            if (k < 0 || k >= std::ptrdiff_t(sound.samples.size())) continue;
            const double x = t - double(k);
            const double window = 0.5 + 0.5 * std::cos(std::numbers::pi * x / kHalfWidth);
            const double sinc = x == 0 ? 2 * cutoff : std::sin(2 * std::numbers::pi * cutoff * x) / (std::numbers::pi * x);
            sum += sound.samples[size_t(k)] * sinc * window;
        }
        out.samples[i] = sum;
    }
    return out;
}

bool writeCall(const QString& soundsDir, const QString& file, const QString& text) {
    const QString path = QDir(soundsDir).filePath(file);
    QDir().mkpath(QFileInfo(path).absolutePath());
    const std::optional<MonoSound> voice = speak(text);
    const bool ok = voice && writeWav(path, resampled(trimmed(*voice), kCallRate), -1.0);
    std::printf("%s %s (\"%s\")\n", ok ? "wrote" : "FAILED", qPrintable(path), qPrintable(text));
    return ok;
}

} // namespace

bool writeSpokenCalls(const QString& soundsDir) {
    bool ok = true;
    for (int number = 1; number <= 90; ++number)
        ok = writeCall(soundsDir, numora::spoken_calls::numberFile(number), numberText(number)) && ok;
    for (int rows = 1; rows <= numora::spoken_calls::kWinKinds; ++rows)
        ok = writeCall(soundsDir, *numora::spoken_calls::winFile(rows), winText(rows)) && ok;
    // The nicknames of the table the program comes with, each said alone after its number.
    QFile table(QDir(soundsDir).filePath(numora::spoken_calls::nicknameTable()));
    if (!table.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(table.fileName()));
        return false;
    }
    const numora::NicknameTable nicknames = numora::parseNicknames(table.readAll().toStdString());
    for (const numora::NicknameProblem& problem : nicknames.problems) {
        std::fprintf(stderr, "%s, line %d: %s\n", qPrintable(table.fileName()), problem.line, problem.what.c_str());
        ok = false;
    }
    for (int number = 1; number <= 90; ++number)
        if (const std::string& nickname = nicknames.nicknames[size_t(number)]; !nickname.empty())
            ok = writeCall(soundsDir, numora::spoken_calls::nicknameFile(number), QString::fromStdString(nickname)) && ok;
    return ok;
}
