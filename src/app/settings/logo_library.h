#pragma once
// The copies of the association's and the partners' logos. They live in a folder of
// the program's own, <documents directory>/logos, each under a name of its own: a copy
// never replaces another file, and only such copies are ever deleted, never a file of
// the organiser's elsewhere.
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace numora {

// A file of the organiser's that is refused; its text is the notice shown. Failures of
// the program's own folder are std::runtime_error.
class LogoError : public std::runtime_error {
public:
    explicit LogoError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

class LogoLibrary {
public:
    static constexpr qint64 kMaxBytes = 20 * 1024 * 1024;

    // An empty folder owns nothing and takes no copy.
    explicit LogoLibrary(const QString& folder);
    // The folder in the documents directory; empty when start-up found no such directory.
    static LogoLibrary inDocuments();

    QString folder() const { return m_folder; }

    // Checks that the chosen file can be read, holds a picture and is at most 20 MB,
    // then writes a copy of those very bytes under a new name. Returns the copy's
    // absolute path. Throws LogoError when the file is refused, std::runtime_error when
    // the copy cannot be written; nothing is left behind either way.
    QString importCopy(const QString& source) const;

    // Whether the path names a file directly inside the folder.
    bool isOwnCopy(const QString& path) const;

    // Deletes the copy at `path`, unless it is no copy of ours or one of `stillUsed`
    // names it. A file already gone is fine. Throws std::runtime_error when it cannot be
    // deleted.
    void release(const QString& path, const QStringList& stillUsed) const;

    static bool samePath(const QString& a, const QString& b);

private:
    QString m_folder;
};

} // namespace numora
