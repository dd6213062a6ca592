#pragma once
// The draw screen's sounds and the hall's voice: the draw sound of each number, the win
// sound, and, with the voice on, the recorded calls ("quarante-deux, quatre deux",
// "Quine !"), followed, with the traditional calls on, by the number's nickname when it
// has a recorded one ("les jambes"). Sounds and voice are switched off for good, on
// this screen and through their preferences, as soon as one cannot be loaded or
// played; the draw goes on.
#include "app/loto/call_queue.h"
#include "core/traditional_calls.h"
#include "core/winning_rule.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace numora {

class LotoSounds : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the draw screen")
    Q_PROPERTY(bool soundEnabled READ soundEnabled WRITE setSoundEnabled NOTIFY changed)
    Q_PROPERTY(bool voiceCalls READ voiceCalls WRITE setVoiceCalls NOTIFY changed)
    Q_PROPERTY(bool traditionalCalls READ traditionalCalls WRITE setTraditionalCalls NOTIFY changed)
    Q_PROPERTY(bool audioReady READ audioReady NOTIFY changed)
    Q_PROPERTY(bool audioError READ audioError NOTIFY changed)
public:
    static const QString kDrawSound;
    static const QString kWinSound;

    explicit LotoSounds(QObject* parent = nullptr);

    bool soundEnabled() const { return m_soundEnabled; }
    bool voiceCalls() const { return m_voiceCalls; }
    bool traditionalCalls() const { return m_traditionalCalls; }
    bool audioReady() const { return m_audioReady; }
    bool audioError() const { return m_audioError; }
    void setSoundEnabled(bool on);
    void setVoiceCalls(bool on);
    void setTraditionalCalls(bool on);

    // Reads the switches' preferences and loads the sounds.
    void start();
    // What is heard for an accepted number, and for new winners after a number: the draw
    // sound, then, with the voice on, the call. A draw whose rule makes no winner has no
    // call for its winners, only the sound.
    void number(int64_t number);
    void win(int64_t number, WinningRule rule);
    // The number was taken back: whatever of it is still to be heard goes.
    void withdraw(int64_t number) { m_calls.withdraw(int(number)); }

signals:
    void changed();
    void notice(const QString& message);

private:
    void initializeAudio();
    void finishAudioSetup(const QString& error);
    void playDrawSound();
    void handleSoundError();
    void switchVoiceOff(const QString& reason);
    bool voiceActive() const;
    void play(int64_t number, const std::vector<QString>& callFiles);
    void loadNicknames();

    bool m_soundEnabled = true;
    bool m_voiceCalls = false;
    bool m_traditionalCalls = false;
    Nicknames m_nicknames;
    bool m_toldCallMissing = false;
    bool m_audioReady = false;
    bool m_audioError = false;
    bool m_audioLoading = false;
    CallQueue m_calls;
};

} // namespace numora
