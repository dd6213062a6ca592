#include "app/loto/auto_draw.h"

#include "app/shared/uncaught_error_handler.h"
#include "core/preference_keys.h"

#include <algorithm>
#include <cmath>

namespace numora {
namespace {

constexpr int kDrumMs = 1000;

} // namespace

AutoDraw::AutoDraw(QObject* parent) : QObject(parent) {
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        guarded("AutoDraw::timeout", [this] { m_drumTurning ? tick() : turnDrum(); });
    });
}

AutoDraw::~AutoDraw() {
    if (m_window) m_window->removeEventFilter(this);
}

void AutoDraw::setSteps(DrawStep step, CanDraw canDraw) {
    m_step = std::move(step);
    m_canDraw = std::move(canDraw);
}

void AutoDraw::setIntervalSeconds(double seconds) {
    const int whole = std::isfinite(seconds) ? int(std::lround(seconds)) : prefs::kAutoDrawSecondsDefault;
    m_intervalSeconds = std::clamp(whole, prefs::kAutoDrawSecondsMin, prefs::kAutoDrawSecondsMax);
    emit changed();
}

void AutoDraw::setBlocked(bool blocked) {
    if (blocked == m_blocked) return;
    m_blocked = blocked;
    if (blocked && m_running) pause(PauseReason::Dialog);
    emit changed();
}

void AutoDraw::setOrganiserWindow(QQuickWindow* window) {
    if (window == m_window) return;
    if (m_window) m_window->removeEventFilter(this);
    m_window = window;
    if (m_window) m_window->installEventFilter(this);
    emit changed();
}

// Seen before the item under the pointer or with the focus gets it.
bool AutoDraw::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
        m_pausedByPress = m_running;
        if (m_running) pause(PauseReason::Organiser);
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

void AutoDraw::toggle() {
    if (std::exchange(m_pausedByPress, false)) return;
    if (m_running) pause(PauseReason::Organiser);
    else start();
}

void AutoDraw::start() {
    if (m_running || m_blocked || !m_step) return;
    if (const PauseReason refused = m_canDraw ? m_canDraw() : PauseReason::None; refused != PauseReason::None) {
        m_pauseReason = refused;
        emit changed();
        return;
    }
    m_running = true;
    m_pauseReason = PauseReason::None;
    emit changed();
    turnDrum();
}

void AutoDraw::pause(PauseReason reason) {
    if (!m_running) return;
    m_timer.stop();
    m_running = false;
    m_pauseReason = reason;
    setDrum(false);
    emit changed();
}

// The last second before the number.
void AutoDraw::turnDrum() {
    if (const PauseReason refused = m_canDraw ? m_canDraw() : PauseReason::None; refused != PauseReason::None) {
        pause(refused);
        return;
    }
    setDrum(true);
    m_timer.start(kDrumMs);
}

// The drum stops and the number shows in the same turn of the event loop, so that both
// windows draw them in one frame. A winner pauses it even when the winners' dialog has
// paused it first: the reason the organiser reads is the winner. A number the draw could
// not record pauses it before the next one, so that no run of numbers is left unwritten.
void AutoDraw::tick() {
    emit ticked();
    setDrum(false);
    const Outcome outcome = m_step();
    const PauseReason reason = outcome.writeFailed                    ? PauseReason::WriteFailed
                               : outcome.winners                      ? PauseReason::Winner
                               : !outcome.drawn || outcome.allOut     ? PauseReason::DrawEnded
                                                                      : PauseReason::None;
    if (reason != PauseReason::None) {
        m_timer.stop();
        m_running = false;
        m_pauseReason = reason;
        emit changed();
        return;
    }
    if (m_running) m_timer.start(m_intervalSeconds * 1000 - kDrumMs);
}

void AutoDraw::setDrum(bool turning) {
    if (turning == m_drumTurning) return;
    m_drumTurning = turning;
    emit drumChanged();
}

} // namespace numora
