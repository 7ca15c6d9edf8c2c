#include "processgroup.h"

#include <dirent.h>
#include <fcntl.h>
#include <sstream>
#include <string>
#include <unistd.h>

#include "os2/regularfile.h"

namespace cmd {

namespace {

constexpr const char* kProcesses = "/proc";

bool isProcessId(const char* name) {
    const std::string text(name);
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// A file of the process table, empty when the process is gone. Read with read(2): a stream would
// throw where the process ends between the open and the read (ESRCH).
std::string readWhole(const std::string& path) {
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return {};
    std::string text;
    const bool read = os2::readWhole(file, text);
    ::close(file);
    return read ? text : std::string();
}

// The process group of the process, 0 when it is gone. Its name, in parentheses before the
// fields, may hold any byte, a ')' or a line break included.
pid_t groupOf(const std::string& process) {
    const std::string stat = readWhole(std::string(kProcesses) + "/" + process + "/stat");
    const std::size_t nameEnd = stat.rfind(") ");
    if (nameEnd == std::string::npos) return 0;
    std::istringstream fields(stat.substr(nameEnd + 2));
    char state = 0;
    pid_t parent = 0, group = 0;
    fields >> state >> parent >> group;
    return group;
}

}  // namespace

bool leadsAGroupOfItsOwn() {
    const pid_t self = ::getpid();
    if (::getpgrp() != self) return false;
    DIR* processes = ::opendir(kProcesses);
    if (processes == nullptr) return false;
    bool alone = true;
    while (const dirent* entry = ::readdir(processes)) {
        if (!isProcessId(entry->d_name) || std::stol(entry->d_name) == self) continue;
        if (groupOf(entry->d_name) == self) {
            alone = false;
            break;
        }
    }
    ::closedir(processes);
    return alone;
}

}  // namespace cmd
