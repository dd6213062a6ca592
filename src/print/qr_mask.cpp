#include "print/qr_mask.h"

#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace numora {

namespace {

using Grid = std::vector<uint8_t>; // size * size modules, row after row; 1 is dark

bool maskFlips(int mask, int x, int y) {
    switch (mask) {
    case 0: return (x + y) % 2 == 0;
    case 1: return y % 2 == 0;
    case 2: return x % 3 == 0;
    case 3: return (x + y) % 3 == 0;
    case 4: return (x / 3 + y / 2) % 2 == 0;
    case 5: return x * y % 2 + x * y % 3 == 0;
    case 6: return (x * y % 2 + x * y % 3) % 2 == 0;
    default: return ((x + y) % 2 + x * y % 3) % 2 == 0;
    }
}

// Centre rows and columns of the alignment patterns.
std::vector<int> alignmentCentres(int version, int size) {
    if (version == 1) return {};
    const int count = version / 7 + 2;
    const int step = (version * 8 + count * 3 + 5) / (count * 4 - 4) * 2;
    std::vector<int> centres(count);
    centres[0] = 6;
    for (int i = count - 1, pos = size - 7; i >= 1; --i, pos -= step) centres[i] = pos;
    return centres;
}

// Modules that the mask leaves alone: finders with their separators, timing lines,
// alignment patterns, format and version information.
Grid functionModules(int version, int size) {
    Grid function(size * size, 0);
    const auto mark = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < size && y < size) function[y * size + x] = 1;
    };
    for (int i = 0; i < size; ++i) {
        mark(6, i);
        mark(i, 6);
    }
    for (const auto [cx, cy] : {std::array{3, 3}, std::array{size - 4, 3}, std::array{3, size - 4}})
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx) mark(cx + dx, cy + dy);
    const auto centres = alignmentCentres(version, size);
    const int last = static_cast<int>(centres.size()) - 1;
    for (int i = 0; i <= last; ++i)
        for (int j = 0; j <= last; ++j) {
            if ((i == 0 && j == 0) || (i == 0 && j == last) || (i == last && j == 0)) continue;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) mark(centres[i] + dx, centres[j] + dy);
        }
    for (int i = 0; i <= 8; ++i) {
        mark(8, i);
        mark(i, 8);
    }
    for (int i = 0; i < 8; ++i) mark(size - 1 - i, 8);
    for (int i = 0; i < 8; ++i) mark(8, size - 1 - i);
    if (version >= 7)
        for (int i = 0; i < 18; ++i) {
            mark(size - 11 + i % 3, i / 3);
            mark(i / 3, size - 11 + i % 3);
        }
    return function;
}

int formatBits(qrcodegen::QrCode::Ecc ecl, int mask) {
    int levelBits = 0;
    switch (ecl) {
    case qrcodegen::QrCode::Ecc::LOW: levelBits = 1; break;
    case qrcodegen::QrCode::Ecc::MEDIUM: levelBits = 0; break;
    case qrcodegen::QrCode::Ecc::QUARTILE: levelBits = 3; break;
    case qrcodegen::QrCode::Ecc::HIGH: levelBits = 2; break;
    }
    const int data = levelBits << 3 | mask;
    int rem = data;
    for (int i = 0; i < 10; ++i) rem = (rem << 1) ^ ((rem >> 9) * 0x537);
    return (data << 10 | rem) ^ 0x5412;
}

void drawFormatBits(Grid& grid, int size, int bits) {
    const auto set = [&](int x, int y, int bit) { grid[y * size + x] = (bits >> bit) & 1; };
    for (int i = 0; i <= 5; ++i) set(8, i, i);
    set(8, 7, 6);
    set(8, 8, 7);
    set(7, 8, 8);
    for (int i = 9; i < 15; ++i) set(14 - i, 8, i);
    for (int i = 0; i < 8; ++i) set(size - 1 - i, 8, i);
    for (int i = 8; i < 15; ++i) set(8, size - 15 + i, i);
}

// Finder-like runs light-dark-light-dark(3)-light-dark-light with 4 light on one side.
// history[0] is the newest run.
int finderLikeCount(const std::array<int, 7>& history) {
    const int n = history[1];
    const bool core = n > 0 && history[2] == n && history[3] == n * 3 && history[4] == n && history[5] == n;
    return (core && history[0] >= n * 4 && history[6] >= n ? 1 : 0) +
           (core && history[6] >= n * 4 && history[0] >= n ? 1 : 0);
}

void pushRun(int length, std::array<int, 7>& history, int size) {
    if (history[0] == 0) length += size; // the light border before the first run
    for (int i = 6; i > 0; --i) history[i] = history[i - 1];
    history[0] = length;
}

// Penalty of one line (a row or a column) read through `at`.
template <typename At>
long linePenalty(int size, At at) {
    long result = 0;
    bool runColor = false;
    int run = 0;
    std::array<int, 7> history{};
    for (int i = 0; i < size; ++i) {
        if (at(i) == runColor) {
            ++run;
            if (run == 5) result += 3;
            else if (run > 5) ++result;
        } else {
            pushRun(run, history, size);
            if (!runColor) result += finderLikeCount(history) * 40;
            runColor = at(i);
            run = 1;
        }
    }
    if (runColor) {
        pushRun(run, history, size);
        run = 0;
    }
    pushRun(run + size, history, size); // the light border after the last run
    return result + finderLikeCount(history) * 40;
}

long penalty(const Grid& grid, int size) {
    long result = 0;
    for (int y = 0; y < size; ++y) result += linePenalty(size, [&](int x) { return grid[y * size + x] != 0; });
    for (int x = 0; x < size; ++x) result += linePenalty(size, [&](int y) { return grid[y * size + x] != 0; });
    for (int y = 0; y + 1 < size; ++y)
        for (int x = 0; x + 1 < size; ++x) {
            const uint8_t c = grid[y * size + x];
            if (c == grid[y * size + x + 1] && c == grid[(y + 1) * size + x] && c == grid[(y + 1) * size + x + 1])
                result += 3;
        }
    long dark = 0;
    for (uint8_t c : grid) dark += c;
    const long total = long{size} * size;
    const long k = (std::labs(dark * 20 - total * 10) + total - 1) / total - 1;
    return result + k * 10;
}

} // namespace

int chooseQrMask(const qrcodegen::QrCode& code) {
    const int size = code.getSize();
    const Grid function = functionModules(code.getVersion(), size);
    Grid data(size * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int i = y * size + x;
            data[i] = code.getModule(x, y) ^ (!function[i] && maskFlips(code.getMask(), x, y));
        }

    int best = 0;
    long bestPenalty = LONG_MAX;
    Grid masked(size * size);
    for (int mask = 0; mask < 8; ++mask) {
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const int i = y * size + x;
                masked[i] = data[i] ^ (!function[i] && maskFlips(mask, x, y));
            }
        drawFormatBits(masked, size, formatBits(code.getErrorCorrectionLevel(), mask));
        const long score = penalty(masked, size);
        if (score < bestPenalty) {
            best = mask;
            bestPenalty = score;
        }
    }
    return best;
}

} // namespace numora
