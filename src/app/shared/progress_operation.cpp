/*
 * Keeps the progress dialog's state: start resets it, update, finish and fail act only while
 * running, and each change emits changed.
 */
#include "app/shared/progress_operation.h"

namespace numora {

void ProgressOperation::start(const QString& title) {
    m_title = title;
    m_value = 0.0;
    m_message = QStringLiteral("Initialisation...");
    m_error.clear();
    m_running = true;
    // Each start begins non-cancellable; the owner turns it on again with setCancellable.
    m_cancellable = false;
    emit changed();
}

void ProgressOperation::setCancellable(bool cancellable) {
    if (m_cancellable == cancellable) return;
    m_cancellable = cancellable;
    emit changed();
}

void ProgressOperation::cancel() {
    if (cancellable()) emit cancelRequested();
}

void ProgressOperation::update(double value, const QString& message) {
    // Ignored before start and after the end, so a late update cannot move the bar.
    if (!m_running) return;
    m_value = value;
    m_message = message;
    emit changed();
}

void ProgressOperation::finish() {
    // Calls after finish or fail are ignored, so finished is emitted once per start.
    if (!m_running) return;
    m_running = false;
    m_cancellable = false;
    emit changed();
    emit finished(QString());
}

void ProgressOperation::fail(const QString& error) {
    if (!m_running) return;
    m_error = error;
    m_running = false;
    m_cancellable = false;
    // changed comes before finished, so bindings already show the final state when finished is
    // handled.
    emit changed();
    emit finished(error);
}

} // namespace numora
