/*
 * Runs the print task on small sets of seeded random cards and checks what it reports through its
 * callbacks: progress fractions and messages in order, log lines, the opened file and console
 * lines, as well as the cards and counts it returns. The checks that read the written PDF back
 * with pdfinfo, pdftotext, pdftoppm and zbarimg come after REQUIRE_TOOL, once the in-process
 * checks are done. Failure cases check that the task throws a std::runtime_error with its message
 * and what it did or did not report or write before that.
 */
#include "support/pdf_tools.h"
#include "core/card_grid.h"
#include "core/qr_payload.h"
#include "core/version.h"
#include "print/print_task.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>
#include <utility>

using namespace numora;

namespace {

// The same seed gives the same cards, so every run of a test prints the same grids; cards are
// numbered 1 to count in list order.
std::vector<LottoCard> makeCards(int count, unsigned seed = 3) {
    std::mt19937 engine(seed);
    // Returns an integer from 0 to n - 1 drawn from the seeded engine, which the lambda holds by
    // reference.
    const DrawFn draw = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine); };
    std::vector<LottoCard> cards;
    for (int i = 1; i <= count; ++i) {
        LottoCard card(i, "L1", "", "new", "Amis du Loto", false, "");
        card.numbersList = generateCardNumbers(draw);
        cards.push_back(std::move(card));
    }
    return cards;
}

// Runs the task and records everything it reports.
struct Recorder {
    // Each call's fraction and message, in the order the task made them.
    std::vector<std::pair<double, QString>> progress;
    std::vector<QString> log;
    std::vector<QString> opened;
    std::vector<std::string> console;

    // The lambdas capture this, so the Recorder must outlive every run that uses these callbacks,
    // and copies of them still fill this Recorder.
    PrintTaskCallbacks callbacks() {
        PrintTaskCallbacks c;
        c.progress = [this](double v, const QString& m) { progress.emplace_back(v, m); };
        c.log = [this](const QString& line) { log.push_back(line); };
        c.openFile = [this](const QString& path) { opened.push_back(path); };
        c.console = [this](const std::string& line) { console.push_back(line); };
        return c;
    }
};

// The two empty braces leave those members at their defaults; tests then set reloadLogo,
// logoImageBytes or renderQr on the result as needed.
PrintTaskInput input(std::vector<LottoCard> cards, const QString& path) {
    return {std::move(cards), {}, {}, QStringLiteral("https://numora.example.org"), path};
}

// Encodes the image as PNG into memory through a QBuffer, giving the byte form the task accepts
// for logos and stored QR pictures.
QByteArray pngOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

TEST(PrintTask, FiveCardsReportEveryStepInOrder) {
    QTemporaryDir dir;
    const QString path = printOutputPath(dir.path());
    Recorder r;
    const PrintTaskResult result = runPrintTask(input(makeCards(5), path), r.callbacks());

    // QR pictures are made in chunks of three, so 5 cards make two chunks (1-3, 4-5) and the step
    // moves 0.35 / 2 per chunk: 0.225, then 0.4. Two cards per page give 3 pages, each adding 0.5
    // / 3: about 0.567, 0.733 and 0.9.
    const std::vector<std::pair<double, QString>> expected = {
        {0, "Initialisation..."},
        {0.02, "Vérification du logo..."},
        {0.05, "Génération des QR codes..."},
        {0.05 + 0.35 * 1 / 2, "Génération des QR codes 1-3 / 5"},
        {0.05 + 0.35 * 2 / 2, "Génération des QR codes 4-5 / 5"},
        {0.4, "Génération du PDF..."},
        {0.4 + 0.5 * 1 / 3, "Génération du PDF - Page 1 / 3"},
        {0.4 + 0.5 * 2 / 3, "Génération du PDF - Page 2 / 3"},
        {0.4 + 0.5 * 3 / 3, "Génération du PDF - Page 3 / 3"},
        {0.9, "Sauvegarde du PDF..."},
        {0.95, "Finalisation..."},
        {0.98, "Ouverture du PDF..."},
        {1.0, "Impression terminée avec succès!"},
    };
    // Asserted first so that indexing both vectors in the loop below stays in range.
    ASSERT_EQ(r.progress.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // The fractions are computed in floating point, so they are compared within 1e-12 rather
        // than exactly.
        EXPECT_NEAR(r.progress[i].first, expected[i].first, 1e-12) << i;
        EXPECT_EQ(r.progress[i].second.toStdString(), expected[i].second.toStdString()) << i;
    }
    EXPECT_EQ(r.log, (std::vector<QString>{QStringLiteral("[PDF-001] Début export PDF de 5 cartons..."),
                                           QStringLiteral("[PDF-005] PDF exporté avec succès: ") + path}));
    EXPECT_EQ(r.opened, std::vector<QString>{path});
    EXPECT_TRUE(path.endsWith(QStringLiteral("/cartons_numora.pdf")));
    EXPECT_EQ(result.pages, 3);
    EXPECT_TRUE(r.console.empty());

    REQUIRE_TOOL(QStringLiteral("pdfinfo"));
    REQUIRE_TOOL(QStringLiteral("pdftotext"));
    EXPECT_EQ(pdftools::pageCount(path), 3);
    EXPECT_EQ(pdftools::pageSize(path), QStringLiteral("595 x 842"));
    // pdfinfo prints the document's Creator field, which must read Numora followed by the
    // program's version.
    EXPECT_TRUE(QString::fromUtf8(pdftools::run(QStringLiteral("pdfinfo"), {path}))
                    .contains(QRegularExpression(QStringLiteral("\nCreator: +Numora %1\n").arg(kProgramVersion))));
    const QString last = pdftools::text(path, 3);
    EXPECT_TRUE(last.contains(QStringLiteral("Carton : # 5")));
    EXPECT_EQ(last.count(QStringLiteral("Carton : #")), 1) << "the last page holds one card";
    // Card 2 on page 1 and card 5 alone on page 3 show the two-per-page layout: 1-2, 3-4, 5.
    EXPECT_TRUE(pdftools::text(path, 1).contains(QStringLiteral("Carton : # 2")));
}

TEST(PrintTask, MissingQrPicturesAreMadeAndHandedBackOnce) {
    QTemporaryDir dir;
    const QString path = printOutputPath(dir.path());
    auto cards = makeCards(4);
    // Bytes that begin like a PNG but do not decode: the task remakes this picture, so index 1
    // appears in qrCodesMade with the three cards that had none.
    cards[1].qrcodeImageBytes = std::vector<uint8_t>{0x89, 'P', 'N', 'G', 0, 1}; // not a picture
    Recorder first;
    const PrintTaskResult once = runPrintTask(input(cards, path), first.callbacks());
    EXPECT_EQ(once.qrCodesMade, (std::vector<std::size_t>{0, 1, 2, 3}));
    for (const auto& card : once.cards) {
        ASSERT_TRUE(hasQrImageBytes(card));
        const QByteArray png(reinterpret_cast<const char*>(card.qrcodeImageBytes->data()),
                             static_cast<qsizetype>(card.qrcodeImageBytes->size()));
        EXPECT_EQ(*card.qrcodeImage, png.toBase64().toStdString());
    }

    // A second print keeps the pictures and replaces the file.
    QFile::remove(path);
    QFile stale(path);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("not a pdf");
    stale.close();
    Recorder second;
    const PrintTaskResult twice = runPrintTask(input(once.cards, path), second.callbacks());
    EXPECT_TRUE(twice.qrCodesMade.empty());
    for (std::size_t i = 0; i < twice.cards.size(); ++i)
        EXPECT_EQ(*twice.cards[i].qrcodeImageBytes, *once.cards[i].qrcodeImageBytes);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().startsWith("%PDF"));

    REQUIRE_TOOL(QStringLiteral("pdftoppm"));
    REQUIRE_TOOL(QStringLiteral("zbarimg"));
    // Page 2 holds cards 3 and 4; each QR picture on it decodes to its own card's full payload,
    // including the card whose bad bytes were replaced.
    EXPECT_EQ(pdftools::decodeQrOfCard(path, 2, 0, dir.filePath(QStringLiteral("p2a"))),
              std::vector<std::string>{qrPayload(3, cards[2].numbersList)});
    EXPECT_EQ(pdftools::decodeQrOfCard(path, 2, 1, dir.filePath(QStringLiteral("p2b"))),
              std::vector<std::string>{qrPayload(4, cards[3].numbersList)});
}

TEST(PrintTask, StoredPicturesAreUsedAsTheyAre) {
    REQUIRE_TOOL(QStringLiteral("pdftoppm"));
    REQUIRE_TOOL(QStringLiteral("zbarimg"));
    QTemporaryDir dir;
    const QString path = printOutputPath(dir.path());
    auto cards = makeCards(1);
    // A picture from elsewhere, in colour with transparency: it is printed, not redrawn.
    QImage foreign = QImage::fromData(renderQrPicture("{\"number\": \"1\"}").png).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < foreign.height(); ++y)
        for (int x = 0; x < foreign.width(); ++x)
            if (qGray(foreign.pixel(x, y)) > 128) foreign.setPixel(x, y, qRgba(0, 0, 0, 0));
    const QByteArray png = pngOf(foreign);
    cards[0].qrcodeImageBytes = std::vector<uint8_t>(png.begin(), png.end());
    Recorder r;
    EXPECT_TRUE(runPrintTask(input(cards, path), r.callbacks()).qrCodesMade.empty());
    EXPECT_EQ(pdftools::decodeQrOfCard(path, 1, 0, dir.filePath(QStringLiteral("p"))),
              std::vector<std::string>{"{\"number\": \"1\"}"});
}

// Recorder r is shared by both runs below; only the ask counter matters for the second run.
TEST(PrintTask, LogoIsAskedForOnlyWhenMissing) {
    QTemporaryDir dir;
    const QString path = printOutputPath(dir.path());
    QImage logo(64, 32, QImage::Format_RGB32);
    logo.fill(Qt::red);
    int asked = 0;
    auto withReload = input(makeCards(1), path);
    withReload.reloadLogo = [&] {
        ++asked;
        return pngOf(logo);
    };
    Recorder r;
    runPrintTask(std::move(withReload), r.callbacks());
    EXPECT_EQ(asked, 1);
    REQUIRE_TOOL(QStringLiteral("pdftotext"));
    {
        // A single page whose words contain no lone L: with a logo loaded, no lettered box is
        // printed in its place.
        const auto words = pdftools::words(path);
        ASSERT_EQ(words.size(), 1u);
        for (const auto& word : words[0])
            EXPECT_NE(word.text, QStringLiteral("L")) << "a picture stands in the logo's place, not the L box";
    }

    auto withLogo = input(makeCards(1), path);
    withLogo.logoImageBytes = pngOf(logo);
    // Bytes are already given, so this must not be called and the count stays at 1 from the first
    // run.
    withLogo.reloadLogo = [&] {
        ++asked;
        return QByteArray();
    };
    runPrintTask(std::move(withLogo), r.callbacks());
    EXPECT_EQ(asked, 1);
}

TEST(PrintTask, NoCardsIsAnErrorAndWritesNothing) {
    QTemporaryDir dir;
    const QString path = printOutputPath(dir.path());
    Recorder r;
    try {
        runPrintTask(input({}, path), r.callbacks());
        FAIL() << "printed nothing successfully";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Aucun carton à imprimer");
    }
    // Only the first progress step and the PDF-001 line come before the error, and no file is
    // created.
    EXPECT_EQ(r.progress.size(), 1u);
    EXPECT_EQ(r.log, std::vector<QString>{QStringLiteral("[PDF-001] Début export PDF de 0 cartons...")});
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(PrintTask, AFileThatCannotBeWrittenStopsThePrintWithItsReason) {
    QTemporaryDir dir;
    // The directory "missing" does not exist, so the PDF cannot be written there.
    const QString path = dir.filePath(QStringLiteral("missing/cartons_numora.pdf"));
    Recorder r;
    try {
        runPrintTask(input(makeCards(2), path), r.callbacks());
        FAIL() << "reported success";
    } catch (const std::runtime_error& e) {
        // rfind with position 0 equals 0 only when the message starts with that prefix; the reason
        // follows it.
        EXPECT_EQ(std::string(e.what()).rfind("Impossible d'écrire le fichier PDF : ", 0), 0u) << e.what();
    }
    // The write failure is reported after the Finalisation step has been announced, and the file
    // is neither opened nor logged as exported.
    EXPECT_EQ(r.progress.back().second, QStringLiteral("Finalisation..."));
    EXPECT_TRUE(r.opened.empty());
    for (const auto& line : r.log) EXPECT_FALSE(line.startsWith(QStringLiteral("[PDF-005]")));
}

TEST(PrintTask, ACardThatCannotBeDrawnIsLoggedAndThePrintGoesOn) {
    QTemporaryDir dir;
    const QString path = printOutputPath(dir.path());
    auto cards = makeCards(3);
    // A tenth number in the first row breaks the three-by-nine grid; card 2 is logged as PDF-003
    // and "Erreur carte 2" is printed where it would go, while the other cards still print.
    cards[1].numbersList[0].push_back(7); // a row of ten cells does not fit the frame
    Recorder r;
    const auto result = runPrintTask(input(cards, path), r.callbacks());
    // Three cards at two per page still give 2 pages, since the failed card keeps its place.
    EXPECT_EQ(result.pages, 2);
    const std::vector<QString> expected = {
        QStringLiteral("[PDF-001] Début export PDF de 3 cartons..."),
        QStringLiteral("[PDF-003] Erreur génération carte 2: la grille dépasse 3 lignes de 9 cases"),
        QStringLiteral("[PDF-005] PDF exporté avec succès: ") + path};
    EXPECT_EQ(r.log, expected);
    REQUIRE_TOOL(QStringLiteral("pdftotext"));
    {
        EXPECT_TRUE(pdftools::text(path, 1).contains(QStringLiteral("Erreur carte 2")));
    }
}

TEST(PrintTask, ACardWithoutAQrPictureIsPrintedWithTheStandIn) {
    QTemporaryDir dir;
    const QString path = printOutputPath(dir.path());
    auto in = input(makeCards(1), path);
    // Fails every call: the card's full payload contains "numbers" and throws "first", the
    // number-only fallback throws "second".
    in.renderQr = [](const std::string& payload) -> QrPicture {
        throw std::runtime_error(payload.find("numbers") != std::string::npos ? "first" : "second");
    };
    Recorder r;
    const auto result = runPrintTask(std::move(in), r.callbacks());
    EXPECT_TRUE(result.qrCodesMade.empty());
    // The card keeps no picture bytes, so a later print will try to make its picture again.
    EXPECT_FALSE(hasQrImageBytes(result.cards[0])) << "the next print tries again";
    EXPECT_EQ(r.log.at(1), QStringLiteral("[PDF-002] Erreur QR code carte 1: first"));
    // The fallback's failure is written to the console before the card's own failure; only the
    // first failure goes to the log as PDF-002.
    EXPECT_EQ(r.console, (std::vector<std::string>{"Erreur génération QR code de secours carte 1: second",
                                                   "Erreur génération QR code carte 1: first"}));
    EXPECT_TRUE(r.log.back().startsWith(QStringLiteral("[PDF-005]")));
    REQUIRE_TOOL(QStringLiteral("pdftotext"));
    {
        // The page still carries text containing QR where the picture would be.
        EXPECT_TRUE(pdftools::text(path).contains(QStringLiteral("QR")));
    }
}

TEST(PrintTask, RunsOnAPooledThreadEvenWhenThePoolHasOnlyThatOne) {
    QTemporaryDir dir;
    const QString path = printOutputPath(dir.path());
    QThreadPool* global = QThreadPool::globalInstance();
    const int threads = global->maxThreadCount();
    // With one thread in the global pool the task itself occupies it; if it queued work to that
    // pool and waited for it, it would never finish.
    global->setMaxThreadCount(1);
    Recorder r;
    QFuture<int> future = QtConcurrent::run([&] { return runPrintTask(input(makeCards(7), path), r.callbacks()).pages; });
    QElapsedTimer timer;
    timer.start();
    while (!future.isFinished() && timer.elapsed() < 60000) QThread::msleep(10);
    // The pool size is restored before any assertion can stop the test, so later tests get the
    // usual thread count back.
    global->setMaxThreadCount(threads);
    ASSERT_TRUE(future.isFinished()) << "the task waited for work queued behind itself";
    // Seven cards at two per page make 4 pages, the last holding card 7 alone.
    EXPECT_EQ(future.result(), 4);
    EXPECT_EQ(r.progress.back().first, 1.0);
}

TEST(PrintTask, FailureTextsForTheCaller) {
    EXPECT_EQ(printFailureLogLine(QStringLiteral("disque plein")),
              QStringLiteral("[PDF-006] Erreur lors de l'export PDF: disque plein"));
    // printFailureNotice drops a leading "Exception: "; if nothing is left, as with "Exception: "
    // or an empty string, it falls back to the general retry message.
    EXPECT_EQ(printFailureNotice(QStringLiteral("Exception: Le fichier PDF n'a pas été créé")),
              QStringLiteral("Le fichier PDF n'a pas été créé"));
    EXPECT_EQ(printFailureNotice(QStringLiteral("Exception: ")),
              QStringLiteral("Erreur lors de l'export PDF. Veuillez réessayer."));
    EXPECT_EQ(printFailureNotice(QString()), QStringLiteral("Erreur lors de l'export PDF. Veuillez réessayer."));
}

TEST(PrintTask, ASeriesAfterAnOddCardStartsItsOwnPageAndFillsThree) {
    QTemporaryDir dir;
    const QString path = printOutputPath(dir.path());
    auto cards = makeCards(8);
    // Cards 2 to 7 form a series of six, between loose cards 1 and 8.
    for (std::size_t i = 1; i <= 6; ++i) cards[i].batch = "L1 - série 1";
    Recorder r;
    const auto result = runPrintTask(input(cards, path), r.callbacks());
    // Card 1 alone, the series on pages 2 to 4, card 8 alone.
    EXPECT_EQ(result.pages, 5);
    EXPECT_NE(std::find_if(r.progress.begin(), r.progress.end(),
                           [](const auto& p) { return p.second == "Génération du PDF - Page 5 / 5"; }),
              r.progress.end());
    REQUIRE_TOOL(QStringLiteral("pdftotext"));
    const QString second = pdftools::text(path, 2);
    EXPECT_TRUE(second.contains(QStringLiteral("# 2")) && second.contains(QStringLiteral("# 3"))) << qPrintable(second);
    EXPECT_TRUE(pdftools::text(path, 4).contains(QStringLiteral("# 7")));
}

// Pages are painted while the later pictures are still being made: a series scattered
// among loose cards has its pages before some of the cards that come first in the list.
TEST(PrintTask, ASeriesScatteredAmongLooseCardsPrintsEveryCardOnceInPageOrder) {
    QTemporaryDir dir;
    const QString path = printOutputPath(dir.path());
    auto cards = makeCards(12);
    for (std::size_t i = 1; i < 12; i += 2) cards[i].batch = "L1 - série 1"; // cards 2, 4, ... 12
    Recorder r;
    const auto result = runPrintTask(input(cards, path), r.callbacks());
    // Card 1, the series on three pages, then the loose cards two by two.
    const std::vector<std::vector<int>> pages = {{1}, {2, 4}, {6, 8}, {10, 12}, {3, 5}, {7, 9}, {11}};
    ASSERT_EQ(result.pages, static_cast<int>(pages.size()));
    EXPECT_EQ(result.qrCodesMade.size(), 12u);
    REQUIRE_TOOL(QStringLiteral("pdftotext"));
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const QString text = pdftools::text(path, static_cast<int>(p + 1));
        EXPECT_EQ(text.count(QStringLiteral("Carton : #")), static_cast<int>(pages[p].size())) << "page " << p + 1;
        for (int number : pages[p])
            EXPECT_TRUE(text.contains(QStringLiteral("Carton : # %1\n").arg(number)) ||
                        text.contains(QStringLiteral("Carton : # %1 ").arg(number)))
                << "card " << number << " on page " << p + 1 << ":\n" << qPrintable(text);
    }
}

// A task stopped half-way, here by its caller's progress report failing, ends at once with
// that failure: the pages' thread and the pictures' workers are stopped, nothing is written.
TEST(PrintTask, AFailureHalfWayStopsThePagesAndThePictures) {
    QTemporaryDir dir;
    const QString path = printOutputPath(dir.path());
    PrintTaskCallbacks callbacks;
    callbacks.console = {};
    // Chunks of three make 67 chunks for 200 cards; "31-33" is the eleventh, so the throw comes
    // while QR pictures are still being made and pages may already be painted.
    callbacks.progress = [](double, const QString& message) {
        if (message == QStringLiteral("Génération des QR codes 31-33 / 200")) throw std::runtime_error("stopped");
    };
    try {
        runPrintTask(input(makeCards(200), path), callbacks);
        FAIL() << "the task went on";
    } catch (const std::runtime_error& e) {
        // The caller's own exception comes out of runPrintTask unchanged, and no file is left at
        // the path.
        EXPECT_STREQ(e.what(), "stopped");
    }
    EXPECT_FALSE(QFileInfo::exists(path));
}
