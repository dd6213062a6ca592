#pragma once
// The platform facilities the program relies on, one small interface each. The host
// registers real implementations; tests replace only what needs a person.
#include <QString>
#include <QRect>
#include <QUrl>

#include <exception>
#include <functional>

class QWindow;

namespace numora {

class StandardDirectories {
public:
    virtual ~StandardDirectories() = default;
    // The user's Documents folder; throws std::runtime_error when there is none.
    virtual QString documentsPath() const = 0;
};

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool openUrl(const QUrl& url) = 0;  // false when no browser took it
};

class FileOpener {
public:
    virtual ~FileOpener() = default;
    virtual bool openFile(const QString& path) = 0;  // with the system's default application
};

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // Empty text when the user cancels.
    virtual QString chooseDirectory(const QString& title) = 0;
    virtual QString chooseFile(const QString& title, const QString& nameFilter) = 0;
};

class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;
    // Plays a short sound file (a path or a qrc URL); throws std::runtime_error whose
    // text names the AudioPlayer when the sound cannot be played.
    virtual void play(const QString& source) = 0;
    // Readies a sound before its first play. `done` is called once, now or from the event
    // loop, with an empty text when the sound can be played, else with the reason (which
    // names the AudioPlayer). Players with nothing to prepare answer at once.
    virtual void load(const QString& source, std::function<void(const QString& error)> done) {
        (void)source;
        done(QString());
    }
    // Plays a sound and calls `finished` once: when it has ended (or was stopped) with an
    // empty text, or with the reason when it cannot be played. Players that cannot tell
    // when a sound ends answer as soon as it has started.
    virtual void playThen(const QString& source, std::function<void(const QString& error)> finished) {
        try {
            play(source);
        } catch (const std::exception& error) {
            finished(QString::fromUtf8(error.what()));
            return;
        }
        finished(QString());
    }
    // Cuts a sound short; its `finished` is called.
    virtual void stop(const QString& source) { (void)source; }
};

class DisplayQuery {
public:
    virtual ~DisplayQuery() = default;
    // Visible area of the display under the pointer, else of the primary display.
    virtual QRect availableAreaUnderPointer() const = 0;
};

class WindowManager {
public:
    virtual ~WindowManager() = default;
    // Shows the window maximised and focused, inside the work area of the display under
    // the pointer; it can be made as small as a netbook's screen (window_placement.h).
    virtual void prepare(QWindow* window) = 0;
};

} // namespace numora
