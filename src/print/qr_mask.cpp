#include "print/qr_mask.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdlib>

namespace numora {

namespace {

constexpr int kMaxSize = 177; // version 40
constexpr int kMaxWords = (kMaxSize + 63) / 64;

// A row or a column of modules, bit i for module i, 1 for dark.
using Line = std::array<uint64_t, kMaxWords>;

bool bitAt(const Line& line, int i) { return (line[i / 64] >> (i % 64)) & 1; }

void setBit(Line& line, int i, bool value) {
    const uint64_t bit = uint64_t{1} << (i % 64);
    line[i / 64] = value ? line[i / 64] | bit : line[i / 64] & ~bit;
}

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

// Every mask repeats itself every 12 modules down and across: the modules a mask flips in
// row y are those it flips in row y mod 12, and likewise for columns.
struct MaskLines {
    std::array<std::array<Line, 12>, 8> rows{};    // [mask][y mod 12], bit x
    std::array<std::array<Line, 12>, 8> columns{}; // [mask][x mod 12], bit y
};

const MaskLines& maskLines() {
    static const MaskLines lines = [] {
        MaskLines m;
        for (int mask = 0; mask < 8; ++mask)
            for (int r = 0; r < 12; ++r)
                for (int i = 0; i < kMaxSize; ++i) {
                    setBit(m.rows[mask][r], i, maskFlips(mask, i, r));
                    setBit(m.columns[mask][r], i, maskFlips(mask, r, i));
                }
        return m;
    }();
    return lines;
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
// alignment patterns, format and version information. Row after row, 1 for such a module.
std::vector<uint8_t> functionModules(int version, int size) {
    std::vector<uint8_t> function(static_cast<std::size_t>(size * size), 0);
    const auto mark = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < size && y < size) function[static_cast<std::size_t>(y * size + x)] = 1;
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

// Both copies of the format information: set(x, y, bit number).
template <typename Set>
void forEachFormatModule(int size, Set set) {
    for (int i = 0; i <= 5; ++i) set(8, i, i);
    set(8, 7, 6);
    set(8, 8, 7);
    set(7, 8, 8);
    for (int i = 9; i < 15; ++i) set(14 - i, 8, i);
    for (int i = 0; i < 8; ++i) set(size - 1 - i, 8, i);
    for (int i = 8; i < 15; ++i) set(8, size - 15 + i, i);
}

// Rules 1 and 3 on one row or column, from its runs of one colour. The row is read as
// qrcodegen reads it, with a light border as wide as the code before and after it: the
// runs then alternate light, dark, light ... light. Rule 1: 3 for five modules of one
// colour in a row, 1 for each one more. Rule 3: 40 for each finder-like pattern, dark
// runs n, 3n and n between light runs n, with 4n light (or more) on one side and n (or
// more) on the other.
long linePenalty(const Line& line, int size, int words) {
    std::array<int, kMaxSize + 2> runs; // lengths, the first and the last light
    int count = 0;
    int start = 0;
    if (line[0] & 1) runs[count++] = 0; // no light module before the first dark one
    for (int w = 0; w < words; ++w) {
        // Bit i: module i and module i + 1 differ.
        uint64_t changes = line[w] ^ (line[w] >> 1 | (w + 1 < words ? line[w + 1] << 63 : 0));
        const int first = w * 64, lastChange = size - 2;
        if (first + 63 > lastChange) changes &= lastChange < first ? 0 : ~uint64_t{0} >> (63 - (lastChange - first));
        while (changes != 0) {
            const int end = first + std::countr_zero(changes) + 1;
            runs[count++] = end - start;
            start = end;
            changes &= changes - 1;
        }
    }
    runs[count++] = size - start;
    if (count % 2 == 0) runs[count++] = 0; // the last run was dark

    long result = 0;
    for (int i = 0; i < count; ++i)
        if (runs[i] >= 5) result += runs[i] - 2;
    runs[0] += size;
    runs[count - 1] += size;
    for (int end = 6; end < count; end += 2) {
        const int* r = &runs[end - 6]; // light, dark, light, dark, light, dark, light
        const int n = r[1];
        if (r[2] != n || r[3] != 3 * n || r[4] != n || r[5] != n) continue;
        result += 40 * ((r[0] >= 4 * n && r[6] >= n ? 1 : 0) + (r[6] >= 4 * n && r[0] >= n ? 1 : 0));
    }
    return result;
}

// The code drawn with one mask or another, as rows and as columns of bits.
class Candidate {
public:
    explicit Candidate(const qrcodegen::QrCode& code)
        : size_(code.getSize()), words_((size_ + 63) / 64), ecl_(code.getErrorCorrectionLevel()), dataRows_(size_),
          dataColumns_(size_), freeRows_(size_), freeColumns_(size_), rows_(size_), columns_(size_) {
        const std::vector<uint8_t> function = functionModules(code.getVersion(), size_);
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x) {
                const bool free = !function[static_cast<std::size_t>(y * size_ + x)];
                // The data without the code's own mask.
                const bool dark = code.getModule(x, y) != (free && maskFlips(code.getMask(), x, y));
                setBit(dataRows_[y], x, dark);
                setBit(dataColumns_[x], y, dark);
                setBit(freeRows_[y], x, free);
                setBit(freeColumns_[x], y, free);
            }
    }

    void drawWith(int mask) {
        const MaskLines& lines = maskLines();
        for (int i = 0; i < size_; ++i)
            for (int w = 0; w < words_; ++w) {
                rows_[i][w] = dataRows_[i][w] ^ (freeRows_[i][w] & lines.rows[mask][i % 12][w]);
                columns_[i][w] = dataColumns_[i][w] ^ (freeColumns_[i][w] & lines.columns[mask][i % 12][w]);
            }
        const int bits = formatBits(ecl_, mask);
        forEachFormatModule(size_, [&](int x, int y, int bit) {
            const bool dark = (bits >> bit) & 1;
            setBit(rows_[y], x, dark);
            setBit(columns_[x], y, dark);
        });
    }

    long penalty() const {
        long result = 0;
        for (int i = 0; i < size_; ++i) result += linePenalty(rows_[i], size_, words_) + linePenalty(columns_[i], size_, words_);
        // Rule 2: each 2 x 2 block of one colour. Bit x of `same` tells whether the block
        // with its top-left corner at x is of one colour.
        long blocks = 0, dark = 0;
        for (int y = 0; y < size_; ++y) {
            for (int w = 0; w < words_; ++w) dark += std::popcount(rows_[y][w]);
            if (y + 1 == size_) break;
            const Line& a = rows_[y];
            const Line& b = rows_[y + 1];
            for (int w = 0; w < words_; ++w) {
                const uint64_t nextA = a[w] >> 1 | (w + 1 < words_ ? a[w + 1] << 63 : 0);
                const uint64_t nextB = b[w] >> 1 | (w + 1 < words_ ? b[w + 1] << 63 : 0);
                uint64_t same = ~(a[w] ^ b[w]) & ~(a[w] ^ nextA) & ~(b[w] ^ nextB);
                const int first = w * 64, corners = size_ - 1; // corners at x = 0 .. size - 2
                if (first + 64 > corners) same &= corners - first <= 0 ? 0 : (uint64_t{1} << (corners - first)) - 1;
                blocks += std::popcount(same);
            }
        }
        result += blocks * 3;
        // Rule 4: how far the share of dark modules is from half, in steps of 5 %.
        const long total = long{size_} * size_;
        const long k = (std::labs(dark * 20 - total * 10) + total - 1) / total - 1;
        return result + k * 10;
    }

    QrModules modules() const {
        QrModules out{size_, std::vector<uint8_t>(static_cast<std::size_t>(size_ * size_))};
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x) out.dark[static_cast<std::size_t>(y * size_ + x)] = bitAt(rows_[y], x);
        return out;
    }

private:
    int size_, words_;
    qrcodegen::QrCode::Ecc ecl_;
    std::vector<Line> dataRows_, dataColumns_, freeRows_, freeColumns_, rows_, columns_;
};

} // namespace

QrModules withBestMask(const qrcodegen::QrCode& code, int* chosen) {
    Candidate candidate(code);
    int best = 0;
    long bestPenalty = LONG_MAX;
    for (int mask = 0; mask < 8; ++mask) {
        candidate.drawWith(mask);
        const long score = candidate.penalty();
        if (score < bestPenalty) {
            best = mask;
            bestPenalty = score;
        }
    }
    candidate.drawWith(best);
    if (chosen) *chosen = best;
    return candidate.modules();
}

int chooseQrMask(const qrcodegen::QrCode& code) {
    int mask = 0;
    withBestMask(code, &mask);
    return mask;
}

} // namespace numora
