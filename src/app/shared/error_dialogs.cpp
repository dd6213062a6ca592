/*
 * Process-wide queue of error messages: add appends and signals, and takeAll hands over the
 * pending list and empties it.
 */
#include "app/shared/error_dialogs.h"

namespace numora {

ErrorDialogQueue& ErrorDialogQueue::instance() {
    static ErrorDialogQueue queue;
    return queue;
}

void ErrorDialogQueue::add(const QString& message) {
    m_pending << message;
    emit messageAdded();
}

QStringList ErrorDialogQueue::takeAll() { return std::exchange(m_pending, {}); }

} // namespace numora
