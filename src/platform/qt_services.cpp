/*
 * Qt-based implementations of the platform services, and their registration under fixed channels.
 * registerPlatformServices creates one of each and shares a single display query between the
 * registry and the window manager. The audio player keeps one sound effect per source, created on
 * first use and reused by play, load, playThen and stop. Its errors begin with "AudioPlayer:
 * AudioError:", which isAudioFailure recognises.
 */
#include "platform/qt_services.h"

#include "platform/preferences_store.h"
#include "platform/service_registry.h"
#include "platform/window_placement.h"

#include <QAudioDevice>
#include <QCursor>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMediaDevices>
#include <QScreen>
#include <QSoundEffect>
#include <QStandardPaths>
#include <QWindow>

#include <memory>
#include <stdexcept>
#include <utility>

namespace numora {

QString QtStandardDirectories::documentsPath() const {
    const QString path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (path.isEmpty()) throw std::runtime_error("dossier Documents introuvable");
    // A trailing slash is dropped so callers can append "/name" without doubling it.
    return path.endsWith('/') ? path.chopped(1) : path;
}

bool QtUrlOpener::openUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

bool QtFileOpener::openFile(const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

QString QtFileChooser::chooseDirectory(const QString& title) {
    return QFileDialog::getExistingDirectory(nullptr, title);
}

QString QtFileChooser::chooseFile(const QString& title, const QString& nameFilter) {
    return QFileDialog::getOpenFileName(nullptr, title, QString(), nameFilter);
}

// The player owns the effects as raw pointers and deletes them with itself.
QtAudioPlayer::~QtAudioPlayer() { qDeleteAll(m_effects); }

QSoundEffect* QtAudioPlayer::effectFor(const QString& source) {
    // The reference into the map inserts a null entry on first lookup, so the assignment below
    // stores the new effect under its source.
    QSoundEffect*& effect = m_effects[source];
    if (!effect) {
        effect = new QSoundEffect;
        // A source starting with ':' is a Qt resource and becomes a "qrc:" URL; anything else is
        // read as a file path or URL.
        effect->setSource(source.startsWith(':') ? QUrl(QStringLiteral("qrc") + source) : QUrl::fromUserInput(source));
    }
    return effect;
}

void QtAudioPlayer::play(const QString& source) {
    // The outputs are checked on every play, so having no audio output throws instead of playing
    // nothing.
    if (QMediaDevices::audioOutputs().isEmpty())
        throw std::runtime_error("AudioPlayer: AudioError: aucune sortie audio pour " + source.toStdString());
    QSoundEffect* effect = effectFor(source);
    // An effect that failed to load throws every time it is played.
    if (effect->status() == QSoundEffect::Error)
        throw std::runtime_error("AudioPlayer: AudioError: lecture impossible de " + source.toStdString());
    effect->play();
}

void QtAudioPlayer::load(const QString& source, std::function<void(const QString& error)> done) {
    if (QMediaDevices::audioOutputs().isEmpty()) {
        done(QStringLiteral("AudioPlayer: AudioError: aucune sortie audio pour %1").arg(source));
        return;
    }
    QSoundEffect* effect = effectFor(source);
    // Reports an empty string on success and an error text when the status is Error.
    const auto answer = [effect, source](const std::function<void(const QString&)>& reply) {
        reply(effect->status() == QSoundEffect::Error
                  ? QStringLiteral("AudioPlayer: AudioError: chargement impossible de %1").arg(source)
                  : QString());
    };
    // If loading has already settled, done is called at once, before load returns.
    if (effect->status() == QSoundEffect::Ready || effect->status() == QSoundEffect::Error) {
        answer(done);
        return;
    }
    // The connection is held in a shared_ptr so the handler can disconnect itself on the first
    // settled status, which means done is called at most once from it.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect, connection, answer, done] {
        if (effect->status() != QSoundEffect::Ready && effect->status() != QSoundEffect::Error) return;
        QObject::disconnect(*connection);
        answer(done);
    });
}

void QtAudioPlayer::playThen(const QString& source, std::function<void(const QString& error)> finished) {
    // Errors from play are passed to finished at once instead of being thrown, and nothing is
    // connected.
    try {
        play(source);
    } catch (const std::exception& error) {
        finished(QString::fromUtf8(error.what()));
        return;
    }
    // The effect may still be loading: it starts playing, then stops, or fails to load.
    QSoundEffect* effect = effectFor(source);
    auto connections = std::make_shared<std::pair<QMetaObject::Connection, QMetaObject::Connection>>();
    // end cuts both connections before calling finished, so no later signal can call it again.
    auto end = [connections, finished](const QString& error) {
        QObject::disconnect(connections->first);
        QObject::disconnect(connections->second);
        finished(error);
    };
    // started records whether playback has begun. Only a stop after a start counts as the end; a
    // false playingChanged before any playing is ignored.
    auto started = std::make_shared<bool>(effect->isPlaying());
    connections->first = QObject::connect(effect, &QSoundEffect::playingChanged, effect, [effect, started, end] {
        if (effect->isPlaying()) *started = true;
        else if (*started) end(QString());
    });
    connections->second = QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect, source, end] {
        if (effect->status() == QSoundEffect::Error)
            end(QStringLiteral("AudioPlayer: AudioError: lecture impossible de %1").arg(source));
    });
}

void QtAudioPlayer::stop(const QString& source) {
    // value() returns null for an unknown source without inserting an entry, unlike effectFor.
    if (QSoundEffect* effect = m_effects.value(source)) effect->stop();
}

QRect QtDisplayQuery::availableAreaUnderPointer() const {
    // Uses the screen under the pointer, falls back to the primary screen, and gives an empty rect
    // when there is none.
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void QtWindowManager::prepare(QWindow* window) {
    if (!window) return;
    // Leaving full-screen, maximised or minimised state first makes the geometry set below apply
    // to the normal window.
    if (window->windowStates() & (Qt::WindowFullScreen | Qt::WindowMaximized | Qt::WindowMinimized))
        window->setWindowStates(Qt::WindowNoState);
    // The size the window comes back to when the volunteer un-maximises it: nothing
    // from an earlier run or the command line may leave it off the screen.
    const WindowPlacement placement =
        placeWindow(window->geometry(), m_display->availableAreaUnderPointer(), window->frameMargins());
    // placeWindow fits the current geometry, frame included, inside the available area under the
    // pointer.
    window->setMinimumSize(placement.minimumSize);
    window->setGeometry(placement.geometry);
    window->setFlag(Qt::Tool, false);  // stays listed in the task bar
    // Maximising comes after the normal geometry is set, so un-maximising returns to
    // placement.geometry.
    window->showMaximized();
    window->requestActivate();
}

void registerPlatformServices() {
    auto& registry = ServiceRegistry::instance();
    // This one display query is also handed to the window manager below.
    auto display = std::make_shared<QtDisplayQuery>();
    registry.add<AudioPlayer>(channel::kAudioPlayer, std::make_shared<QtAudioPlayer>());
    registry.add<FileChooser>(channel::kFileSelector, std::make_shared<QtFileChooser>());
    registry.add<FileOpener>(channel::kFileOpener, std::make_shared<QtFileOpener>());
    registry.add<StandardDirectories>(channel::kStandardDirectories, std::make_shared<QtStandardDirectories>());
    registry.add<DisplayQuery>(channel::kDisplayQuery, display);
    // The preferences store loads its file here, at registration.
    registry.add<PreferencesStore>(channel::kPreferences,
                                   std::make_shared<PreferencesStore>(PreferencesStore::defaultFilePath()));
    registry.add<UrlOpener>(channel::kUrlOpener, std::make_shared<QtUrlOpener>());
    registry.add<WindowManager>(channel::kWindowManager, std::make_shared<QtWindowManager>(display));
}

} // namespace numora
