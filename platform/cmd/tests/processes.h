// What /proc tells of the processes a test started, for tests that stop, continue and end them.
#pragma once

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <sys/types.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "os2/regularfile.h"

namespace cmdtest {

// Generous, for a busy machine: every wait ends as soon as what it waits for holds.
inline constexpr auto kWaitLimit = std::chrono::seconds(30);

// Whether the condition holds within the wait limit.
template <typename Condition>
bool eventually(Condition condition) {
    const auto end = std::chrono::steady_clock::now() + kWaitLimit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// A file of the process's entry in /proc, empty when the process is gone. Read with read(2): a
// stream throws where the process ends between the open and the read (ESRCH).
inline std::string readProcessFile(pid_t process, const std::string& name) {
    const std::string path = "/proc/" + std::to_string(process) + "/" + name;
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return {};
    std::string text;
    const bool read = os2::readWhole(file, text);
    ::close(file);
    return read ? text : std::string();
}

struct ProcessStat {
    char state = 0;  // 'T' stopped, 'Z' ended and not yet collected by its parent
    pid_t parent = 0, group = 0, session = 0;
};

// nullopt when the process is gone.
inline std::optional<ProcessStat> processStat(pid_t process) {
    const std::string stat = readProcessFile(process, "stat");
    const std::size_t fields = stat.rfind(") ");  // the program name before it may hold anything
    if (fields == std::string::npos) return std::nullopt;
    ProcessStat parsed;
    std::istringstream fieldsFromState(stat.substr(fields + 2));
    fieldsFromState >> parsed.state >> parsed.parent >> parsed.group >> parsed.session;
    return parsed;
}

// The processes there are now.
inline std::vector<pid_t> processes() {
    std::vector<pid_t> found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") == std::string::npos) found.push_back(std::stoi(name));
    }
    return found;
}

// A process that the parent started, 0 while there is none.
inline pid_t childOf(pid_t parent) {
    for (pid_t process : processes()) {
        const auto stat = processStat(process);
        if (stat && stat->parent == parent) return process;
    }
    return 0;
}

inline bool isStopped(pid_t process) {
    const auto stat = processStat(process);
    return stat && stat->state == 'T';
}

inline bool hasEnded(pid_t process) {
    const auto stat = processStat(process);
    return !stat || stat->state == 'Z';
}

// How often the process has given up the processor so far: each stop counts.
inline long switches(pid_t process) {
    std::istringstream status(readProcessFile(process, "status"));
    long total = 0;
    for (std::string line; std::getline(status, line);) {
        if (line.find("ctxt_switches:") == std::string::npos) continue;
        total += std::stol(line.substr(line.find(':') + 1));
    }
    return total;
}

}  // namespace cmdtest
