// The interpreter's stack: each nested REXX call takes some, and a command file may nest calls
// without end. The work runs on a thread with a stack larger than the usual one, and running out
// of it is reported instead of ending in a silent crash.
#pragma once

#include <functional>

namespace cmd {

// The status cmd.exe ends with when the stack overflows: REXX's error number for a full control
// stack, as a REXX error gives its number.
inline constexpr int kStackOverflowStatus = 11;

// Runs work on a thread of its own with a stack of a fixed, larger size (on the caller's thread
// when no such thread can be made) and returns what it returns. An overflow of that stack ends the
// process at once with kStackOverflowStatus and a message on standard error, handing the input
// over first as a normal exit does (input.h); any other fault goes on to the handler there was
// before. Signals sent to the process reach the work's thread meanwhile, not the caller's.
int runWithStackGuard(const std::function<int()>& work);

}  // namespace cmd
