#pragma once
// The copies of the association's and the partners' logos. They live in a folder of
// the program's own, <documents directory>/logos, each under a name of its own: a copy
// never replaces another file, and only such copies are ever deleted, never a file of
// the organiser's elsewhere.
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace numora {

// Its text is the notice shown to the organiser.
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
    // absolute path. Throws LogoError, with nothing written, otherwise.
    QString importCopy(const QString& source) const;

    // Whether the path names a file directly inside the folder.
    bool isOwnCopy(const QString& path) const;

    // Deletes the copy at `path`, unless it is no copy of ours or one of `stillUsed`
    // names it. A file already gone is fine. Throws LogoError when it cannot be deleted.
    void release(const QString& path, const QStringList& stillUsed) const;

    static bool samePath(const QString& a, const QString& b);

private:
    QString m_folder;
};

} // namespace numora
