/*
 * Copies the manual compiled into the resources out to a folder on disk and opens one of its pages
 * with the application's file opener. writeManual walks every file under the resource folder,
 * mirrors its relative path below the target folder and rewrites a file only when its bytes
 * differ. openUserManual runs all of that inside guarded, so a write or open failure is logged and
 * reported as false.
 */
#include "app/shared/user_manual.h"

#include "app/shared/app_context.h"
#include "app/shared/uncaught_error_handler.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <stdexcept>

namespace numora {
namespace {

// Where the build puts the manual among the program's resources.
const QString kResourceFolder = QStringLiteral(":/manual");

QByteArray contents(const QString& path) {
    QFile file(path);
    // A file that cannot be read comes back as empty bytes, so a target that cannot be read
    // compares unequal to a non-empty source and gets rewritten.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeWhole(const QString& path, const QByteArray& bytes) {
    // Creates the file's parent folders first, since the resource tree can hold subfolders the
    // target lacks.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw std::runtime_error("manuel : dossier impossible à créer pour " + path.toStdString());
    QSaveFile file(path);  // a reader never sees half a page
    // A short write counts as a failure along with a failed open or commit; in every case the old
    // file stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error("manuel : écriture impossible de " + path.toStdString() + " : " +
                                 file.errorString().toStdString());
}

} // namespace

QString manualFileName(ManualPage page) {
    switch (page) {
    case ManualPage::Contents: return QStringLiteral("index.html");
    case ManualPage::Settings: return QStringLiteral("reglages.html");
    case ManualPage::Cards: return QStringLiteral("cartons.html");
    case ManualPage::Prizes: return QStringLiteral("lots.html");
    case ManualPage::Draws: return QStringLiteral("tirages.html");
    case ManualPage::DrawScreen: return QStringLiteral("ecran-de-tirage.html");
    }
    // Reached only for a value outside the enumerators, such as a cast integer; it falls back to
    // the contents page.
    return QStringLiteral("index.html");
}

QString manualFolder() {
    // Kept in the cache because writeManual restores every file from the resources whenever it is
    // missing or differs.
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/manuel");
}

QString writeManual(const QString& folder, ManualPage page) {
    QDirIterator files(kResourceFolder, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        // Strips the resource prefix and keeps the relative path: ":/manual/img/a.png" with mid(8)
        // gives folder + "/img/a.png".
        const QString target = folder + source.mid(kResourceFolder.size());
        const QByteArray bytes = contents(source);
        // Identical copies are left untouched, so reopening the manual after a first run writes
        // nothing.
        if (!QFileInfo::exists(target) || contents(target) != bytes) writeWhole(target, bytes);
    }
    // The path is built from the page's name without checking that the resources hold that page.
    return folder + QLatin1Char('/') + manualFileName(page);
}

bool openUserManual(ManualPage page) {
    bool opened = false;
    guarded("openUserManual", [&] {
        const auto opener = AppContext::instance().fileOpener;
        // With no opener, nothing is written and false is returned without a log entry.
        if (!opener) return;
        const QString path = writeManual(manualFolder(), page);
        // The opener's refusal is thrown so that guarded logs it with the path; opened stays
        // false.
        if (!opener->openFile(path)) throw std::runtime_error("manuel : aucun programme n'a ouvert " + path.toStdString());
        opened = true;
    });
    return opened;
}

} // namespace numora
