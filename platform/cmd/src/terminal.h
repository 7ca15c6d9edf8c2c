// The controlling terminal while a program that cmd.exe started runs. The program runs in a
// process group of its own, as a job inside cmd.exe's, so a signal sent to cmd.exe's group reaches
// it only through cmd.exe, once. When cmd.exe is the terminal's foreground job, the program's group
// becomes the foreground one, as a job-control shell does: it reads the terminal, and what is
// typed there (Ctrl-C, Ctrl-\, Ctrl-Z) goes to it alone. cmd.exe takes the terminal back only
// from the program's group: from the background it never takes the terminal from the shell.
// Without a terminal the program's stops are its own affair.
#pragma once

#include <spawn.h>
#include <sys/types.h>

namespace cmd {

class ProgramTerminal {
public:
    ProgramTerminal();   // looks whether cmd.exe has a terminal and is its foreground job
    ~ProgramTerminal();  // takes the terminal back if the program's group holds it
    ProgramTerminal(const ProgramTerminal&) = delete;
    ProgramTerminal& operator=(const ProgramTerminal&) = delete;

    // The program is started in a new process group, which makes itself the foreground group
    // before it runs when cmd.exe is the foreground job.
    void prepare(posix_spawnattr_t& attributes, posix_spawn_file_actions_t& actions) const;
    void started(pid_t program) { program_ = program; }
    void notStarted();
    // Whether cmd.exe has a controlling terminal, at which its program may stop.
    bool present() const { return terminal_ >= 0; }
    // Whether the program's group holds the terminal: what is typed goes to it, not to cmd.exe.
    // Once the program has ended: whether it held the terminal when it ended.
    bool handedOver() const { return heldBy(program_); }
    // The program stopped by the signal: cmd.exe stops the same way, as the job a shell sees,
    // and continues the program once continued itself (see terminal.cpp).
    void stopWith(int stopSignal);

private:
    bool heldBy(pid_t group) const;
    void giveTo(pid_t group) const;

    int terminal_ = -1;        // the controlling terminal, open while the program runs
    bool foreground_ = false;  // whether cmd.exe was the foreground job when the program started
    pid_t program_ = 0;        // the program's process group
};

}  // namespace cmd
