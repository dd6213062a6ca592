// Draws the program's pictures, synthesises its two sounds and has espeak-ng say the
// hall's calls, so that every asset can be made again from source.
//
// Usage: make_assets REPO_ROOT [PREVIEW_DIR]
//
// Writes under REPO_ROOT/assets: icon/icon.png (256 px) with icon_16/24/32/48/64/128.png
// (each drawn afresh at its own size, which stays sharper than shrinking the large one;
// the package installs them all in the desktop's icon theme),
// images/background.jpg, images/logo_paypal.png, images/flags/fr.png,
// sounds/notification_simple.wav, sounds/notification_win.wav and the spoken calls in
// sounds/calls, with the nicknames of sounds/calls/annonces_traditionnelles.txt in
// sounds/calls/surnoms (espeak-ng with its French voice must be installed).
// With PREVIEW_DIR it also writes PNG views for checking by eye: the background as
// PNG and as the dashboard shows it (10 % over white), and the small icons enlarged.
//
// The random layout of the background uses its own generator with a fixed seed, so a
// second run gives the same pictures. Text is drawn as outlines of DejaVu Sans Bold.

#include "call_synthesis.h"
#include "wav_file.h"

#include <QDir>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

// SplitMix64: the standard distributions differ between libraries, this does not.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double uniform(double lo, double hi) { return lo + (hi - lo) * double(next() >> 11) / double(1ull << 53); }
    int integer(int lo, int hi) { return lo + int(next() % std::uint64_t(hi - lo + 1)); }

private:
    std::uint64_t state_;
};

bool failed = false;

void report(bool ok, const QString& path)
{
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    if (!ok)
        failed = true;
}

void saveImage(const QImage& image, const QString& path, const char* format, int quality = -1)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    report(image.save(path, format, quality), path);
}

QImage transparentImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void prepare(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setPen(Qt::NoPen);
}

// The outline of a text, scaled to fill `box` as far as its proportions allow and
// centred on it by its ink, not its line box, so digits sit truly in the middle.
QPainterPath textPath(const QString& text, const QRectF& box)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(200);
    font.setBold(true);
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF ink = path.boundingRect();
    const double scale = std::min(box.width() / ink.width(), box.height() / ink.height());
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    t.scale(scale, scale);
    t.translate(-ink.center().x(), -ink.center().y());
    return t.map(path);
}

QPainterPath heartPath(QPointF centre, double size)
{
    // Unit heart in a box of about 2 x 2 centred on the origin, y pointing down.
    QPainterPath h;
    h.moveTo(0, -0.45);
    h.cubicTo(-0.25, -1.05, -1.15, -0.9, -1.0, -0.15);
    h.cubicTo(-0.9, 0.35, -0.35, 0.6, 0, 1.0);
    h.cubicTo(0.35, 0.6, 0.9, 0.35, 1.0, -0.15);
    h.cubicTo(1.15, -0.9, 0.25, -1.05, 0, -0.45);
    h.closeSubpath();
    QTransform t;
    t.translate(centre.x(), centre.y() + 0.04 * size);
    t.scale(size / 2, size / 2);
    return t.map(h);
}

// A glossy loto ball: shaded body, white disc with the number, and a highlight.
// `compact` is for small icons: a larger disc and number, none of the finer shading.
// An empty label leaves the disc blank for the caller to letter.
void drawBall(QPainter& p, QPointF c, double r, const QColor& base, const QString& label, bool compact,
              bool underline)
{
    p.save();
    p.setPen(Qt::NoPen);

    QRadialGradient body(c, r, c + QPointF(-0.35 * r, -0.4 * r));
    body.setColorAt(0.0, base.lighter(165));
    body.setColorAt(0.3, base.lighter(118));
    body.setColorAt(0.72, base);
    body.setColorAt(1.0, base.darker(165));
    p.setBrush(body);
    p.drawEllipse(c, r, r);

    // A faint darker rim keeps the ball's edge crisp on light backgrounds.
    p.setBrush(Qt::NoBrush);
    QColor rim = base.darker(190);
    rim.setAlpha(compact ? 200 : 140);
    p.setPen(QPen(rim, std::max(0.8, r * 0.025)));
    p.drawEllipse(c, r - std::max(0.4, r * 0.0125), r - std::max(0.4, r * 0.0125));
    p.setPen(Qt::NoPen);

    // Light bounced off the table brightens the lower right edge.
    if (!compact) {
        QPainterPath clip;
        clip.addEllipse(c, r, r);
        p.save();
        p.setClipPath(clip);
        const QPointF b = c + QPointF(0.42 * r, 0.6 * r);
        QRadialGradient bounce(b, 0.55 * r);
        QColor glow = base.lighter(160);
        glow.setAlpha(110);
        bounce.setColorAt(0.0, glow);
        glow.setAlpha(0);
        bounce.setColorAt(1.0, glow);
        p.setBrush(bounce);
        p.drawEllipse(b, 0.55 * r, 0.55 * r);
        p.restore();
    }

    const double dr = r * (label.isEmpty() ? 0.72 : compact ? 0.70 : 0.58);
    if (!compact) {
        // A soft dark ring seats the disc into the ball.
        QRadialGradient seat(c, dr * 1.1);
        QColor shade = base.darker(220);
        shade.setAlpha(0);
        seat.setColorAt(0.85, shade);
        shade.setAlpha(90);
        seat.setColorAt(0.91, shade);
        shade.setAlpha(0);
        seat.setColorAt(1.0, shade);
        p.setBrush(seat);
        p.drawEllipse(c, dr * 1.1, dr * 1.1);
    }
    QRadialGradient disc(c, dr, c + QPointF(-0.3 * dr, -0.35 * dr));
    disc.setColorAt(0.0, Qt::white);
    disc.setColorAt(0.75, QColor(0xF7, 0xFB, 0xFF));
    disc.setColorAt(1.0, QColor(0xD6, 0xE6, 0xF5));
    p.setBrush(disc);
    p.drawEllipse(c, dr, dr);

    const QColor ink = base.darker(200);
    p.setBrush(ink);
    if (label.isEmpty()) {
        // The caller draws the number itself.
    } else if (compact) {
        p.drawPath(textPath(label, QRectF(c.x() - dr * 0.82, c.y() - dr * 0.56, dr * 1.64, dr * 1.12)));
    } else {
        const double shift = underline ? 0.0 : dr * 0.06;
        p.drawPath(textPath(label, QRectF(c.x() - dr * 0.72, c.y() - dr * 0.52 + shift, dr * 1.44, dr * 0.88)));
        if (underline) {
            // Loto balls underline a number that reads as another one upside down.
            const double w = dr * 0.62, h = std::max(1.0, dr * 0.07);
            p.drawRoundedRect(QRectF(c.x() - w / 2, c.y() + dr * 0.5, w, h), h / 2, h / 2);
        }
    }

    // Gloss: a soft sheen over the top and a bright spot at the upper left.
    QPainterPath ball;
    ball.addEllipse(c, r, r);
    p.setClipPath(ball);
    QLinearGradient sheen(c.x(), c.y() - r, c.x(), c.y() - 0.1 * r);
    sheen.setColorAt(0.0, QColor(255, 255, 255, 110));
    sheen.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(sheen);
    p.drawEllipse(QRectF(c.x() - 0.78 * r, c.y() - 0.97 * r, 1.56 * r, 1.0 * r));

    p.translate(c + QPointF(-0.52 * r, -0.52 * r));
    p.rotate(-45);
    QRadialGradient spot(QPointF(0, 0), 0.3 * r);
    spot.setColorAt(0.0, QColor(255, 255, 255, 235));
    spot.setColorAt(0.5, QColor(255, 255, 255, 120));
    spot.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(spot);
    p.scale(1.0, 0.55);
    p.drawEllipse(QPointF(0, 0), 0.3 * r, 0.3 * r);
    p.restore();
}

// At 16 px smoothed outlines of "90" blur into grey; hand-set pixels stay sharp.
void drawPixelNinety(QImage& image, const QColor& ink)
{
    static const char* const glyphs[] = {
        ".##..##.",
        "#..##..#",
        "#..##..#",
        ".####..#",
        "...##..#",
        ".##..##.",
    };
    const int left = 4, top = 5;
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 8; ++col)
            if (glyphs[row][col] == '#')
                image.setPixelColor(left + col + (col >= 4 ? 1 : 0), top + row, ink);
}

QImage renderIcon(int size)
{
    const QColor blue(0x21, 0x96, 0xF3);
    QImage image = transparentImage(size, size);
    QPainter p(&image);
    prepare(p);
    const bool tiny = size <= 16;
    const bool compact = size <= 32;
    const double margin = compact ? 0.5 : size * 0.03;
    const double r = size / 2.0 - margin;
    drawBall(p, QPointF(size / 2.0, size / 2.0), r, blue, tiny ? QString() : QStringLiteral("90"), compact,
             !compact);
    p.end();
    if (tiny)
        drawPixelNinety(image, blue.darker(200));
    return image;
}

// A loto card: 3 rows of 9 cells, five numbers per row, each column within its range.
void drawCard(QPainter& p, QPointF centre, double angle, double cell, const QColor& tint, Random& rng)
{
    const double pad = cell * 0.3, header = cell * 0.55;
    const double w = 9 * cell + 2 * pad, h = 3 * cell + header + 2 * pad;

    int grid[3][9] = {};
    for (int row = 0; row < 3; ++row) {
        int chosen = 0;
        while (chosen < 5) {
            const int col = rng.integer(0, 8);
            if (grid[row][col] == 0) {
                grid[row][col] = -1;
                ++chosen;
            }
        }
    }
    for (int col = 0; col < 9; ++col) {
        const int lo = col == 0 ? 1 : col * 10, hi = col == 8 ? 90 : col * 10 + 9;
        std::vector<int> picked;
        for (int row = 0; row < 3; ++row) {
            if (grid[row][col] == 0)
                continue;
            int n;
            do
                n = rng.integer(lo, hi);
            while (std::find(picked.begin(), picked.end(), n) != picked.end());
            picked.push_back(n);
        }
        std::sort(picked.begin(), picked.end());
        std::size_t k = 0;
        for (int row = 0; row < 3; ++row)
            if (grid[row][col] != 0)
                grid[row][col] = picked[k++];
    }

    p.save();
    p.translate(centre);
    p.rotate(angle);
    p.translate(-w / 2, -h / 2);

    QColor shadow = tint.darker(250);
    shadow.setAlpha(28);
    p.setBrush(shadow);
    p.drawRoundedRect(QRectF(cell * 0.08, cell * 0.14, w, h), cell * 0.3, cell * 0.3);

    p.setBrush(QColor(255, 255, 255, 245));
    p.setPen(QPen(tint, cell * 0.06));
    p.drawRoundedRect(QRectF(0, 0, w, h), cell * 0.3, cell * 0.3);

    // Header band.
    QColor band = tint;
    band.setAlpha(95);
    p.setPen(Qt::NoPen);
    p.setBrush(band);
    p.drawRoundedRect(QRectF(pad * 0.6, pad * 0.6, w - 1.2 * pad, header), cell * 0.15, cell * 0.15);

    const QPointF origin(pad, pad + header + pad * 0.3);
    QColor empty = tint;
    empty.setAlpha(70);
    const QColor ink = tint.darker(150);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 9; ++col) {
            const QRectF box(origin.x() + col * cell, origin.y() + row * cell, cell, cell);
            if (grid[row][col] == 0) {
                p.setBrush(empty);
                p.drawRect(box.adjusted(cell * 0.04, cell * 0.04, -cell * 0.04, -cell * 0.04));
            } else {
                p.setBrush(ink);
                const QString text = QString::number(grid[row][col]);
                const double tw = text.size() == 1 ? cell * 0.3 : cell * 0.56;
                p.drawPath(textPath(text, QRectF(box.center().x() - tw / 2, box.center().y() - cell * 0.22, tw, cell * 0.44)));
            }
        }
    }
    QColor line = tint;
    line.setAlpha(150);
    p.setPen(QPen(line, cell * 0.035));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i <= 9; ++i)
        p.drawLine(QPointF(origin.x() + i * cell, origin.y()), QPointF(origin.x() + i * cell, origin.y() + 3 * cell));
    for (int i = 0; i <= 3; ++i)
        p.drawLine(QPointF(origin.x(), origin.y() + i * cell), QPointF(origin.x() + 9 * cell, origin.y() + i * cell));
    p.restore();
}

struct Spot {
    QPointF centre;
    double radius;
};

bool fits(const std::vector<Spot>& placed, QPointF c, double r, double gap)
{
    for (const Spot& s : placed) {
        const double dx = s.centre.x() - c.x(), dy = s.centre.y() - c.y();
        if (std::sqrt(dx * dx + dy * dy) < s.radius + r + gap)
            return false;
    }
    return true;
}

QImage renderBackground()
{
    const int width = 1920, height = 1080;
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    prepare(p);

    QLinearGradient sky(0, 0, width, height);
    sky.setColorAt(0.0, QColor(0xF3, 0xF8, 0xFF));
    sky.setColorAt(0.5, QColor(0xFF, 0xFF, 0xFF));
    sky.setColorAt(1.0, QColor(0xFF, 0xF7, 0xEE));
    p.fillRect(image.rect(), sky);

    const std::vector<QColor> palette = {
        QColor(0x21, 0x96, 0xF3), QColor(0xEF, 0x53, 0x50), QColor(0xFF, 0xA7, 0x26), QColor(0x66, 0xBB, 0x6A),
        QColor(0xAB, 0x47, 0xBC), QColor(0x26, 0xA6, 0x9A), QColor(0xFF, 0xCA, 0x28), QColor(0x42, 0xA5, 0xF5),
    };

    Random rng(90);
    auto pick = [&] { return palette[std::size_t(rng.integer(0, int(palette.size()) - 1))]; };
    auto upsideDownAmbiguous = [](int n) { return n == 6 || n == 9 || n == 66 || n == 68 || n == 86 || n == 89; };

    // Far layer: small faded balls that the rest may overlap, for a sense of depth.
    {
        std::vector<Spot> far;
        for (int tries = 0, made = 0; made < 18 && tries < 8000; ++tries) {
            const double radius = rng.uniform(20, 36);
            const QPointF c(rng.uniform(0, width), rng.uniform(0, height));
            if (!fits(far, c, radius, 120))
                continue;
            far.push_back({c, radius});
            const int n = rng.integer(1, 90);
            p.setOpacity(0.45);
            drawBall(p, c, radius, pick(), QString::number(n), false, upsideDownAmbiguous(n));
            p.setOpacity(1.0);
            ++made;
        }
    }

    std::vector<Spot> placed;

    // Cards next: they need the most room. Their bounding circle is generous, which
    // leaves airy gaps around them.
    for (int tries = 0, made = 0; made < 7 && tries < 4000; ++tries) {
        const double cell = rng.uniform(24, 34);
        const double radius = cell * 4.6;
        const QPointF c(rng.uniform(radius * 0.6, width - radius * 0.6), rng.uniform(radius * 0.35, height - radius * 0.35));
        if (!fits(placed, c, radius, 40))
            continue;
        placed.push_back({c, radius * 0.92});
        const QColor tint = pick();
        drawCard(p, c, rng.uniform(-14, 14), cell, tint, rng);
        ++made;
    }

    // Then the near balls of mixed sizes in the gaps, large ones first.
    const int wantedBalls = 30;
    for (int tries = 0, made = 0; made < wantedBalls && tries < 20000; ++tries) {
        const double t = double(made) / wantedBalls;
        const double radius = rng.uniform(70, 95) * (1.0 - 0.55 * t);
        const QPointF c(rng.uniform(-radius * 0.3, width + radius * 0.3), rng.uniform(-radius * 0.3, height + radius * 0.3));
        if (!fits(placed, c, radius, 36))
            continue;
        placed.push_back({c, radius});
        const int n = rng.integer(1, 90);
        drawBall(p, c, radius, pick(), QString::number(n), false, upsideDownAmbiguous(n));
        ++made;
    }

    // A light sprinkle of confetti dots in what room is left.
    for (int tries = 0, made = 0; made < 110 && tries < 20000; ++tries) {
        const double radius = rng.uniform(3, 7);
        const QPointF c(rng.uniform(0, width), rng.uniform(0, height));
        if (!fits(placed, c, radius, 14))
            continue;
        placed.push_back({c, radius});
        QColor dot = pick();
        dot.setAlpha(150);
        p.setBrush(dot);
        p.drawEllipse(c, radius, radius);
        ++made;
    }
    return image;
}

// A neutral donation badge: a gold coin bearing a heart, and the word "Don".
QImage renderDonationBadge()
{
    const int width = 300, height = 100;
    QImage image = transparentImage(width, height);
    QPainter p(&image);
    prepare(p);

    const QRectF pill(4, 8, 292, 84);
    p.setBrush(QColor(0, 40, 80, 30));
    p.drawRoundedRect(pill.translated(0, 3), 42, 42);
    QLinearGradient face(0, pill.top(), 0, pill.bottom());
    face.setColorAt(0.0, QColor(0xFF, 0xFF, 0xFF));
    face.setColorAt(1.0, QColor(0xEE, 0xF5, 0xFC));
    p.setBrush(face);
    p.setPen(QPen(QColor(0x90, 0xB4, 0xD8), 2));
    p.drawRoundedRect(pill, 42, 42);
    p.setPen(Qt::NoPen);

    // Coin.
    const QPointF c(50, 50);
    const double r = 34;
    QRadialGradient gold(c, r, c + QPointF(-12, -14));
    gold.setColorAt(0.0, QColor(0xFF, 0xF3, 0xC4));
    gold.setColorAt(0.45, QColor(0xFF, 0xD5, 0x4F));
    gold.setColorAt(1.0, QColor(0xF5, 0x9E, 0x0B));
    p.setBrush(gold);
    p.setPen(QPen(QColor(0xC7, 0x7C, 0x02), 2));
    p.drawEllipse(c, r, r);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xE0, 0x95, 0x08, 200), 1.6));
    p.drawEllipse(c, r - 5.5, r - 5.5);
    p.setPen(Qt::NoPen);

    // Heart on the coin.
    const QPainterPath heart = heartPath(c, 36);
    QLinearGradient red(0, c.y() - 18, 0, c.y() + 18);
    red.setColorAt(0.0, QColor(0xFF, 0x6B, 0x6B));
    red.setColorAt(1.0, QColor(0xD3, 0x2F, 0x2F));
    p.setBrush(QColor(0x8A, 0x1C, 0x1C, 60));
    p.drawPath(heart.translated(0, 1.5));
    p.setBrush(red);
    p.drawPath(heart);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawEllipse(QPointF(c.x() - 8, c.y() - 7), 4.0, 2.6);

    // Word.
    p.setBrush(QColor(0x1E, 0x3A, 0x5F));
    p.drawPath(textPath(QStringLiteral("Don"), QRectF(108, 26, 160, 48)));
    return image;
}

QImage renderFrenchFlag()
{
    QImage image(60, 40, QImage::Format_ARGB32);
    QPainter p(&image);
    p.fillRect(0, 0, 20, 40, QColor(0x00, 0x55, 0xA4));
    p.fillRect(20, 0, 20, 40, QColor(0xFF, 0xFF, 0xFF));
    p.fillRect(40, 0, 20, 40, QColor(0xEF, 0x41, 0x35));
    return image;
}

// ---- Sounds ----

constexpr int kRate = 44100;

struct Partial {
    double ratio; // of the fundamental
    double gain;
    double decay; // time constant, seconds
};

// Adds one struck note. A raised-cosine attack and release keep every edge
// continuous, so nothing clicks where notes start or stop.
void addNote(std::vector<double>& out, double start, double length, double freq, double gain,
             const std::vector<Partial>& partials, double attack = 0.006, double release = 0.04)
{
    const std::size_t first = std::size_t(start * kRate);
    const std::size_t count = std::size_t(length * kRate);
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = double(i) / kRate;
        double env = 1.0;
        if (t < attack)
            env = 0.5 - 0.5 * std::cos(kPi * t / attack);
        const double left = length - t;
        if (left < release)
            env *= 0.5 - 0.5 * std::cos(kPi * std::max(0.0, left) / release);
        double v = 0;
        for (const Partial& q : partials)
            v += q.gain * std::exp(-t / q.decay) * std::sin(2 * kPi * freq * q.ratio * t);
        out[first + i] += gain * env * v;
    }
}

// Scales to `peakDb` dBFS and writes 16-bit PCM mono.
// Called for every number drawn, many times an evening: soft, short, two mallet tones.
std::vector<double> simpleChime()
{
    std::vector<double> out(std::size_t(0.4 * kRate), 0.0);
    const std::vector<Partial> mallet = {{1.0, 1.0, 0.16}, {2.0, 0.16, 0.07}, {3.0, 0.05, 0.04}};
    addNote(out, 0.00, 0.40, 783.99, 0.85, mallet);  // G5
    addNote(out, 0.11, 0.29, 1046.50, 1.00, mallet); // C6
    return out;
}

// A winner: a bright rising C major arpeggio that lands on a ringing chord.
std::vector<double> winFanfare()
{
    const double total = 1.2;
    std::vector<double> out(std::size_t(total * kRate), 0.0);
    const std::vector<Partial> bright = {
        {1.0, 1.0, 0.45}, {2.0, 0.45, 0.25}, {3.0, 0.25, 0.16}, {4.0, 0.12, 0.10}, {5.0, 0.06, 0.07}};
    const double arpeggio[] = {523.25, 659.25, 783.99, 1046.50}; // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) {
        const double start = 0.09 * i;
        addNote(out, start, total - start, arpeggio[i], 0.55, bright, 0.005, 0.12);
    }
    const double chord[] = {1318.51, 1567.98, 2093.00}; // E6 G6 C7
    const std::vector<Partial> ring = {{1.0, 1.0, 0.55}, {2.0, 0.3, 0.2}, {3.0, 0.1, 0.12}};
    for (double f : chord)
        addNote(out, 0.40, total - 0.40, f, 0.35, ring, 0.008, 0.25);
    return out;
}

// Enlarges a picture without smoothing, over a backdrop, so each pixel and the
// transparent edges can be judged.
QImage pixelView(const QImage& image, int factor, const QColor& backdrop = QColor(0xEE, 0xEE, 0xEE))
{
    QImage view(image.width() * factor, image.height() * factor, QImage::Format_ARGB32);
    view.fill(backdrop);
    QPainter p(&view);
    p.drawImage(view.rect(), image);
    return view;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s REPO_ROOT [PREVIEW_DIR]\n", argv[0]);
        return 2;
    }
    // Only pictures in memory are drawn: no display is needed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QFontInfo fontInfo(QFont(QStringLiteral("DejaVu Sans")));
    if (fontInfo.family() != QStringLiteral("DejaVu Sans"))
        std::fprintf(stderr, "warning: DejaVu Sans not found, text uses %s\n", qPrintable(fontInfo.family()));

    const QString assets = QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("assets"));
    const QString preview = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString();

    const QImage icon = renderIcon(256);
    saveImage(icon, assets + "/icon/icon.png", "PNG");
    for (int size : {16, 24, 32, 48, 64, 128}) {
        const QImage small = renderIcon(size);
        saveImage(small, assets + QString("/icon/icon_%1.png").arg(size), "PNG");
        if (!preview.isEmpty())
            saveImage(pixelView(small, 256 / size), preview + QString("/icon_%1_x%2.png").arg(size).arg(256 / size), "PNG");
    }

    const QImage background = renderBackground();
    saveImage(background, assets + "/images/background.jpg", "JPG", 88);
    if (!preview.isEmpty()) {
        saveImage(background, preview + "/background.png", "PNG");
        QImage faded(background.size(), QImage::Format_RGB32);
        faded.fill(Qt::white);
        QPainter p(&faded);
        p.setOpacity(0.10);
        p.drawImage(0, 0, background);
        p.end();
        saveImage(faded, preview + "/background_at_10pc.png", "PNG");
    }

    const QImage badge = renderDonationBadge();
    const QImage flag = renderFrenchFlag();
    saveImage(badge, assets + "/images/logo_paypal.png", "PNG");
    saveImage(flag, assets + "/images/flags/fr.png", "PNG");
    if (!preview.isEmpty()) {
        const QColor dark(0x26, 0x32, 0x38);
        saveImage(pixelView(icon, 1, dark), preview + "/icon_on_dark.png", "PNG");
        saveImage(pixelView(badge, 2, dark), preview + "/badge_on_dark_x2.png", "PNG");
        saveImage(pixelView(flag, 4), preview + "/flag_x4.png", "PNG");
    }

    for (const auto& [name, sound, peakDb] : {std::tuple{"notification_simple.wav", simpleChime(), -4.0},
                                              std::tuple{"notification_win.wav", winFanfare(), -2.0}}) {
        const QString path = assets + "/sounds/" + name;
        report(writeWav(path, MonoSound{kRate, sound}, peakDb), path);
    }
    if (!writeSpokenCalls(assets + "/sounds"))
        failed = true;

    return failed ? 1 : 0;
}
