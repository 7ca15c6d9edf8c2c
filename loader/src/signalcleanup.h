// Removes a file when a signal whose default action ends the process arrives (every such signal
// but SIGKILL, which cannot be caught), then ends the process by that signal as before. A signal
// the process ignores stays ignored. One object at a time.
#pragma once

#include <csignal>
#include <string>
#include <utility>
#include <vector>

namespace kvldr {

class RemoveOnSignal {
public:
    // The path must outlive the object.
    explicit RemoveOnSignal(const std::string& path);
    ~RemoveOnSignal();  // restores the earlier handlers
    RemoveOnSignal(const RemoveOnSignal&) = delete;
    RemoveOnSignal& operator=(const RemoveOnSignal&) = delete;

private:
    std::vector<std::pair<int, struct sigaction>> previous_;
};

}  // namespace kvldr
