// The draw screen's sounds and quick options. Sounds are switched off for good, on this
// screen and through the preference, as soon as one cannot be loaded or played.
#include "app/loto_page_state.h"

#include "app/app_context.h"
#include "app/uncaught_error_handler.h"
#include "core/preference_keys.h"

#include <QPointer>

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
    if (const auto prefs = AppContext::instance().preferences;
        prefs && prefs->getBool(prefs::kSoundEffects).value_or(true))
        writePreference(prefs::kSoundEffects, false);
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
    emit optionsChanged();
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
