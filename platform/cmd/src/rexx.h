// Running a REXX command file in the interpreter, with "CMD" as its command environment.
#pragma once

#define INCL_RXSUBCOM
#define INCL_RXSYSEXIT
#include <rexxsaa.h>

#include <filesystem>
#include <string>
#include <vector>

namespace cmd {

// An exit handler a caller adds to a run, for one of the interpreter's exit functions.
struct RexxExit {
    const char* name;  // registered under this name
    RexxExitHandler* handler;
    LONG function;     // RXCMD, RXSIO, RXHLT, ...
};

// How a run is watched. cmd.exe adds nothing; a fuzz target handles commands, the terminal and
// halts itself and runs restricted (no files written, no shell). An RXSIO exit given replaces
// cmd.exe's own, which writes SAY lines through sayLine (output.h) and puts RC into the trace.
struct RexxWatch {
    std::vector<RexxExit> exits;
    bool restricted = false;
};

// Makes a text the in-store source handed to the interpreter's start call: the interpreter fails
// on a source in which it finds no clause, so a null clause "nop;" goes in front, on the first
// line so that line numbers stay. A first line beginning "#!", which it skips, keeps its place:
// the clause begins the next line (a line break goes before it when the interpreter would see
// none: it reads the source up to its first NUL).
void prepareSource(std::string& text);

// Runs the text (prepared here) as the program at path (what "parse source" names), with one
// argument string when arguments is not empty. Returns the exit status (see exitStatus in
// status.h); a REXX error gives its error number (non-zero), and one the interpreter reports itself.
int runRexx(const std::filesystem::path& path, std::string text, std::string arguments,
            const RexxWatch& watch = {});

}  // namespace cmd
