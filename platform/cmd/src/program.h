// Starting a program that a command line names and waiting for it, as the one program in the
// foreground. Where it runs (see terminal.h): in a process group of its own, or, where cmd.exe
// shares its job at the terminal with others (a script, a pipeline), in cmd.exe's. SIGTERM, SIGINT
// and SIGHUP sent to cmd.exe meanwhile are passed on to it by cmd.exe, each followed by SIGCONT so
// that a stopped program acts on it; what the terminal sends reaches it from the terminal, and
// cmd.exe passes none of it on. So a signal reaches it once, except one that kill sends to a
// process group that it shares with cmd.exe: cmd.exe cannot tell that from one sent to it alone.
// When the program dies of a signal passed on, or of one the terminal sent (Ctrl-C, Ctrl-\), cmd.exe
// ends by that signal; when it handles the signal and ends, the command file goes on, as a shell
// script does.
// Outside a program's run the interpreter's own handling stays: it halts the command file (REXX
// error 4 unless the file traps HALT).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cmd {

struct ProgramRun {
    std::optional<int> status;  // its exit status, 128 + the signal's number when a signal ended it
    int error = 0;              // errno when it could not be started; ENOENT: not found
};

// Finds the program as os2::findProgram does (a bare name along PATH only), starts it with each
// argument its own argv element (no shell) and waits for it. Its signals are set as
// os2/childsignals.h says: a signal cmd.exe was started ignoring stays ignored, any other gets
// its default action; of cmd.exe's descriptors it gets 0-2 alone (os2/childdescriptors.h).
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace cmd
