// What a started program inherits of its starter's open descriptors, seen from inside it.
#pragma once

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace testsupport {

// A shell line that lists, into the file, the descriptors open in a program the shell starts
// (ls, which inherits all the shell inherited), each with what it stands for.
inline std::string recordOpenDescriptors(const std::string& file) {
    return "ls -l /proc/self/fd > \"" + file + ".tmp\" && mv \"" + file + ".tmp\" \"" + file + "\"\n";
}

using Descriptors = std::map<int, std::string>;  // number -> what it stands for

// The recorded descriptors above 2, less the one the listing read the list with; nothing when
// the record is not such a list (it always holds 1, where the list went).
inline std::optional<Descriptors> descriptorsAboveTwo(const std::string& record) {
    constexpr std::string_view kArrow = " -> ";
    Descriptors found;
    bool listed = false;
    std::istringstream lines(record);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t arrow = line.find(kArrow);
        if (arrow == std::string::npos) continue;
        const std::size_t number = line.rfind(' ', arrow - 1) + 1;  // "... 10:42 4 -> pipe:[7]"
        const int descriptor = std::stoi(line.substr(number, arrow - number));
        const std::string target = line.substr(arrow + kArrow.size());
        const bool listingItself = target.starts_with("/proc/") && target.ends_with("/fd");
        listed = listed || descriptor == STDOUT_FILENO;
        if (descriptor > STDERR_FILENO && !listingItself) found[descriptor] = target;
    }
    if (!listed) return std::nullopt;
    return found;
}

// A pipe open in this process without close-on-exec, as a starter's own may be: whatever this
// process starts inherits both ends unless the start closes them.
class InheritablePipe {
public:
    InheritablePipe() {
        if (::pipe(ends_) != 0) ends_[0] = ends_[1] = -1;
    }
    ~InheritablePipe() {
        for (const int end : ends_)
            if (end >= 0) ::close(end);
    }
    InheritablePipe(const InheritablePipe&) = delete;
    InheritablePipe& operator=(const InheritablePipe&) = delete;

    bool isOpen() const { return ends_[0] >= 0; }

private:
    int ends_[2];
};

}  // namespace testsupport
