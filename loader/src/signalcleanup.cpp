#include "signalcleanup.h"

#include <unistd.h>

namespace kvldr {

namespace {

const int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

const char* volatile pathToRemove = nullptr;

// Only async-signal-safe calls. The signal is blocked while its handler runs, so the raise
// takes effect, with the default action, as soon as the handler returns.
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
    sigemptyset(&action.sa_mask);
    for (int signal : kSignals) sigaddset(&action.sa_mask, signal);
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        ::sigaction(kSignals[i], nullptr, &previous_[i]);
        if (previous_[i].sa_handler != SIG_IGN) ::sigaction(kSignals[i], &action, nullptr);
    }
}

RemoveOnSignal::~RemoveOnSignal() {
    for (std::size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &previous_[i], nullptr);
    pathToRemove = nullptr;
}

}  // namespace kvldr
