// cmd.exe's standard output: the lines a command file says, and whether all that was written
// reached it. The interpreter's own writes to it (LINEOUT or CHAROUT to the default stream) are
// seen lost by the stream's error flag only, which keeps no reason. And cmd.exe's own messages on
// standard error.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cmd {

// Writes text and a line end, then flushes, so that a program started next writes after it.
// The reason of the first write that fails is kept.
void sayLine(std::string_view text);

// Flushes standard output. Nothing when all that was written reached it; else the system's
// reason for the first write that failed, or "" when none is known.
std::optional<std::string> lostOutput();

// Writes one of cmd.exe's own messages on standard error: "cmd.exe: ", the text with its control
// characters shown as escapes (os2/printable.h), so that no name or path in it acts on the
// terminal, and a line end.
void report(const std::string& text);

}  // namespace cmd
