// What cmd.exe reports of a command file's results: its exit status, and the value that the
// interpreter's trace shows for a failed command.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cmd {

// The process status for the program's result string (what EXIT or RETURN gave; nothing when it
// gave none, which is 0). A whole number, in any notation REXX has ("256.0", "2.56E2", " - 3 ")
// is taken modulo 256, as a process status holds one byte, except that a non-zero number never
// gives 0: it gives 255. Any other result, a fraction or no number at all, gives 255 too.
int exitStatus(const std::optional<std::string>& result);

// The interpreter's trace line "+++ RC=n +++" after a failed command shows its own code for the
// failure instead of RC: the line with rc put in, or nothing when the line is another one.
std::optional<std::string> withTracedRc(std::string_view traceLine, int rc);

}  // namespace cmd
