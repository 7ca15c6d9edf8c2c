// Starting a program whose output and end are watched: its standard output and error go to one
// pipe that a thread of this process reads until every writer has closed it. Programs that the
// started one starts inherit the pipe and may write to it for hours after it ended, so it is
// drained to its end: a writer never blocks on it and never finds it closed while this process
// lives. Standard input and the environment stay the caller's.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace os2 {

// Both run on the watching thread, one after the other, never at once.
struct ProgramWatch {
    std::function<void(std::string_view)> output;  // each piece read, in order
    // Once, with the exit status as exitStatusOf gives it, after every piece the program wrote
    // before it ended; pieces its own children write later may follow.
    std::function<void(int)> ended;
};

// Starts the program as startProgram does and watches it. Returns the child's process id, or
// nothing when it cannot be started, errno then saying why. While recordStarts (os2/record.h)
// is on, the start is recorded instead and neither callback runs.
std::optional<pid_t> startWatchedProgram(const std::string& program,
                                         const std::vector<std::string>& arguments,
                                         const std::filesystem::path& workingDir, ProgramWatch watch);

}  // namespace os2
