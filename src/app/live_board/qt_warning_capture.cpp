#include "app/live_board/qt_warning_capture.h"

#include <QtGlobal>

#include <atomic>

namespace numora {

namespace {

std::atomic<QtMessageHandler> previousHandler{nullptr};
thread_local QtWarningSink threadSink;
// A sink that itself makes Qt warn would call itself for ever.
thread_local bool inSink = false;

void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const bool captured = (type == QtWarningMsg || type == QtCriticalMsg) && threadSink && !inSink;
    if (!captured) {
        if (QtMessageHandler previous = previousHandler.load()) previous(type, context, message);
        return;
    }
    inSink = true;
    threadSink(message);
    inSink = false;
}

} // namespace

void captureQtWarningsOnThisThread(QtWarningSink sink) {
    // Installed again whenever someone else took the place since (a test's own collector,
    // say), so that theirs is the one handed what this thread does not keep.
    const QtMessageHandler before = qInstallMessageHandler(handle);
    if (before != handle) previousHandler = before;
    threadSink = std::move(sink);
}

void releaseQtWarningsOnThisThread() { threadSink = nullptr; }

} // namespace numora
