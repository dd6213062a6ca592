// The draw screen's sounds, the hall's voice and the quick options. Sounds and voice are
// switched off for good, on this screen and through their preferences, as soon as one
// cannot be loaded or played; the draw itself goes on.
#include "app/loto/loto_page_state.h"

#include "app/shared/app_context.h"
#include "app/loto/spoken_call_files.h"
#include "app/shared/uncaught_error_handler.h"
#include "core/preference_keys.h"

#include <QPointer>
#include <QTimer>

#include <cstdio>

namespace numora {

const QString LotoPageState::kDrawSound = QStringLiteral(":/Numora/assets/sounds/notification_simple.wav");
const QString LotoPageState::kWinSound = QStringLiteral(":/Numora/assets/sounds/notification_win.wav");

namespace {

void debugConsole(const char* what, const QString& error) {
    std::printf("%s: %s\n", what, error.toUtf8().constData());
    std::fflush(stdout);
}

} // namespace

// Both sounds are loaded, one after the other; the answers may come from the event loop.
void LotoPageState::initializeAudio() {
    if (m_audioLoading) return;
    const auto player = AppContext::instance().audioPlayer;
    if (!player) {
        finishAudioSetup(QStringLiteral("AudioPlayer: aucun lecteur audio"));
        return;
    }
    m_audioLoading = true;
    QPointer<LotoPageState> self(this);
    player->load(kDrawSound, [self](const QString& error) {
        if (!self) return;
        const auto player = AppContext::instance().audioPlayer;
        if (!error.isEmpty() || !player) {
            self->finishAudioSetup(error.isEmpty() ? QStringLiteral("AudioPlayer: aucun lecteur audio") : error);
            return;
        }
        player->load(kWinSound, [self](const QString& error) {
            if (self) self->finishAudioSetup(error);
        });
    });
}

void LotoPageState::finishAudioSetup(const QString& error) {
    m_audioLoading = false;
    if (error.isEmpty()) {
        m_audioReady = true;
        m_audioError = false;
        emit optionsChanged();
        return;
    }
    debugConsole("Error initializing audio", error);
    m_audioReady = false;
    m_audioError = true;
    m_soundEnabled = false;
    const auto prefs = AppContext::instance().preferences;
    if (prefs && prefs->getBool(prefs::kSoundEffects).value_or(true))
        writePreference(prefs::kSoundEffects, false);
    // The draw sound goes silently, as it always has; the voice was asked for, so the
    // organiser is told. From the event loop: the screen may still be coming in.
    if (m_voiceCalls || (prefs && prefs->getBool(prefs::kVoiceCalls).value_or(prefs::kVoiceCallsDefault)))
        QTimer::singleShot(0, this, [this] {
            switchVoiceOff(QStringLiteral("Annonce vocale désactivée : aucune sortie audio n'est disponible"));
        });
    emit optionsChanged();
}

// The one call every sound of a number goes through.
void LotoPageState::playDrawSound() {
    if (!m_audioReady || !m_soundEnabled || m_audioError) return;
    const auto player = AppContext::instance().audioPlayer;
    if (!player) return;
    try {
        player->play(kDrawSound);
    } catch (const std::exception& error) {
        debugConsole("Error playing draw sound", QString::fromUtf8(error.what()));
        handleSoundError();
    }
}

void LotoPageState::handleSoundError() {
    m_audioError = true;
    m_soundEnabled = false;
    writePreference(prefs::kSoundEffects, false);
    showNotification(QStringLiteral("Les effets sonores ont été désactivés suite à une erreur"));
    if (m_voiceCalls) switchVoiceOff(QStringLiteral("L'annonce vocale a été désactivée suite à une erreur audio"));
    emit optionsChanged();
}

// The voice goes with the other sounds: a failure of either silences both.
void LotoPageState::switchVoiceOff(const QString& reason) {
    m_calls.clear();
    m_audioError = true;
    m_soundEnabled = false;
    writePreference(prefs::kSoundEffects, false);
    m_voiceCalls = false;
    writePreference(prefs::kVoiceCalls, false);
    showNotification(reason);
    emit optionsChanged();
}

bool LotoPageState::voiceActive() const {
    return m_voiceCalls && m_audioReady && !m_audioError && AppContext::instance().audioPlayer;
}

// The call follows the draw sound, tied to the drawn number: taking the number back
// takes back whatever of it is still to be heard.
void LotoPageState::playSounds(int64_t number, const std::optional<QString>& callFile) {
    if (!voiceActive()) {
        if (m_soundEnabled) playDrawSound();
        return;
    }
    std::vector<CallQueue::Sound> sounds;
    if (m_soundEnabled) sounds.push_back({kDrawSound, int(number)});
    if (callFile) sounds.push_back({spoken_calls::resource(*callFile), int(number)});
    m_calls.add(sounds);
}

void LotoPageState::soundNumber(int64_t number) { playSounds(number, spoken_calls::numberFile(int(number))); }

// Announced by its kind; a draw of another type has no call, only its sound.
void LotoPageState::soundWin(int64_t number) {
    const std::optional<int> rows = rowsToWin(m_gameType.toStdString());
    playSounds(number, rows ? spoken_calls::winFile(*rows) : std::nullopt);
}

void LotoPageState::setVoiceCalls(bool on) {
    guarded("LotoPageState::setVoiceCalls", [&] {
        // After a failure the switch stays off until the screen is left, as the sounds do.
        if (!(on && m_audioError)) {
            m_voiceCalls = on;
            writePreference(prefs::kVoiceCalls, on);
            if (on && !m_audioReady) initializeAudio();
            if (!on) m_calls.clear();
        }
        emit optionsChanged();
    });
}

void LotoPageState::setSoundEnabled(bool on) {
    guarded("LotoPageState::setSoundEnabled", [&] {
        // After a failure the switch stays off until the screen is left.
        if (!(on && m_audioError)) {
            m_soundEnabled = on;
            writePreference(prefs::kSoundEffects, on);
            if (on && !m_audioReady) initializeAudio();
        }
        emit optionsChanged();
    });
}

void LotoPageState::setAnnounceWinners(bool on) {
    m_announceWinners = on;
    writePreference(prefs::kNotifyWinners, on);
    emit optionsChanged();
}

void LotoPageState::setShowRandomButton(bool on) {
    m_showRandomButton = on;
    writePreference(prefs::kRandomButton, on);
    emit optionsChanged();
}

void LotoPageState::setShowCheckButton(bool on) {
    m_showCheckButton = on;
    writePreference(prefs::kCheckButton, on);
    emit optionsChanged();
}

} // namespace numora
