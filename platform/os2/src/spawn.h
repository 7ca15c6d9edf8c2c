// The one program start under startProgram, runProgram and startWatchedProgram, and the record
// of a start made instead while starts are recorded.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace os2 {

// Starts the program without waiting, as startProgram says; the caller reaps it. With outputTo
// not negative, the child's standard output and error are that descriptor.
std::optional<pid_t> spawn(const std::string& program, const std::vector<std::string>& arguments,
                           const std::filesystem::path& workingDir, int outputTo = -1);

// Records the start (os2/record.h) in the directory it would have run in.
int recordStartIn(const std::string& program, const std::vector<std::string>& arguments,
                  const std::filesystem::path& workingDir);

}  // namespace os2
