// Removes a file when SIGINT, SIGTERM or SIGHUP ends the process, then ends it by that signal
// as before. A signal the process ignores stays ignored. One object at a time.
#pragma once

#include <csignal>
#include <string>

namespace kvldr {

class RemoveOnSignal {
public:
    // The path must outlive the object.
    explicit RemoveOnSignal(const std::string& path);
    ~RemoveOnSignal();  // restores the earlier handlers
    RemoveOnSignal(const RemoveOnSignal&) = delete;
    RemoveOnSignal& operator=(const RemoveOnSignal&) = delete;

private:
    struct sigaction previous_[3];
};

}  // namespace kvldr
