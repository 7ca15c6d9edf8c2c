// The loader: copies the emulator's settings out of a command file into kv.conf in the
// temporary directory and starts the emulator with it.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace kvldr {

// A cause names the path and the system's reason; control characters in it (C1 controls in UTF-8
// too) are shown as "\r", "\t" or "\xNN".
enum ExitStatus : int {
    Started = 0,
    Failed = 1,          // nothing started; usage on standard output, the cause on standard error
    StartFailed = 2,     // kv.conf written, but the emulator could not be started; the cause on
                         // standard error
};

// arguments: the command line without the program name.
ExitStatus runLoader(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace kvldr
