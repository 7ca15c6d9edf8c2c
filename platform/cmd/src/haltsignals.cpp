/*
 * Re-installs the interpreter's SIGTERM handler, with SA_RESTART cleared, on each halt signal that
 * already has a handler. When SIGTERM has none nothing changes, and signals left at default or
 * ignored stay as they are.
 */
#include "haltsignals.h"

#include <csignal>

namespace cmd {

namespace {

constexpr int kHaltSignals[] = {SIGTERM, SIGINT, SIGHUP};

bool isHandler(const struct sigaction& action) {
    if ((action.sa_flags & SA_SIGINFO) != 0) return true;
    return action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN;
}

}  // namespace

void letHaltsInterrupt() {
    struct sigaction noting {};
    if (::sigaction(SIGTERM, nullptr, &noting) != 0 || !isHandler(noting)) return;
    noting.sa_flags &= ~SA_RESTART;
    for (int signal : kHaltSignals) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) == 0 && isHandler(current))
            ::sigaction(signal, &noting, nullptr);
    }
}

}  // namespace cmd
