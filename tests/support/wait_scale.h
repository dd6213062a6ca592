#pragma once
// Instrumented builds run every step several times slower; the run that starts them sets
// NUMORA_TEST_WAIT_SCALE so that a wait for a condition gives up only after that many
// times its usual time. A passing wait returns as soon as its condition holds, so the
// scale costs nothing unless something is really wrong.
#include <QtGlobal>

namespace numora::testing {

inline int scaledWait(int timeoutMs) {
    static const int scale = [] {
        bool ok = false;
        const int value = qEnvironmentVariableIntValue("NUMORA_TEST_WAIT_SCALE", &ok);
        return ok && value > 1 ? value : 1;
    }();
    return timeoutMs * scale;
}

} // namespace numora::testing
