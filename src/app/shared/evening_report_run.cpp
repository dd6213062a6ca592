/*
 * Builds the evening report in two steps. start reads the games, cards, prizes and cash lines from
 * their boxes on the calling thread. A QtConcurrent worker then builds the report and cash book,
 * renders the CSV and PDF, and writes both files. Progress from the worker is posted back to the
 * application's thread. The watcher's finished handler logs, settles the progress operation, opens
 * the PDF and emits notice and finished. Only one run goes at a time.
 */
#include "app/shared/evening_report_run.h"

#include "app/shared/app_context.h"
#include "app/shared/cash_ledger.h"
#include "app/shared/failure_text.h"
#include "app/shared/path_qstring.h"
#include "core/app_log.h"
#include "core/box_store.h"
#include "core/evening_report_csv.h"
#include "core/file_io.h"
#include "core/preference_keys.h"
#include "core/store_words.h"
#include "print/evening_report_pdf.h"

#include <QFutureWatcher>
#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QtConcurrent>

#include <memory>

namespace numora {
namespace {

ReportDate reportDate(const QDate& day) { return {day.year(), day.month(), day.day()}; }

// Both files share this base under the documents folder, joined with '/', and differ only in
// extension.
QString basePath(const QString& documentsDirectory, const QDate& day) {
    return documentsDirectory + QLatin1Char('/') + QString::fromStdString(eveningReportBaseName(reportDate(day)));
}

// The worker's whole answer; an empty pdf means no report exists, whatever else is set.
struct Outcome {
    QString pdf;            // set once the PDF is in place
    QString error;          // what went wrong, for the log
    QString notice;         // what the volunteer reads
    bool csvWritten = false;
};

} // namespace

EveningReportRun::EveningReportRun(ProgressOperation& progress, QObject* parent) : QObject(parent), m_progress(progress) {}

QString EveningReportRun::pdfPath(const QString& documentsDirectory, const QDate& day) {
    return basePath(documentsDirectory, day) + QStringLiteral(".pdf");
}

QString EveningReportRun::csvPath(const QString& documentsDirectory, const QDate& day) {
    return basePath(documentsDirectory, day) + QStringLiteral(".csv");
}

void EveningReportRun::start() {
    // A second start while one runs returns without emitting anything.
    if (m_running) return;
    AppContext& context = AppContext::instance();
    const QDate today = QDate::currentDate();
    const QString documents = context.documentsDir;
    ReportOptions options;
    options.date = reportDate(today);
    QString logoPath;
    // Without preferences the report keeps the options' defaults and has no logo.
    if (const auto prefs = context.preferences) {
        options.associationName = prefs->getString(prefs::kCompanyName).value_or(QString()).trimmed().toStdString();
        options.personalData = prefs->getBool(prefs::kReportPersonalData).value_or(prefs::kReportPersonalDataDefault);
        logoPath = prefs->getString(prefs::kPicturePath).value_or(QString());
    }

    // The records are copied here, on this thread; the worker only sees the copies.
    auto records = std::make_shared<std::tuple<std::vector<Game>, std::vector<LottoCard>, std::vector<Prize>>>();
    auto cashLines = std::make_shared<std::vector<CashLine>>();
    // The cash book's time is fixed now, before the worker starts.
    const std::string now = cashTimeNow();
    try {
        // Thrown so that a missing documents folder takes the same path as an unreadable box: log
        // line REPORT-001, an error notice and finished(false), with no progress shown.
        if (documents.isEmpty()) throw std::runtime_error("le dossier des documents est introuvable");
        BoxStore& store = context.store();
        std::get<0>(*records) = store.openBox<Game>(kGamesBox)->values();
        std::get<1>(*records) = store.openBox<LottoCard>(kCardsBox)->values();
        std::get<2>(*records) = store.openBox<Prize>(kPrizesBox)->values();
        *cashLines = store.openBox<CashLine>(kCashBox)->values();
    } catch (const std::exception& error) {
        AppLog::screenLog(std::string("[REPORT-001] Lecture des données du rapport impossible: ") + error.what());
        emit notice(QStringLiteral("Rapport non créé : les données n'ont pas pu être lues (%1)").arg(failureText(error)),
                    QStringLiteral("error"));
        emit finished(false);
        return;
    }

    // Set only once the data is read, so a reading failure never leaves the run marked as busy.
    m_running = true;
    m_progress.start(QStringLiteral("Rapport de la soirée"));
    m_progress.update(0.05, QStringLiteral("Préparation du rapport..."));
    QPointer<EveningReportRun> self(this);
    // Called from the worker: each update is queued to the application's thread, and the QPointer
    // drops it if this run was destroyed meanwhile.
    const auto progress = [self](double value, const QString& message) {
        QMetaObject::invokeMethod(qApp, [self, value, message] {
            if (self) self->m_progress.update(value, message);
        }, Qt::QueuedConnection);
    };
    const QString pdf = pdfPath(documents, today);
    const QString csv = csvPath(documents, today);

    auto* watcher = new QFutureWatcher<Outcome>(this);
    // The watcher is a child of this run and is deleted later, after its result is read.
    connect(watcher, &QFutureWatcher<Outcome>::finished, this, [this, watcher] {
        watcher->deleteLater();
        const Outcome outcome = watcher->result();
        m_running = false;
        if (!outcome.error.isEmpty()) AppLog::screenLog("[REPORT-002] Erreur lors de l'écriture du rapport: " + outcome.error.toStdString());
        // No PDF means failure: the progress fails with the log text, while the volunteer reads
        // the notice.
        if (outcome.pdf.isEmpty()) {
            m_progress.fail(outcome.error);
            emit notice(outcome.notice, QStringLiteral("error"));
            emit finished(false);
            return;
        }
        m_progress.finish();
        if (auto opener = AppContext::instance().fileOpener) opener->openFile(outcome.pdf);
        // With the PDF in place but no CSV, the PDF is still opened, but the run reports a warning
        // and finished(false).
        if (outcome.csvWritten)
            emit notice(QStringLiteral("Rapport de la soirée enregistré"), QStringLiteral("success"));
        else
            emit notice(outcome.notice, QStringLiteral("warning"));
        emit finished(outcome.csvWritten);
    });
    // Inputs are captured by value or by shared pointer, so the worker holds its own references to
    // them.
    watcher->setFuture(QtConcurrent::run([records, cashLines, now, options, logoPath, pdf, csv, progress]() {
        Outcome outcome;
        QByteArray pdfBytes;
        std::string csvBytes;
        try {
            EveningReport report = buildEveningReport(std::get<0>(*records), std::get<1>(*records),
                                                      std::get<2>(*records), options);
            report.cash = buildCashBook(*cashLines, std::get<1>(*records), now);
            // Progress goes 0.05 at the start, 0.1 before the CSV, 0.15 to 0.9 over the PDF, then
            // 0.92 before writing.
            progress(0.1, QStringLiteral("Préparation du fichier tableur..."));
            csvBytes = eveningReportCsv(report);
            progress(0.15, QStringLiteral("Mise en page du PDF..."));
            // A logo that cannot be read leaves the report without one rather than without a report.
            const QImage logo = logoPath.isEmpty() ? QImage() : QImage(logoPath);
            // The PDF's own fraction is mapped into 0.15..0.9: halfway through, 0.15 + 0.75 × 0.5
            // gives 0.525.
            pdfBytes = eveningReportPdf(report, logo, [&](double done) {
                progress(0.15 + 0.75 * done, QStringLiteral("Mise en page du PDF..."));
            });
        } catch (const std::exception& error) {
            outcome.error = QString::fromUtf8(error.what());
            outcome.notice = QStringLiteral("Rapport non créé : %1").arg(failureText(error));
            return outcome;
        }
        progress(0.92, QStringLiteral("Écriture des fichiers..."));
        // Each file is replaced whole or not at all, so a failure keeps the previous report.
        try {
            // The PDF is written first; if that fails, the CSV is not attempted.
            replaceFileAtomically(toPath(pdf), std::string_view(pdfBytes.constData(), std::size_t(pdfBytes.size())));
            outcome.pdf = pdf;
        } catch (const std::exception& error) {
            outcome.error = QString::fromUtf8(error.what());
            outcome.notice = QStringLiteral("Le rapport n'a pas pu être écrit, le précédent est conservé (%1)").arg(failureText(error));
            return outcome;
        }
        try {
            replaceFileAtomically(toPath(csv), csvBytes);
            outcome.csvWritten = true;
        } catch (const std::exception& error) {
            outcome.error = QString::fromUtf8(error.what());
            outcome.notice =
                QStringLiteral("PDF enregistré, mais le fichier tableur n'a pas pu être écrit, le précédent est conservé (%1)")
                    .arg(failureText(error));
        }
        return outcome;
    }));
}

} // namespace numora
