#include "haltsignals.h"

#include <csignal>
#include <cstdio>
#include <iterator>
#include <poll.h>
#include <stdio_ext.h>
#include <unistd.h>

namespace cmd {

namespace {

constexpr int kHaltSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr int kNoWait = 0;

struct sigaction gInterpreters[std::size(kHaltSignals)];  // the interpreter's own handlers
volatile std::sig_atomic_t gHalted = 0;

bool isHandler(const struct sigaction& action) {
    if ((action.sa_flags & SA_SIGINFO) != 0) return true;
    return action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN;
}

std::size_t indexOf(int signal) {
    std::size_t i = 0;
    while (i + 1 < std::size(kHaltSignals) && kHaltSignals[i] != signal) ++i;
    return i;
}

// The interpreter's handler may leave by a jump instead of returning: the note comes first.
extern "C" void noteHalt(int signal, siginfo_t* info, void* context) {
    gHalted = 1;
    const struct sigaction& theirs = gInterpreters[indexOf(signal)];
    if ((theirs.sa_flags & SA_SIGINFO) != 0) theirs.sa_sigaction(signal, info, context);
    else theirs.sa_handler(signal);
}

bool outputTakesMoreNow() {
    pollfd output{STDOUT_FILENO, POLLOUT, 0};
    return ::poll(&output, 1, kNoWait) == 1 && (output.revents & POLLOUT) != 0;
}

}  // namespace

void letHaltsInterrupt() {
    for (std::size_t i = 0; i < std::size(kHaltSignals); ++i) {
        struct sigaction theirs {};
        if (::sigaction(kHaltSignals[i], nullptr, &theirs) != 0 || !isHandler(theirs)) continue;
        gInterpreters[i] = theirs;
        struct sigaction noting = theirs;
        noting.sa_sigaction = noteHalt;
        noting.sa_flags = (theirs.sa_flags | SA_SIGINFO) & ~(SA_RESTART | SA_RESETHAND);
        ::sigaction(kHaltSignals[i], &noting, nullptr);
    }
}

bool droppedOutputAHaltLeft() {
    if (gHalted == 0 || ::__fpending(stdout) == 0 || outputTakesMoreNow()) return false;
    ::__fpurge(stdout);
    return true;
}

}  // namespace cmd
