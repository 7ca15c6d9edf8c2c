#include "terminal.h"

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "processgroup.h"

namespace cmd {

namespace {

constexpr const char* kControllingTerminal = "/dev/tty";

volatile std::sig_atomic_t gContinued = 0;

extern "C" void noteContinued(int) { gContinued = 1; }

bool waitsForTerminal(int stopSignal) { return stopSignal == SIGTTIN || stopSignal == SIGTTOU; }

// Stops cmd.exe by the signal that stopped its program, so that the shell reports the job stopped
// as the program was (by SIGTTIN: "tty input"). SIGSTOP becomes SIGTSTP, which the system drops
// where nobody could continue cmd.exe. Whether cmd.exe was stopped and continued: false when the
// system dropped the stop, as it does where cmd.exe's process group is orphaned.
bool stopAs(int stopSignal) {
    struct sigaction noting {}, before {};
    noting.sa_handler = noteContinued;
    ::sigaction(SIGCONT, &noting, &before);
    gContinued = 0;
    ::raise(stopSignal == SIGSTOP ? SIGTSTP : stopSignal);  // SIGCONT is handled before it returns
    ::sigaction(SIGCONT, &before, nullptr);
    return gContinued != 0;
}

}  // namespace

ProgramTerminal::ProgramTerminal() {
    terminal_ = ::open(kControllingTerminal, O_RDWR | O_CLOEXEC | O_NOCTTY);
    ownJob_ = heldBy(::getpgrp()) && leadsAGroupOfItsOwn();
}

ProgramTerminal::~ProgramTerminal() {
    if (!present()) return;
    if (handedOver()) giveTo(::getpgrp());
    ::close(terminal_);
}

void ProgramTerminal::prepare(posix_spawnattr_t& attributes, posix_spawn_file_actions_t& actions) const {
    if (sharesJob()) return;
    posix_spawnattr_setpgroup(&attributes, 0);
    short flags = 0;
    posix_spawnattr_getflags(&attributes, &flags);
    posix_spawnattr_setflags(&attributes, static_cast<short>(flags | POSIX_SPAWN_SETPGROUP));
    if (ownJob_) posix_spawn_file_actions_addtcsetpgrp_np(&actions, terminal_);
}

// A start that failed after the new group took the terminal left it with that group, now gone.
void ProgramTerminal::notStarted() {
    if (ownJob_) program_ = ::tcgetpgrp(terminal_);
}

// The shell sees the job stop and regains the terminal: cmd.exe takes it back from its program's
// group and stops. Once continued (fg, bg, or a signal from kill), it hands the terminal on when it
// holds it and continues the program. A program that stopped to use the terminal while cmd.exe
// holds it (brought to the foreground while running) gets it without cmd.exe stopping. Where the
// system dropped cmd.exe's stop, a program waiting for a terminal that nobody can give it stays
// stopped until a signal is passed on to it; any other program goes on at once.
void ProgramTerminal::stopWith(int stopSignal) {
    if (handedOver()) giveTo(::getpgrp());
    const bool forTerminal = waitsForTerminal(stopSignal);
    bool continued = false;
    if (!forTerminal || !heldBy(::getpgrp())) continued = stopAs(stopSignal);
    if (heldBy(::getpgrp())) giveTo(program_);
    else if (forTerminal && !continued) return;
    ::kill(-program_, SIGCONT);
}

bool ProgramTerminal::heldBy(pid_t group) const { return present() && ::tcgetpgrp(terminal_) == group; }

// From the background a change of the foreground group would stop cmd.exe (SIGTTOU) unless
// that signal is held meanwhile.
void ProgramTerminal::giveTo(pid_t group) const {
    sigset_t held, before;
    sigemptyset(&held);
    sigaddset(&held, SIGTTOU);
    ::pthread_sigmask(SIG_BLOCK, &held, &before);
    ::tcsetpgrp(terminal_, group);
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace cmd
