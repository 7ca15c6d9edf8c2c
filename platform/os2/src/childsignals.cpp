/*
 * Records which signals this process ignored when it started, and makes spawned children reset
 * every other signal to its default disposition. Signals ignored from the start stay ignored in
 * the child, while signals ignored or handled only later do not carry over.
 */
#include "os2/childsignals.h"

#include <csignal>

namespace os2 {

namespace {

sigset_t readIgnoredSignals() {
    sigset_t ignored;
    sigemptyset(&ignored);
    // Signal 0 is no signal and is skipped; NSIG is one past the highest number.
    for (int signal = 1; signal < NSIG; ++signal) {
        struct sigaction action {};
        if (::sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN)
            sigaddset(&ignored, signal);
    }
    return ignored;
}

// Read on first use, and at the latest while static objects are made, before main runs.
const sigset_t& ignoredSignalsAtStart() {
    static const sigset_t ignored = readIgnoredSignals();
    return ignored;
}
// Exists only to force that early read.
[[maybe_unused]] const sigset_t& kReadBeforeMain = ignoredSignalsAtStart();

}  // namespace

bool ignoredAtStart(int signal) { return sigismember(&ignoredSignalsAtStart(), signal) == 1; }

void setChildSignalDefaults(posix_spawnattr_t& attributes) {
    sigset_t defaults;
    sigfillset(&defaults);
    for (int signal = 1; signal < NSIG; ++signal)
        if (ignoredAtStart(signal)) sigdelset(&defaults, signal);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    short flags = 0;
    posix_spawnattr_getflags(&attributes, &flags);
    // Without POSIX_SPAWN_SETSIGDEF the default set above has no effect; or-ing keeps the flags
    // already set.
    posix_spawnattr_setflags(&attributes, static_cast<short>(flags | POSIX_SPAWN_SETSIGDEF));
}

}  // namespace os2
