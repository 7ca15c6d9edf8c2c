// The controlling terminal while a program that cmd.exe started runs. Where cmd.exe is a job of its
// own at the terminal (the leader of its process group, that group the foreground one, and no other
// process in it), the program runs in a process group of its own, as a job inside cmd.exe's, so a
// signal sent to cmd.exe's group reaches it only through cmd.exe, once; its group becomes the
// foreground one, as under a job-control shell: it reads the terminal, and what is typed there
// (Ctrl-C, Ctrl-\, Ctrl-Z) goes to it alone. cmd.exe takes the terminal back only from the
// program's group: from the background it never takes the terminal from the shell.
// Anywhere else at the terminal (a script, a pipeline, a background job) the program stays in
// cmd.exe's process group, as a shell keeps the commands of a script: what is typed reaches the
// whole job, which the system stops and continues as one, and cmd.exe leaves the terminal alone.
// Without a terminal the program runs in a group of its own and its stops are its own affair.
#pragma once

#include <spawn.h>
#include <sys/types.h>

namespace cmd {

class ProgramTerminal {
public:
    ProgramTerminal();   // looks whether cmd.exe has a terminal and is a job of its own at it
    ~ProgramTerminal();  // takes the terminal back if the program's group holds it
    ProgramTerminal(const ProgramTerminal&) = delete;
    ProgramTerminal& operator=(const ProgramTerminal&) = delete;

    // The program is started in a new process group, unless it shares cmd.exe's job; as a job of
    // cmd.exe's own at the terminal, the new group makes itself the foreground one before it runs.
    void prepare(posix_spawnattr_t& attributes, posix_spawn_file_actions_t& actions) const;
    void started(pid_t program) { program_ = program; }
    void notStarted();
    // Whether the program runs in cmd.exe's process group, sharing a job with others at the
    // terminal: the terminal's signals reach it and cmd.exe alike.
    bool sharesJob() const { return present() && !ownJob_; }
    // Whether cmd.exe is a job of its own at the terminal, which stops when its program stops.
    bool ownJob() const { return ownJob_; }
    // Whether the program's group holds the terminal: what is typed goes to it, not to cmd.exe.
    // Once the program has ended: whether it held the terminal when it ended.
    bool handedOver() const { return ownJob_ && heldBy(program_); }
    // The program stopped by the signal: cmd.exe stops the same way, as the job a shell sees,
    // and continues the program once continued itself (see terminal.cpp).
    void stopWith(int stopSignal);

private:
    bool present() const { return terminal_ >= 0; }
    bool heldBy(pid_t group) const;
    void giveTo(pid_t group) const;

    int terminal_ = -1;    // the controlling terminal, open while the program runs
    bool ownJob_ = false;  // whether cmd.exe was a job of its own at it when the program started
    pid_t program_ = 0;    // the program's process group, as a job of cmd.exe's own
};

}  // namespace cmd
