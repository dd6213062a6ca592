/*
 * Plays the draw screen's sounds and spoken calls and keeps their switches. start reads the
 * switches from the preferences and begins loading the draw sound, then the win sound, through the
 * shared audio player; finishAudioSetup ends that chain with either m_audioReady or m_audioError.
 * number and win build the list of call files for a number, and play either sounds the draw sound
 * at once or queues every sound in m_calls tagged with that number. Once m_audioError is set,
 * every failure path turns sounds and voice off, and the setters refuse to turn them back on.
 */
#include "app/loto/loto_sounds.h"

#include "app/shared/app_context.h"
#include "app/loto/spoken_call_files.h"
#include "app/shared/failure_text.h"
#include "app/shared/traditional_calls_file.h"
#include "app/shared/uncaught_error_handler.h"
#include "core/preference_keys.h"

#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <utility>

namespace numora {

// Resource paths given to the shared audio player: the draw sound is loaded first, the win sound
// only once it has loaded.
const QString LotoSounds::kDrawSound = QStringLiteral(":/Numora/assets/sounds/notification_simple.wav");
const QString LotoSounds::kWinSound = QStringLiteral(":/Numora/assets/sounds/notification_win.wav");

namespace {

// The flush makes the line appear at once, even when stdout is buffered.
void debugConsole(const char* what, const QString& error) {
    std::printf("%s: %s\n", what, error.toUtf8().constData());
    std::fflush(stdout);
}

// Without a preferences store nothing is written; a failing write is reported, not thrown, so the
// switch still changes in memory.
void writePreference(std::string_view key, bool value) {
    try {
        if (auto prefs = AppContext::instance().preferences) prefs->setBool(key, value);
    } catch (const std::exception& error) {
        reportUncaughtError(QString::fromUtf8(error.what()), QStringLiteral("LotoSounds::writePreference"));
    }
}

} // namespace

LotoSounds::LotoSounds(QObject* parent) : QObject(parent) {
    connect(&m_calls, &CallQueue::missingFile, this, [this](const QString& source) {
        // std::exchange returns the old flag and sets it, so only the first missing file of this
        // object's life gives a notice.
        if (std::exchange(m_toldCallMissing, true)) return;
        emit notice(QStringLiteral("Annonce vocale : le fichier %1 est introuvable, le tirage continue sans cette annonce")
                        .arg(source));
    });
    connect(&m_calls, &CallQueue::failed, this, [this](const QString& error) {
        guarded("LotoSounds::voiceFailed", [&] {
            std::printf("Error playing a call: %s\n", error.toUtf8().constData());
            // A playback error of the queue turns the draw sound off as well as the voice.
            switchVoiceOff(QStringLiteral("L'annonce vocale a été désactivée suite à une erreur audio"));
        });
    });
}

void LotoSounds::start() {
    // Setup runs before the switches are read: when it fails at once, the sound-effects preference
    // has just been written false, and the voice is kept off by the m_audioError test.
    guarded("LotoSounds::initializeAudio", [this] { initializeAudio(); });
    if (const auto prefs = AppContext::instance().preferences) {
        m_soundEnabled = prefs->getBool(prefs::kSoundEffects).value_or(prefs::kSoundEffectsDefault);
        m_voiceCalls = !m_audioError && prefs->getBool(prefs::kVoiceCalls).value_or(prefs::kVoiceCallsDefault);
        m_traditionalCalls = prefs->getBool(prefs::kTraditionalCalls).value_or(prefs::kTraditionalCallsDefault);
    }
    // Nicknames are loaded only with the traditional calls on; setTraditionalCalls loads them when
    // switched on later.
    if (m_traditionalCalls) guarded("LotoSounds::loadNicknames", [this] { loadNicknames(); });
    emit changed();
}

// Lines the association's file cannot give are said once; the others are used.
void LotoSounds::loadNicknames() {
    try {
        const NicknameTable table = traditional_calls::load();
        m_nicknames = table.nicknames;
        // Unreadable lines are skipped, and the notice counts them: a file with 2 bad lines gives
        // "2 ligne(s) illisible(s)".
        if (!table.problems.empty())
            emit notice(QStringLiteral("Annonces traditionnelles : %1 ligne(s) illisible(s) ignorée(s), voir les réglages")
                            .arg(table.problems.size()));
    } catch (const std::exception& error) {
        // The built-in table replaces the old one, so number() still has nicknames to look up.
        m_nicknames = traditional_calls::builtIn();
        reportUncaughtError(QString::fromUtf8(error.what()), QStringLiteral("LotoSounds::loadNicknames"));
        emit notice(QStringLiteral("Annonces traditionnelles : le fichier de l'association est illisible (%1), "
                                   "les annonces d'origine sont utilisées")
                        .arg(failureText(error)));
    }
}

// Both sounds are loaded, one after the other; the answers may come from the event loop.
void LotoSounds::initializeAudio() {
    // A chain already waiting for an answer is not started again, e.g. when sound and voice are
    // both switched on before the first load answers.
    if (m_audioLoading) return;
    const auto player = AppContext::instance().audioPlayer;
    if (!player) {
        finishAudioSetup(QStringLiteral("AudioPlayer: aucun lecteur audio"));
        return;
    }
    m_audioLoading = true;
    // The answers may come after this object is gone; the QPointer is then null and they do
    // nothing.
    QPointer<LotoSounds> self(this);
    player->load(kDrawSound, [self](const QString& error) {
        if (!self) return;
        const auto player = AppContext::instance().audioPlayer;
        // The player is fetched again, as it may have gone since the first load; a missing one
        // counts as a failure with the same text.
        if (!error.isEmpty() || !player) {
            self->finishAudioSetup(error.isEmpty() ? QStringLiteral("AudioPlayer: aucun lecteur audio") : error);
            return;
        }
        player->load(kWinSound, [self](const QString& error) {
            // An empty error here means both sounds loaded.
            if (self) self->finishAudioSetup(error);
        });
    });
}

void LotoSounds::finishAudioSetup(const QString& error) {
    // Success clears the error but does not turn m_soundEnabled on: the switches keep their
    // values.
    m_audioLoading = false;
    if (error.isEmpty()) {
        m_audioReady = true;
        m_audioError = false;
        emit changed();
        return;
    }
    debugConsole("Error initializing audio", error);
    m_audioReady = false;
    m_audioError = true;
    m_soundEnabled = false;
    const auto prefs = AppContext::instance().preferences;
    // With a default of true, a missing preference is also written false.
    if (prefs && prefs->getBool(prefs::kSoundEffects).value_or(true))
        writePreference(prefs::kSoundEffects, false);
    // The draw sound goes silently, as it always has; the voice was asked for, so the
    // organiser is told. From the event loop: the screen may still be coming in.
    if (m_voiceCalls || (prefs && prefs->getBool(prefs::kVoiceCalls).value_or(prefs::kVoiceCallsDefault)))
        QTimer::singleShot(0, this, [this] {
            // The timer is tied to this object, so it does not fire once the object is destroyed.
            switchVoiceOff(QStringLiteral("Annonce vocale désactivée : aucune sortie audio n'est disponible"));
        });
    emit changed();
}

// The one call every sound of a number goes through.
void LotoSounds::playDrawSound() {
    if (!m_audioReady || !m_soundEnabled || m_audioError) return;
    const auto player = AppContext::instance().audioPlayer;
    if (!player) return;
    try {
        // A thrown error from the player ends sounds for this screen through handleSoundError.
        player->play(kDrawSound);
    } catch (const std::exception& error) {
        debugConsole("Error playing draw sound", QString::fromUtf8(error.what()));
        handleSoundError();
    }
}

void LotoSounds::handleSoundError() {
    m_audioError = true;
    m_soundEnabled = false;
    writePreference(prefs::kSoundEffects, false);
    emit notice(QStringLiteral("Les effets sonores ont été désactivés suite à une erreur"));
    // switchVoiceOff sends its own notice and changed, so the organiser then sees two notices.
    if (m_voiceCalls) switchVoiceOff(QStringLiteral("L'annonce vocale a été désactivée suite à une erreur audio"));
    emit changed();
}

// The voice goes with the other sounds: a failure of either silences both.
void LotoSounds::switchVoiceOff(const QString& reason) {
    // Emptying the queue first means no sound still waiting is heard once the voice is off.
    m_calls.clear();
    m_audioError = true;
    m_soundEnabled = false;
    writePreference(prefs::kSoundEffects, false);
    m_voiceCalls = false;
    writePreference(prefs::kVoiceCalls, false);
    emit notice(reason);
    emit changed();
}

bool LotoSounds::voiceActive() const {
    // While loading is still pending, a voice switched on is not active yet, so numbers get only
    // the draw sound.
    return m_voiceCalls && m_audioReady && !m_audioError && AppContext::instance().audioPlayer;
}

// The call follows the draw sound, tied to the drawn number: taking the number back
// takes back whatever of it is still to be heard.
void LotoSounds::play(int64_t number, const std::vector<QString>& callFiles) {
    if (!voiceActive()) {
        // Without the voice the draw sound bypasses the queue, so withdraw cannot take it back.
        if (m_soundEnabled) playDrawSound();
        return;
    }
    std::vector<CallQueue::Sound> sounds;
    // Each sound carries the number: for 42 with a nickname, three sounds tagged 42 are queued,
    // and withdraw(42) removes whatever of them has not played; with sounds off only the calls are
    // queued.
    if (m_soundEnabled) sounds.push_back({kDrawSound, int(number)});
    for (const QString& file : callFiles) sounds.push_back({spoken_calls::resource(file), int(number)});
    m_calls.add(sounds);
}

void LotoSounds::number(int64_t number) {
    std::vector<QString> calls{spoken_calls::numberFile(int(number))};
    // The nickname is added only between 1 and 90 and only when recording gives a file for it.
    if (m_traditionalCalls && number >= 1 && number <= 90)
        if (const auto nickname = traditional_calls::recording(int(number), m_nicknames[size_t(number)]))
            calls.push_back(*nickname);
    play(number, calls);
}

void LotoSounds::win(int64_t number, WinningRule rule) {
    const std::optional<int> rows = rowsToWin(rule);
    // rows 2 gives calls/double_quine.wav; a rule with no rows gives no call file, so play gives
    // just the draw sound.
    play(number, rows ? std::vector<QString>{*spoken_calls::winFile(*rows)} : std::vector<QString>{});
}

void LotoSounds::setTraditionalCalls(bool on) {
    guarded("LotoSounds::setTraditionalCalls", [&] {
        m_traditionalCalls = on;
        writePreference(prefs::kTraditionalCalls, on);
        // The preference is written before the load, which gives its own notices.
        if (on) loadNicknames();
        emit changed();
    });
}

void LotoSounds::setVoiceCalls(bool on) {
    guarded("LotoSounds::setVoiceCalls", [&] {
        // After a failure the switch stays off until the screen is left, as the sounds do.
        if (!(on && m_audioError)) {
            m_voiceCalls = on;
            writePreference(prefs::kVoiceCalls, on);
            // If a load is already pending, initializeAudio returns at once.
            if (on && !m_audioReady) initializeAudio();
            if (!on) m_calls.clear();
        }
        emit changed();
    });
}

void LotoSounds::setSoundEnabled(bool on) {
    guarded("LotoSounds::setSoundEnabled", [&] {
        // After a failure the switch stays off until the screen is left.
        if (!(on && m_audioError)) {
            m_soundEnabled = on;
            writePreference(prefs::kSoundEffects, on);
            // The voice is left as it is: this switch changes only the draw sound and the
            // preference.
            if (on && !m_audioReady) initializeAudio();
        }
        emit changed();
    });
}

} // namespace numora
