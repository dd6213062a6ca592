#include "print/print_task.h"

#include "core/card_series.h"
#include "print/pdf_page_thread.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QThread>
#include <QThreadPool>
#include <QFuture>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <stdexcept>

namespace numora {

namespace {

constexpr std::size_t kQrGroupSize = 3;

// One card's QR picture, made or read back on a worker thread. Touches nothing
// but its own card's fields, read only.
struct QrJob {
    QImage image;
    QByteArray madePng;               // set when the picture was made now
    std::string error;                // set when no picture could be made
    std::vector<std::string> console; // handed to the caller's console in order
};

QrJob runQrJob(const LottoCard* card, const QrRenderer& render) {
    QrJob job;
    if (hasQrImageBytes(*card)) {
        const auto& bytes = *card->qrcodeImageBytes;
        job.image = toBlackAndWhite(QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), "PNG"));
        if (!job.image.isNull()) return job;
        // Stored bytes that are no picture would print as an empty square: draw them anew.
    }
    const CardQrCode code = makeCardQrCode(
        card->number, card->numbersList, [&job](const std::string& line) { job.console.push_back(line); }, render);
    if (code.picture.png.isEmpty()) {
        job.error = code.error;
        return job;
    }
    job.image = code.picture.image;
    job.madePng = code.picture.png;
    return job;
}

QString decimal(std::size_t n) { return QString::number(static_cast<qulonglong>(n)); }

} // namespace

QString printOutputPath(const QString& documentsDirectory) {
    return documentsDirectory + QLatin1Char('/') + QLatin1String(kPrintFileName);
}

PrintTaskResult runPrintTask(PrintTaskInput input, const PrintTaskCallbacks& callbacks) {
    const auto progress = [&](double value, const QString& message) {
        if (callbacks.progress) callbacks.progress(value, message);
    };
    const auto log = [&](const QString& line) {
        if (callbacks.log) callbacks.log(line);
    };

    PrintTaskResult result;
    result.cards = std::move(input.cards);
    auto& cards = result.cards;
    const std::size_t n = cards.size();

    progress(0, QStringLiteral("Initialisation..."));
    log(QStringLiteral("[PDF-001] Début export PDF de %1 cartons...").arg(decimal(n)));
    if (n == 0) throw std::runtime_error("Aucun carton à imprimer");

    progress(0.02, QStringLiteral("Vérification du logo..."));
    if (input.logoImageBytes.isEmpty() && input.reloadLogo) input.logoImageBytes = input.reloadLogo();
    const QImage logo = QImage::fromData(input.logoImageBytes);

    progress(0.05, QStringLiteral("Génération des QR codes..."));
    // Every picture is started at once on the worker threads; the groups of three
    // are then reported in order as their pictures come in.
    std::vector<const LottoCard*> sources;
    for (const auto& card : cards) sources.push_back(&card);
    const QrRenderer render = input.renderQr ? input.renderQr : QrRenderer(renderQrPicture);
    // A pool of its own: the task may itself run on a pooled thread, and must never
    // wait on work queued behind it.
    QThreadPool pool;
    pool.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
    QFuture<QrJob> jobs =
        QtConcurrent::mapped(&pool, sources, std::function<QrJob(const LottoCard*)>(
                                          [&render](const LottoCard* card) { return runQrJob(card, render); }));
    const struct StopJobsOnExit { // the workers read `cards`: never leave while they run
        QFuture<QrJob>& jobs;
        ~StopJobsOnExit() {
            jobs.cancel();
            jobs.waitForFinished();
        }
    } stopJobs{jobs};
    // The pages are painted on a thread of their own as the pictures come in; this thread
    // reports the pictures, then the pages, in the order the volunteer reads them.
    const auto layout = printPages(cards); // two cards to a page, but a series of six on three pages of its own
    PdfPageThread pages(cards, layout, logo, input.webSite);
    // Kept until the pages are painted: the page thread reads the cards meanwhile.
    std::vector<QByteArray> madePictures(n);
    const std::size_t groups = (n + kQrGroupSize - 1) / kQrGroupSize;
    for (std::size_t g = 0; g < groups; ++g) {
        const std::size_t first = g * kQrGroupSize, last = std::min(first + kQrGroupSize, n);
        progress(0.05 + 0.35 * double(g + 1) / double(groups),
                 QStringLiteral("Génération des QR codes %1-%2 / %3")
                     .arg(decimal(first + 1), decimal(last), decimal(n)));
        for (std::size_t i = first; i < last; ++i) {
            QrJob job = jobs.resultAt(static_cast<int>(i));
            for (const auto& line : job.console)
                if (callbacks.console) callbacks.console(line);
            if (!job.error.empty())
                log(QStringLiteral("[PDF-002] Erreur QR code carte %1: %2")
                        .arg(cards[i].number)
                        .arg(QString::fromStdString(job.error)));
            madePictures[i] = std::move(job.madePng);
            pages.pictureReady(i, std::move(job.image));
        }
    }

    progress(0.4, QStringLiteral("Génération du PDF..."));
    const std::size_t pageTotal = layout.size();
    for (std::size_t p = 1; p <= pageTotal; ++p) {
        progress(0.4 + 0.5 * double(p) / double(pageTotal),
                 QStringLiteral("Génération du PDF - Page %1 / %2").arg(decimal(p), decimal(pageTotal)));
        for (const QString& line : pages.waitForPage(p - 1)) log(line);
    }

    progress(0.9, QStringLiteral("Sauvegarde du PDF..."));
    const QByteArray pdf = pages.finish(result.pages);
    for (std::size_t i = 0; i < n; ++i) {
        if (madePictures[i].isEmpty()) continue;
        storeQrCode(cards[i], madePictures[i]);
        result.qrCodesMade.push_back(i);
    }
    if (result.pages == 0) throw std::runtime_error("Aucune page du PDF n'a pu être générée");
    const QString path = input.outputPath;

    progress(0.95, QStringLiteral("Finalisation..."));
    QSaveFile file(path); // the earlier file is replaced whole or not at all
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.commit())
        throw std::runtime_error("Impossible d'écrire le fichier PDF : " + file.errorString().toStdString());
    if (!QFileInfo::exists(path)) throw std::runtime_error("Le fichier PDF n'a pas été créé");

    progress(0.98, QStringLiteral("Ouverture du PDF..."));
    if (callbacks.openFile) callbacks.openFile(path);
    log(QStringLiteral("[PDF-005] PDF exporté avec succès: %1").arg(path));
    progress(1.0, QStringLiteral("Impression terminée avec succès!"));
    return result;
}

QString printFailureLogLine(const QString& error) {
    return QStringLiteral("[PDF-006] Erreur lors de l'export PDF: %1").arg(error);
}

QString printFailureNotice(const QString& error) {
    QString text = error;
    text.remove(QStringLiteral("Exception: "));
    return text.isEmpty() ? QStringLiteral("Erreur lors de l'export PDF. Veuillez réessayer.") : text;
}

} // namespace numora
