/*
 * Keeps imported logo images as copies in one folder. importCopy reads the chosen file once,
 * checks its size and that Qt can decode it, then writes those same bytes under a fresh name.
 * isOwnCopy and release let callers delete a copy only when it sits in that folder and no
 * still-used path names it. The folder is stored cleaned and absolute, so paths are compared as
 * plain strings.
 */
#include "app/settings/logo_library.h"

#include "app/shared/app_context.h"
#include "core/app_log.h"
#include "core/uuid.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace numora {
namespace {

QString cleanAbsolute(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

// The chosen file's own name, kept readable: letters, digits, '-' and '_' only.
QString readableStem(const QString& source) {
    // For example, "Mon logo (2).png" gives the stem "Mon_logo__2_".
    QString stem = QFileInfo(source).completeBaseName().left(40);
    for (QChar& c : stem)
        if (!c.isLetterOrNumber() && c != u'-' && c != u'_') c = u'_';
    return stem.isEmpty() ? QStringLiteral("logo") : stem;
}

QString quoted(const QString& source) { return QStringLiteral("« %1 »").arg(QFileInfo(source).fileName()); }

} // namespace

// An empty folder stays empty instead of becoming the working directory, which makes importCopy
// throw and isOwnCopy answer false.
LogoLibrary::LogoLibrary(const QString& folder) : m_folder(folder.isEmpty() ? QString() : cleanAbsolute(folder)) {}

LogoLibrary LogoLibrary::inDocuments() {
    const QString documents = AppContext::instance().documentsDir;
    return LogoLibrary(documents.isEmpty() ? QString() : documents + QStringLiteral("/logos"));
}

QString LogoLibrary::importCopy(const QString& source) const {
    if (m_folder.isEmpty()) throw std::runtime_error("Le dossier des documents de Numora est introuvable");
    QFile file(source);
    const QFileInfo info(source);
    if (info.isFile() && info.size() > kMaxBytes)
        throw LogoError(QStringLiteral("Le fichier %1 est trop volumineux : 20 Mo au plus").arg(quoted(source)));
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        throw LogoError(QStringLiteral("Impossible de lire le fichier %1").arg(quoted(source)));
    // What is checked is what is copied, even if the file changes meanwhile.
    QByteArray bytes = file.read(kMaxBytes + 1);
    // Reading one byte past the limit shows whether the file grew beyond it after the size check.
    if (bytes.size() > kMaxBytes)
        throw LogoError(QStringLiteral("Le fichier %1 est trop volumineux : 20 Mo au plus").arg(quoted(source)));
    if (file.error() != QFileDevice::NoError)
        throw LogoError(QStringLiteral("Impossible de lire le fichier %1").arg(quoted(source)));

    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    // format() only looks at the header, while read() decodes the whole image, so a truncated file
    // is refused too. The suffix comes from the detected format, not from the source's extension.
    if (format.isEmpty() || reader.read().isNull())
        throw LogoError(QStringLiteral("Le fichier %1 n'est pas une image lisible").arg(quoted(source)));

    if (!QDir().mkpath(m_folder))
        throw std::runtime_error(QStringLiteral("Impossible de créer le dossier des logos %1").arg(m_folder).toStdString());
    const QString stem = readableStem(source);
    const QString suffix = QString::fromLatin1(format).toLower();
    // Each name adds eight characters of a new UUID. A taken name leads to another try, up to
    // eight in all, and any other open failure throws at once.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QString path = QStringLiteral("%1/%2-%3.%4")
                                 .arg(m_folder, stem, QString::fromStdString(newUuid()).left(8), suffix);
        QFile copy(path);
        // NewOnly: an existing file is never opened, let alone replaced.
        if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (QFileInfo::exists(path)) continue;
            throw std::runtime_error(
                QStringLiteral("Impossible d'enregistrer la copie du logo : %1").arg(copy.errorString()).toStdString());
        }
        if (copy.write(bytes) != bytes.size() || !copy.flush()) {
            const QString why = copy.errorString();
            // The partial copy is removed before throwing, so a failed write leaves no file
            // behind.
            copy.remove();
            throw std::runtime_error(
                QStringLiteral("Impossible d'enregistrer la copie du logo : %1").arg(why).toStdString());
        }
        return path;
    }
    throw std::runtime_error("Impossible de trouver un nom libre pour la copie du logo");
}

bool LogoLibrary::isOwnCopy(const QString& path) const {
    if (path.isEmpty() || m_folder.isEmpty()) return false;
    const QFileInfo info(cleanAbsolute(path));
    // Only files directly in the folder count; a file in a subfolder has a different absolute
    // path.
    return !info.fileName().isEmpty() && info.absolutePath() == m_folder;
}

void LogoLibrary::release(const QString& path, const QStringList& stillUsed) const {
    if (!isOwnCopy(path)) return;
    for (const QString& other : stillUsed)
        if (samePath(other, path)) return;
    QFile copy(cleanAbsolute(path));
    // A file already gone is not an error, but a dangling symlink, for which exists() is false, is
    // still removed.
    if (!copy.exists() && !QFileInfo(copy.fileName()).isSymLink()) return;
    if (!copy.remove()) {
        // The system's reason is English: the log keeps it, the volunteer reads which copy.
        AppLog::screenLog(QStringLiteral("Impossible de supprimer la copie du logo %1 : %2")
                              .arg(copy.fileName(), copy.errorString())
                              .toStdString());
        throw LogoError(
            QStringLiteral("Impossible de supprimer la copie du logo %1.").arg(QFileInfo(copy.fileName()).fileName()));
    }
}

bool LogoLibrary::samePath(const QString& a, const QString& b) {
    // Empty paths never match, not even each other, because cleaning would turn both into the
    // working directory.
    return !a.isEmpty() && !b.isEmpty() && cleanAbsolute(a) == cleanAbsolute(b);
}

} // namespace numora
