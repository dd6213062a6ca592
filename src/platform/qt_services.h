#pragma once
// The real implementations of the platform services, on Qt.
#include "platform/services.h"

#include <QHash>
#include <QObject>

class QSoundEffect;

namespace numora {

class QtStandardDirectories final : public StandardDirectories {
public:
    QString documentsPath() const override;
};

class QtUrlOpener final : public UrlOpener {
public:
    bool openUrl(const QUrl& url) override;
};

class QtFileOpener final : public FileOpener {
public:
    bool openFile(const QString& path) override;
};

class QtFileChooser final : public FileChooser {
public:
    QString chooseDirectory(const QString& title) override;
    QString chooseFile(const QString& title, const QString& nameFilter) override;
};

class QtAudioPlayer final : public AudioPlayer {
public:
    ~QtAudioPlayer() override;
    void play(const QString& source) override;
    // Fails when the machine has no audio output: a sound would then play into nothing.
    void load(const QString& source, std::function<void(const QString& error)> done) override;
    void playThen(const QString& source, std::function<void(const QString& error)> finished) override;
    void stop(const QString& source) override;

private:
    QSoundEffect* effectFor(const QString& source);
    QHash<QString, QSoundEffect*> m_effects;
};

class QtDisplayQuery final : public DisplayQuery {
public:
    QRect availableAreaUnderPointer() const override;
};

class QtWindowManager final : public WindowManager {
public:
    explicit QtWindowManager(std::shared_ptr<DisplayQuery> display) : m_display(std::move(display)) {}
    void prepare(QWindow* window) override;

private:
    std::shared_ptr<DisplayQuery> m_display;
};

// Registers every real service under its channel, in the host's fixed order.
void registerPlatformServices();

} // namespace numora
