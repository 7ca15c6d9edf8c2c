// The command environment "CMD": what the command interpreter does with one command line that a
// REXX command file hands it. Nothing goes through a shell and nothing is expanded.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "program.h"

namespace cmd {

struct CommandOutcome {
    int rc = 0;            // the value REXX sees as RC
    bool failed = false;   // the command could not run at all: flagged a failure, which the
                           // interpreter raises as ERROR all the same (see runCommand)
};

// What starts a program and waits for it: runProgram, or a fuzz target's recorder.
using ProgramRunner = ProgramRun (*)(const std::string& program, const std::vector<std::string>& arguments);

// Runs one line (blanks before it are dropped):
//   "set NAME=VALUE"  sets NAME, upper-cased, for all that runs later, to VALUE as written up to
//                     the line's end, blanks included; an empty VALUE removes it
//   "c:"              a drive change (blanks may follow): does nothing and succeeds
//   "cd DIR"          changes the folder (quotes are removed from DIR)
//   anything else     split by splitCommandLine and started along PATH, waited for; its exit
//                     status is RC. A program that cannot be started gives RC -3, flagged a
//                     failure, with a message on stderr that says why. The interpreter raises
//                     ERROR for that flag as for any non-zero RC, so a command file sees
//                     ERROR with RC -3; FAILURE is never raised.
CommandOutcome runCommand(std::string_view line, ProgramRunner run = runProgram);

// Splits at blanks and tabs outside double quotes; quotes group and are removed, nothing escapes.
// A pair of quotes with nothing between gives an empty word.
std::vector<std::string> splitCommandLine(std::string_view line);

}  // namespace cmd
