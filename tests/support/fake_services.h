#pragma once
// Stand-ins for the services that need a person: choosers, openers, the sound card.
#include "platform/services.h"

#include <QStringList>

namespace numora::testing {

class RecordingUrlOpener : public UrlOpener {
public:
    bool openUrl(const QUrl& url) override {
        opened << url.toString();
        return answer;
    }
    QStringList opened;
    bool answer = true;
};

class RecordingFileOpener : public FileOpener {
public:
    bool openFile(const QString& path) override {
        opened << path;
        return answer;
    }
    QStringList opened;
    bool answer = true;
};

class ScriptedFileChooser : public FileChooser {
public:
    QString chooseDirectory(const QString&) override { return nextDirectory; }
    QString chooseFile(const QString&, const QString&) override { return nextFile; }
    QString nextDirectory, nextFile;
};

class SilentAudioPlayer : public AudioPlayer {
public:
    void play(const QString& source) override { played << source; }
    QStringList played;
};

class FixedDisplay : public DisplayQuery {
public:
    QRect availableAreaUnderPointer() const override { return QRect(0, 0, 1920, 1080); }
};

// Registers the real services where they are harmless (files, preferences, windows)
// and the stand-ins above elsewhere, binds them and returns the stand-ins.
struct TestServices {
    std::shared_ptr<RecordingUrlOpener> urlOpener = std::make_shared<RecordingUrlOpener>();
    std::shared_ptr<RecordingFileOpener> fileOpener = std::make_shared<RecordingFileOpener>();
    std::shared_ptr<ScriptedFileChooser> chooser = std::make_shared<ScriptedFileChooser>();
    std::shared_ptr<SilentAudioPlayer> audio = std::make_shared<SilentAudioPlayer>();
};
TestServices installTestServices();

} // namespace numora::testing
