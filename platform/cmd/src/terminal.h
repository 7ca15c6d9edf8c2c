// The controlling terminal while a program that cmd.exe started runs. The program runs in a
// process group of its own, so a signal sent to cmd.exe's group reaches it only through cmd.exe,
// once. When cmd.exe is the terminal's foreground job, the program's group becomes the
// foreground one while it runs, as a job-control shell does: it reads the terminal, and what is
// typed there (Ctrl-C, Ctrl-\, Ctrl-Z) goes to it alone. Without a terminal, or from the
// background, the terminal is left alone.
#pragma once

#include <spawn.h>
#include <sys/types.h>

namespace cmd {

class ProgramTerminal {
public:
    ProgramTerminal();   // looks whether cmd.exe is its terminal's foreground job
    ~ProgramTerminal();  // takes the terminal back
    ProgramTerminal(const ProgramTerminal&) = delete;
    ProgramTerminal& operator=(const ProgramTerminal&) = delete;

    // The program is started in a new process group, which makes itself the foreground group
    // before it runs when the terminal is handed over.
    void prepare(posix_spawnattr_t& attributes, posix_spawn_file_actions_t& actions) const;
    // Whether the program's group has the terminal: what is typed goes to it, not to cmd.exe.
    bool handedOver() const { return terminal_ >= 0; }
    // The program stopped at the terminal: cmd.exe takes the terminal back and stops too, so the
    // shell that started it regains the terminal; once continued, it hands the terminal back
    // (when in the foreground again) and continues the program's group.
    void stopWith(pid_t programGroup);

private:
    void giveTo(pid_t group) const;

    int terminal_ = -1;  // the controlling terminal, open while handed over
};

}  // namespace cmd
