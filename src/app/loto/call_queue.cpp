#include "app/loto/call_queue.h"

#include "app/shared/app_context.h"

#include <QFile>
#include <QPointer>

#include <algorithm>

namespace numora {

namespace {
constexpr int kLongestSoundMs = 6000;  // every call lasts under 2.5 s
}

CallQueue::CallQueue(QObject* parent) : QObject(parent) {
    m_watchdog.setSingleShot(true);
    m_watchdog.setInterval(kLongestSoundMs);
    connect(&m_watchdog, &QTimer::timeout, this, [this] { finished(m_ticket, QString()); });
}

CallQueue::~CallQueue() {
    m_waiting.clear();
    ++m_ticket;  // the stopped sound's answer must not reach a queue being destroyed
    if (m_playing)
        if (const auto player = AppContext::instance().audioPlayer) player->stop(m_playing->source);
}

void CallQueue::add(const std::vector<Sound>& sounds) {
    m_waiting.insert(m_waiting.end(), sounds.begin(), sounds.end());
    if (!m_playing) playNext();
}

void CallQueue::withdraw(int number) {
    std::erase_if(m_waiting, [number](const Sound& sound) { return sound.number == number; });
    if (m_playing && m_playing->number == number)
        if (const auto player = AppContext::instance().audioPlayer) player->stop(m_playing->source);
}

void CallQueue::clear() {
    m_waiting.clear();
    if (m_playing)
        if (const auto player = AppContext::instance().audioPlayer) player->stop(m_playing->source);
}

void CallQueue::playNext() {
    if (m_playing) return;  // a sound added meanwhile has already started
    while (!m_waiting.empty()) {
        Sound next = std::move(m_waiting.front());
        m_waiting.pop_front();
        if (!QFile::exists(next.source)) {
            emit missingFile(next.source);
            continue;
        }
        const auto player = AppContext::instance().audioPlayer;
        if (!player) {
            m_waiting.clear();
            emit failed(QStringLiteral("AudioPlayer: aucun lecteur audio"));
            return;
        }
        m_playing = next;
        const uint64_t ticket = ++m_ticket;
        m_watchdog.start();
        QPointer<CallQueue> self(this);
        player->playThen(next.source, [self, ticket](const QString& error) {
            if (self) self->finished(ticket, error);
        });
        return;
    }
}

// The player may answer at once, from inside playThen: the next sound then starts from
// here, never from within the previous one's call.
void CallQueue::finished(uint64_t ticket, const QString& error) {
    if (ticket != m_ticket || !m_playing) return;
    m_watchdog.stop();
    m_playing.reset();
    if (!error.isEmpty()) {
        m_waiting.clear();
        emit failed(error);
        return;
    }
    QMetaObject::invokeMethod(this, &CallQueue::playNext, Qt::QueuedConnection);
}

} // namespace numora
