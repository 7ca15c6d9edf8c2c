// What a started program inherits of its starter's ignored signals, seen from inside it.
#pragma once

#include <string>

namespace testsupport {

// A shell line that writes the "SigIgn:" line of the process's status (a hex mask of the
// signals it ignores, bit n - 1 for signal n) to the file.
inline std::string recordIgnoredSignals(const std::string& file) {
    return "grep '^SigIgn:' /proc/self/status > \"" + file + "\"\n";
}

// Whether the recorded line shows the signal ignored.
inline bool recordedIgnored(const std::string& record, int signal) {
    const std::string mask = record.substr(record.find_first_not_of("SigIgn:\t "));
    return (std::stoull(mask, nullptr, 16) >> (signal - 1) & 1) != 0;
}

}  // namespace testsupport
