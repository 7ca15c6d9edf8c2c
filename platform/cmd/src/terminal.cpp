#include "terminal.h"

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace cmd {

namespace {

constexpr const char* kControllingTerminal = "/dev/tty";

}  // namespace

ProgramTerminal::ProgramTerminal() {
    const int terminal = ::open(kControllingTerminal, O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (terminal < 0) return;
    if (::tcgetpgrp(terminal) == ::getpgrp()) terminal_ = terminal;
    else ::close(terminal);
}

ProgramTerminal::~ProgramTerminal() {
    if (!handedOver()) return;
    giveTo(::getpgrp());
    ::close(terminal_);
}

void ProgramTerminal::prepare(posix_spawnattr_t& attributes, posix_spawn_file_actions_t& actions) const {
    posix_spawnattr_setpgroup(&attributes, 0);
    short flags = 0;
    posix_spawnattr_getflags(&attributes, &flags);
    posix_spawnattr_setflags(&attributes, static_cast<short>(flags | POSIX_SPAWN_SETPGROUP));
    if (handedOver()) posix_spawn_file_actions_addtcsetpgrp_np(&actions, terminal_);
}

// Stops as a job does at Ctrl-Z; where no shell could continue cmd.exe (its group is orphaned)
// the system drops that stop, and the program is continued at once.
void ProgramTerminal::stopWith(pid_t programGroup) {
    giveTo(::getpgrp());
    ::raise(SIGTSTP);
    if (::tcgetpgrp(terminal_) == ::getpgrp()) giveTo(programGroup);
    ::kill(-programGroup, SIGCONT);
}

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
