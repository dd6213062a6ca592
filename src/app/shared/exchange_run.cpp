#include "app/shared/exchange_run.h"

#include "app/shared/app_context.h"
#include "app/shared/failure_text.h"
#include "app/shared/path_qstring.h"
#include "app/shared/progress_operation.h"
#include "app/shared/uncaught_error_handler.h"
#include "core/app_log.h"
#include "core/file_io.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QPointer>
#include <QtConcurrent>

#include <algorithm>
#include <cerrno>

namespace numora {
namespace {

constexpr const char* kWriteTestFile = ".numora_test_write";
// While an import runs, the screen's list takes in the new records this often: each
// time the screen lists all its records again.
constexpr qint64 kListEveryMs = 1000;

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// A failure whose message the user sees as it stands.
[[noreturn]] void failWith(const QString& message) { throw std::runtime_error(message.toStdString()); }

// Records go in steps that end after each place that is a positive multiple of ten,
// where the procedure lets the window redraw: the step holding `place` ends before
// the place returned.
std::size_t stepEnd(std::size_t place) { return std::max<std::size_t>(10, (place + 9) / 10 * 10) + 1; }

QString fileSystemErrorKind(int code) {
    switch (code) {
    case EACCES:
    case EPERM: return QStringLiteral("PathAccessError");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("PathNotFoundError");
    default: return QStringLiteral("FileSystemError");
    }
}

FileChooser* chooser() { return AppContext::instance().fileSelector.get(); }

} // namespace

QString fileSystemErrorNotice(const FileSystemError& error) {
    switch (error.code()) {
    case 0: return QStringLiteral("Erreur d'accès au fichier");
    case EACCES:
    case EPERM:
        return QStringLiteral("Permission refusée. Veuillez exécuter l'application en tant qu'administrateur ou "
                              "choisir un autre dossier.");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("Le fichier est utilisé par un autre programme. Veuillez le fermer et réessayer.");
    // The system's own message is English: the log has it, the volunteer reads French.
    default: return QStringLiteral("Erreur système (%1): %2").arg(error.systemCode()).arg(systemFailureText(error.code()));
    }
}

ExchangeRun::ExchangeRun(const ExchangeTexts& texts, ProgressOperation& progress, QObject* parent)
    : QObject(parent), m_texts(texts), m_progress(progress) {
    connect(&m_progress, &ProgressOperation::cancelRequested, this, &ExchangeRun::cancelImport);
}

// A read still under way on the worker stops at its next element.
ExchangeRun::~ExchangeRun() {
    if (m_cancel) m_cancel->store(true);
}

void ExchangeRun::log(const QString& line) const {
    if (m_texts.logs) AppLog::screenLog(line.toStdString());
}

void ExchangeRun::update(double value, const QString& message) { m_progress.update(value, message); }

// The next step runs from the event loop, so the dialog redraws in between; whatever
// it throws ends the run through `onFailure` instead of crossing the loop.
void ExchangeRun::later(std::function<void()> step, void (ExchangeRun::*onFailure)(const QString&)) {
    QMetaObject::invokeMethod(
        this,
        [this, step = std::move(step), onFailure] {
            try {
                step();
            } catch (const std::exception& error) {
                (this->*onFailure)(QString::fromUtf8(error.what()));
            }
        },
        Qt::QueuedConnection);
}

void ExchangeRun::end() {
    m_running = false;
    m_source = {};
    m_elements.clear();
    m_elements.shrink_to_fit();
    m_import.reset();
    m_bind = nullptr;
    m_reading = false;
    m_awaiting = false;
    emit finished();
}

// ---- Export ----

void ExchangeRun::startExport(ExportSource source) {
    if (m_running) return;
    m_running = true;
    log(QStringLiteral("[EXPORT-001] Export des cartons..."));
    QString directory;
    try {
        if (!chooser()) throw std::runtime_error("no directory chooser is bound");
        directory = chooser()->chooseDirectory(QString());
    } catch (const std::exception& error) {
        reportUncaughtError(QString::fromUtf8(error.what()), QStringLiteral("ExchangeRun::startExport"));
        m_running = false;
        emit notice(text(m_texts.exportError), QStringLiteral("error"));
        return;
    }
    if (directory.isEmpty()) {
        m_running = false;
        return;
    }
    m_source = std::move(source);
    m_directory = directory;
    m_leftOut = 0;
    m_elements.clear();
    m_elements.reserve(m_source.count);
    m_progress.start(text(m_texts.exportTitle));
    try {
        checkDirectory();
    } catch (const std::exception& error) {
        // The directory check's own words are meant for the volunteer.
        failExport(QString::fromUtf8(error.what()), QString::fromUtf8(error.what()));
        return;
    }
    later([this] { convertTurn(0); }, &ExchangeRun::failExport);
}

void ExchangeRun::checkDirectory() {
    update(0.0, QStringLiteral("Vérification des permissions..."));
    if (!QFileInfo(m_directory).isDir()) failWith(QStringLiteral("Le répertoire sélectionné n'existe pas"));
    const std::filesystem::path probe = toPath(QDir(m_directory).filePath(QString::fromLatin1(kWriteTestFile)));
    try {
        // Created new and never through a link, so a link planted under the probe's name
        // cannot make the test truncate the file it points to.
        try {
            writeNewFile(probe, "test");
        } catch (const FileSystemError& error) {
            // A probe that an earlier run could not delete is ours to clear; a link, a
            // folder or anything else under that name is left alone.
            std::error_code ignored;
            if (error.code() != EEXIST ||
                !std::filesystem::is_regular_file(std::filesystem::symlink_status(probe, ignored)))
                throw;
            removeFile(probe);
            writeNewFile(probe, "test");
        }
        removeFile(probe);
    } catch (const std::exception& error) {
        log(QStringLiteral("[EXPORT-001c] Erreur de permissions d'écriture: %1").arg(QString::fromUtf8(error.what())));
        failWith(QStringLiteral("Permission refusée : impossible d'écrire dans ce répertoire. Veuillez choisir un "
                                "autre dossier ou exécuter l'application en tant qu'administrateur."));
    }
    log(QStringLiteral("[EXPORT-001b] Permissions d'écriture vérifiées avec succès"));
    m_target = QDir(m_directory).filePath(QString::fromUtf8(m_texts.fileName.data(), qsizetype(m_texts.fileName.size())));
    update(m_texts.conversionValue, text(m_texts.conversionMessage));
}

// Takes steps until the turn has lasted its time, then gives the window a turn: every
// ten records would cost a whole frame each where drawing is slow.
void ExchangeRun::convertTurn(std::size_t next) {
    QElapsedTimer turn;
    turn.start();
    const std::size_t n = m_source.count;
    for (std::size_t i = next; i < n; ++i) {
        try {
            m_elements.push_back(m_source.element(i));
        } catch (const std::exception& error) {
            if (!m_texts.leftOutNotice) throw;
            log(QStringLiteral("[EXPORT-002] Erreur lors de la conversion de la carte #%1 : %2")
                    .arg(m_source.number(i), QString::fromUtf8(error.what())));
            ++m_leftOut;
        }
        const std::size_t k = i + 1;
        update(m_texts.recordStart + m_texts.recordSpan * double(k) / double(n),
               QStringLiteral("%1 %2 / %3...").arg(text(m_texts.processingText)).arg(k).arg(n));
        if (stepEnd(i) == k && k < n && turn.elapsed() >= m_turnMs) {
            later([this, k] { convertTurn(k); }, &ExchangeRun::failExport);
            return;
        }
    }
    writeExport();
}

// The previous export is replaced, never deleted first: the new text goes to a
// temporary file that is renamed over it once complete. The log lines of the
// deletion then tell whether an existing file was replaced (003a) or could not be
// (003b, followed by the write's own error).
void ExchangeRun::writeExport() {
    update(m_texts.writingValue, QStringLiteral("Écriture du fichier..."));
    const std::filesystem::path target = toPath(m_target);
    std::error_code ignored;
    const bool existed = std::filesystem::exists(target, ignored);
    update(m_texts.finishingValue, QStringLiteral("Finalisation de l'écriture..."));
    try {
        replaceFileAtomically(target, exchangeArray(m_elements));
    } catch (const FileSystemError& error) {
        if (existed)
            log(QStringLiteral("[EXPORT-003b] Impossible de supprimer le fichier existant (peut être ouvert): %1")
                    .arg(QString::fromUtf8(error.what())));
        log(QStringLiteral("[EXPORT-005] Erreur %1 lors de l'écriture: %2, Code: %3")
                .arg(fileSystemErrorKind(error.code()), QString::fromStdString(error.systemMessage()),
                     error.code() ? QString::number(error.systemCode()) : QStringLiteral("null")));
        const QString notice = fileSystemErrorNotice(error);
        failExport(notice, notice);
        return;
    } catch (const std::exception& error) {
        log(QStringLiteral("[EXPORT-005b] Erreur lors de l'écriture du fichier: %1").arg(QString::fromUtf8(error.what())));
        failExport(QString::fromUtf8(error.what()));
        return;
    }
    if (existed) log(QStringLiteral("[EXPORT-003a] Fichier existant supprimé: %1").arg(m_target));
    log(QStringLiteral("[EXPORT-003c] Fichier écrit avec succès: %1").arg(m_target));
    if (!std::filesystem::exists(target, ignored)) {
        const QString missing = QStringLiteral("Le fichier n'a pas été créé après l'écriture");
        log(QStringLiteral("[EXPORT-005b] Erreur lors de l'écriture du fichier: %1").arg(missing));
        failExport(missing, missing);
        return;
    }
    update(1.0, QStringLiteral("Export terminé avec succès!"));
    m_progress.finish();
    // The count is of the records in the file; those left out are told apart.
    const std::size_t written = m_elements.size();
    QString message = text(m_texts.exportSuccess).arg(written);
    if (m_leftOut > 0) message += text(m_texts.leftOutNotice).arg(m_leftOut);
    log(QStringLiteral("[EXPORT-003] %1 cartons ont été exportés avec succès.").arg(written));
    emit notice(message, QStringLiteral("success"));
    end();
}

// The log has the technical text; the volunteer reads `notice`, or, for a failure the
// run did not foresee, whose text is the library's English, the screen's own sentence.
void ExchangeRun::failExport(const QString& error, const QString& notice) {
    m_progress.fail(error);
    log(QStringLiteral("[EXPORT-004] Erreur lors de l'export des cartons : %1").arg(error));
    QString message = notice;
    message.remove(QStringLiteral("Exception: "));
    emit this->notice(message.isEmpty() ? text(m_texts.exportError) : message, QStringLiteral("error"));
    end();
}

// ---- Import ----

void ExchangeRun::startImport(ImportParser parse, ImportBinder bind) {
    if (m_running) return;
    m_running = true;
    log(QStringLiteral("[IMPORT-001] Import des cartons..."));
    QString file;
    try {
        if (!chooser()) throw std::runtime_error("no file chooser is bound");
        file = chooser()->chooseFile(QString(), QStringLiteral("JSON (*.json)"));
    } catch (const std::exception& error) {
        reportUncaughtError(QString::fromUtf8(error.what()), QStringLiteral("ExchangeRun::startImport"));
        m_running = false;
        emit notice(text(m_texts.importError), QStringLiteral("error"));
        return;
    }
    if (file.isEmpty()) {
        m_running = false;
        return;
    }
    m_bind = std::move(bind);
    m_imported = 0;
    m_progress.start(text(m_texts.importTitle));
    m_reading = true;
    m_progress.setCancellable(true);
    update(0.0, QStringLiteral("Lecture du fichier..."));

    // Reading and decoding run on a worker; the decoding step is reported from here.
    QPointer<ExchangeRun> self(this);
    const std::filesystem::path path = toPath(file);
    const quint64 run = ++m_importRun;
    m_cancel = std::make_shared<std::atomic<bool>>(false);
    auto* watcher = new QFutureWatcher<std::unique_ptr<ImportedRecords>>(this);
    auto failure = std::make_shared<std::exception_ptr>();
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, failure, run] {
        watcher->deleteLater();
        std::unique_ptr<ImportedRecords> records = *failure ? nullptr : watcher->future().takeResult();
        readDone(run, std::move(records), *failure);
    });
    watcher->setFuture(QtConcurrent::run(
        [path, parse = std::move(parse), failure, self, cancel = m_cancel]() -> std::unique_ptr<ImportedRecords> {
            try {
                const std::string bytes = readWholeFile(path, kMaxExchangeFileBytes);
                QMetaObject::invokeMethod(qApp, [self] {
                    if (self && self->m_reading) self->update(0.2, QStringLiteral("Décodage des données..."));
                }, Qt::QueuedConnection);
                return parse(bytes, cancel.get());
            } catch (...) {
                *failure = std::current_exception();
                return nullptr;
            }
        }));
}

// Back on this thread: a cancelled run's result is dropped; a failure is told by what
// the volunteer can do about it.
void ExchangeRun::readDone(quint64 run, std::unique_ptr<ImportedRecords> records, std::exception_ptr failure) {
    if (run != m_importRun || !m_reading) return;
    m_reading = false;
    m_progress.setCancellable(false);
    if (!failure && records) {
        try {
            parsed(std::move(records));
        } catch (const std::exception& error) {
            failImport(QString::fromUtf8(error.what()));
        }
        return;
    }
    try {
        if (failure) std::rethrow_exception(failure);
        failImport(QStringLiteral("lecture interrompue"));
    } catch (const NotARegularFileError& error) {
        failImport(QString::fromUtf8(error.what()), text(kImportUnreadableFile).arg(text(kImportNotARegularFile)));
    } catch (const FileSystemError& error) {
        failImport(QString::fromUtf8(error.what()),
                   text(kImportUnreadableFile)
                       .arg(fileSystemErrorNotice(error)));
    } catch (const std::length_error& error) {
        failImport(QString::fromUtf8(error.what()),
                   text(kImportUnreadableFile)
                       .arg(QStringLiteral("il dépasse %1 Mo.").arg(kMaxExchangeFileBytes / (1024 * 1024))));
    } catch (const TooManyElementsError& error) {
        failImport(QString::fromUtf8(error.what()), text(kImportTooManyElements).arg(kMaxExchangeElements));
    } catch (const std::exception& error) {
        failImport(QString::fromUtf8(error.what()));
    }
}

void ExchangeRun::cancelImport() {
    if (!m_reading) return;
    m_cancel->store(true);
    m_progress.fail(QStringLiteral("annulé"));
    log(QStringLiteral("[IMPORT-004] Import des cartons annulé avant toute écriture"));
    emit notice(text(m_texts.importCancelled), QStringLiteral("info"));
    end();
}

void ExchangeRun::parsed(std::unique_ptr<ImportedRecords> records) {
    m_import = std::move(records);
    m_bind(*m_import);
    if (m_import->elements() == 0 && m_texts.emptyFileNotice) {
        m_progress.finish();
        emit notice(text(m_texts.emptyFileNotice), QStringLiteral("error"));
        end();
        return;
    }
    // Not one element reads as this kind: most likely a file of another kind, which a
    // success notice counting 0 would hide.
    if (m_import->elements() > 0 && m_import->count() == 0) {
        const QString message = text(m_texts.importNoRecord).arg(m_import->elements());
        m_progress.fail(message);
        log(QStringLiteral("[IMPORT-003] Erreur lors de l'import des cartons : %1").arg(message));
        emit notice(message, QStringLiteral("error"));
        end();
        return;
    }
    if (!m_import->review()) {
        m_awaiting = true;
        return;
    }
    storeImport();
}

void ExchangeRun::storeImport() {
    update(0.3, text(m_texts.importMessage));
    m_sinceListed.start();
    importTurn(0);
}

void ExchangeRun::resumeImport(bool proceed) {
    if (!awaitingAnswer()) return;
    m_awaiting = false;
    if (proceed) {
        later([this] { storeImport(); }, &ExchangeRun::failImport);
        return;
    }
    m_progress.fail(QStringLiteral("annulé"));
    log(QStringLiteral("[IMPORT-004] Import des cartons annulé avant toute écriture"));
    emit notice(text(m_texts.importCancelled), QStringLiteral("info"));
    end();
}

void ExchangeRun::importTurn(std::size_t next) {
    ImportedRecords& records = *m_import;
    QElapsedTimer turn;
    turn.start();
    while (next < records.count()) {
        const std::size_t limit = stepEnd(records.placeOf(next));
        std::size_t end = next;
        while (end < records.count() && records.placeOf(end) < limit) ++end;
        try {
            importStep(next, end);
        } catch (const std::exception& error) {
            // The box refused the write: what was stored before stays, and is said.
            const QString message = text(m_texts.importStoreError).arg(m_imported);
            failImport(QString::fromUtf8(error.what()), message);
            return;
        }
        next = end;
        if (turn.elapsed() >= m_turnMs) break;
    }
    if (next >= records.count()) {
        finishImport();
        return;
    }
    if (m_sinceListed.elapsed() >= kListEveryMs) {
        records.list(true);
        m_sinceListed.restart();
    }
    later([this, next] { importTurn(next); }, &ExchangeRun::failImport);
}

// One step: its records into the box at once, then the progress of each one stored.
void ExchangeRun::importStep(std::size_t from, std::size_t to) {
    ImportedRecords& records = *m_import;
    records.store(from, to);
    const std::size_t n = records.elements();
    for (std::size_t r = from; r < to; ++r) {
        ++m_imported;
        const std::size_t k = records.placeOf(r) + 1;
        update(0.3 + 0.6 * double(k) / double(n), QStringLiteral("%1 %2 / %3...").arg(text(m_texts.itemText)).arg(k).arg(n));
    }
}

void ExchangeRun::finishImport() {
    ImportedRecords& records = *m_import;
    update(0.95, text(m_texts.sortMessage));
    // The list changes and is sorted in one go: a view never sees it half done.
    records.list(false);
    records.sort();
    update(1.0, QStringLiteral("Import terminé avec succès!"));
    m_progress.finish();
    const std::size_t skipped = records.elements() - m_imported;
    if (skipped)
        log(QStringLiteral("[IMPORT-002] %1 élément(s) du fichier ignoré(s) : illisible(s) ou invalide(s)").arg(skipped));
    log(QStringLiteral("[IMPORT-003] %1 cartons ont été importés avec succès.").arg(m_imported));
    QString message = text(m_texts.importSuccess).arg(m_imported);
    if (skipped) message += text(m_texts.importLeftOut).arg(skipped);
    emit notice(message, skipped ? QStringLiteral("warning") : QStringLiteral("success"));
    end();
}

void ExchangeRun::failImport(const QString& error, const QString& notice) {
    // What was stored before the failure stays, in the box and in the list.
    if (m_import) {
        try {
            m_import->list(true);
        } catch (const std::exception&) {
        }
    }
    m_progress.fail(error);
    log(QStringLiteral("[IMPORT-003] Erreur lors de l'import des cartons : %1").arg(error));
    emit this->notice(notice.isEmpty() ? text(m_texts.importError) : notice, QStringLiteral("error"));
    end();
}

} // namespace numora
