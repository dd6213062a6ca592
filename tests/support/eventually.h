#pragma once
// Waiting on sockets and servers without a window: Qt's own QTRY_ macros do not report
// to GoogleTest.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "support/wait_scale.h"

#include <functional>

namespace numora::testing {

// The condition comes true within the time, the event loop running meanwhile.
inline bool eventually(const std::function<bool()>& condition, int timeoutMs = 3000) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > scaledWait(timeoutMs)) return false;
        // A running loop, as in the program, so that what is let go with deleteLater is
        // deleted meanwhile.
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

} // namespace numora::testing
