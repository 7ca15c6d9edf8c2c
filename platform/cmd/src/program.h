// Starting a program that a command line names and waiting for it, as the one program in the
// foreground: SIGTERM, SIGINT and SIGHUP sent to cmd.exe meanwhile go to that program, and once it
// has ended cmd.exe ends by the same signal. Outside a program's run the interpreter's own
// handling stays: it halts the command file (REXX error 4 unless the file traps HALT).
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
// argument its own argv element (no shell) and waits for it. A signal cmd.exe was started
// ignoring stays ignored.
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace cmd
