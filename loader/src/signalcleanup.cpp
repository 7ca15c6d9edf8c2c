#include "signalcleanup.h"

#include <unistd.h>

namespace kvldr {

namespace {

// The signals whose default action ends the process, besides the real-time ones; those that
// stop it, continue it or are ignored by default leave the file in place for a later ending.
const int kEndingSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE,
                              SIGUSR1, SIGSEGV, SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU,
                              SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGSYS};

std::vector<int> endingSignals() {
    std::vector<int> signals(std::begin(kEndingSignals), std::end(kEndingSignals));
    for (int realTime = SIGRTMIN; realTime <= SIGRTMAX; ++realTime) signals.push_back(realTime);
    return signals;
}

const char* volatile pathToRemove = nullptr;

// Only async-signal-safe calls. Every signal is blocked while the handler runs, so the raise
// takes effect, with the default action, as soon as the handler returns; a fault signal does the
// same before its instruction runs again.
extern "C" void removeAndEnd(int signal) {
    if (const char* path = pathToRemove) ::unlink(path);
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

}  // namespace

RemoveOnSignal::RemoveOnSignal(const std::string& path) {
    pathToRemove = path.c_str();
    struct sigaction action {};
    action.sa_handler = removeAndEnd;
    sigfillset(&action.sa_mask);
    for (int signal : endingSignals()) {
        struct sigaction previous {};
        ::sigaction(signal, nullptr, &previous);
        previous_.emplace_back(signal, previous);
        if (previous.sa_handler != SIG_IGN) ::sigaction(signal, &action, nullptr);
    }
}

RemoveOnSignal::~RemoveOnSignal() {
    for (const auto& [signal, previous] : previous_) ::sigaction(signal, &previous, nullptr);
    pathToRemove = nullptr;
}

}  // namespace kvldr
