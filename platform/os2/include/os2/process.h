// Starting programs without waiting for them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace os2 {

// Finds a program: a name holding a '/' is taken as it is; a bare name is looked up along the
// absolute entries of PATH only, so a program lying in the current directory never runs by accident.
std::optional<std::filesystem::path> findProgram(const std::string& name);

// The command interpreter cmd.exe: the one beside this program (where the build and the install
// put it), else the one along PATH. Nothing when neither is there.
std::optional<std::filesystem::path> findCommandInterpreter();

// Starts the program with each argument as its own argv element (no shell), in workingDir
// (empty: the caller's own), inheriting the environment. Returns the child's process id, or
// nothing when it cannot be started, errno then saying why: once the program runs, the start
// never fails. A finished child is reaped in the background. The child's signals are set as
// os2/childsignals.h says, its descriptors as os2/childdescriptors.h says. While recordStarts
// (os2/record.h) is on, the start is recorded instead.
std::optional<pid_t> startProgram(const std::string& program, const std::vector<std::string>& arguments,
                                  const std::filesystem::path& workingDir = {});

// Starts the program as startProgram does, in the caller's directory, and waits for it. Returns
// its exit status (128 + the signal's number when a signal ended it), or nothing when it cannot
// be started. Never recorded: the command interpreter runs it.
std::optional<int> runProgram(const std::string& program, const std::vector<std::string>& arguments);

// A finished child's wait status as shells report it: its exit code, or 128 + the signal's number
// when a signal ended it.
int exitStatusOf(int waitStatus);

// Joins a file name to a directory with one '/'; a '\' is an ordinary character of a host path.
std::string joinPath(const std::string& directory, const std::string& name);

}  // namespace os2
