#pragma once
// Independent readers for the print tests: poppler's pdfinfo, pdftotext and
// pdftoppm, and zbar's zbarimg. `./dev` installs them, so a test that needs a missing
// one fails: a check that was not made must never read as a pass.
#include "print/card_page_geometry.h"

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace pdftools {

inline bool have(const QString& program) { return !QStandardPaths::findExecutable(program).isEmpty(); }

#define REQUIRE_TOOL(program)                                                                       \
    do {                                                                                            \
        if (!pdftools::have(program)) FAIL() << qPrintable(program) << " is missing (./dev installs it)"; \
    } while (0)

inline QByteArray run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return process.readAllStandardOutput();
}

// "Pages: N" of pdfinfo.
inline int pageCount(const QString& pdf) {
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                           .match(QString::fromUtf8(run(QStringLiteral("pdfinfo"), {pdf})));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// "Page size: W x H pts" of pdfinfo, for the first page.
inline QString pageSize(const QString& pdf) {
    const auto match = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+ x [\\d.]+) pts"))
                           .match(QString::fromUtf8(run(QStringLiteral("pdfinfo"), {pdf})));
    return match.hasMatch() ? match.captured(1) : QString();
}

inline QString text(const QString& pdf, int page = 0) {
    QStringList arguments{QStringLiteral("-layout")};
    if (page > 0) arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    return QString::fromUtf8(run(QStringLiteral("pdftotext"), arguments << pdf << QStringLiteral("-")));
}

struct Word {
    QString text;
    double xMin, yMin, xMax, yMax; // points, from the top-left corner of the page
    double centreX() const { return (xMin + xMax) / 2; }
    double centreY() const { return (yMin + yMax) / 2; }
    double height() const { return yMax - yMin; }
};

// Every word of every page with its box, from pdftotext -bbox.
inline std::vector<std::vector<Word>> words(const QString& pdf) {
    const QString html =
        QString::fromUtf8(run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    std::vector<std::vector<Word>> pages;
    static const QRegularExpression item(QStringLiteral(
        "<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = item.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0) == QStringLiteral("<page ")) {
            pages.emplace_back();
            continue;
        }
        if (pages.empty()) continue;
        QString word = m.captured(5);
        word.replace(QStringLiteral("&amp;"), QStringLiteral("&")).replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">")).replace(QStringLiteral("&quot;"), QStringLiteral("\""));
        pages.back().push_back({word, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                                m.captured(4).toDouble()});
    }
    return pages;
}

// Renders one page to a PNG (at `dpi`) or a grey PGM and returns its path.
inline QString render(const QString& pdf, int page, int dpi, const QString& stem, bool grey = false) {
    QStringList arguments{QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QString::number(page),
                          QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile")};
    arguments << (grey ? QStringLiteral("-gray") : QStringLiteral("-png")) << pdf << stem;
    run(QStringLiteral("pdftoppm"), arguments);
    return stem + (grey ? QStringLiteral(".pgm") : QStringLiteral(".png"));
}

// The texts of every QR code in a picture, sorted.
inline std::vector<std::string> decodeQr(const QString& picture) {
    const QByteArray out = run(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"),
                                                           QStringLiteral("-Sdisable"), QStringLiteral("-Sqrcode.enable"),
                                                           picture});
    std::vector<std::string> texts;
    for (const auto& line : QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        texts.push_back(line.toStdString());
    std::sort(texts.begin(), texts.end());
    return texts;
}

// The texts of the QR codes inside the block of the card in `slot` (0 or 1) of a page,
// sorted: the page is rendered, then cut along the card's own rectangle, so a code
// printed on the neighbouring card is never read for this one.
inline std::vector<std::string> decodeQrOfCard(const QString& pdf, int page, int slot, const QString& stem) {
    constexpr int dpi = 300;
    const QImage whole(render(pdf, page, dpi, stem));
    const QRectF card = numora::page::cardRect(slot);
    const double scale = dpi / 72.0;
    const QString cut = stem + QStringLiteral("-card.png");
    whole.copy(QRectF(card.x() * scale, card.y() * scale, card.width() * scale, card.height() * scale).toRect())
        .save(cut);
    return decodeQr(cut);
}

} // namespace pdftools
