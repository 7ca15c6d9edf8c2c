// What a started program inherits of its starter's open descriptors, seen from inside it.
#pragma once

#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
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
    static const std::regex entry(R"((?:^| )(\d+) -> (.*)$)");
    static const std::regex listingItself(R"(/proc/\d+/fd)");
    Descriptors found;
    bool listed = false;
    std::istringstream lines(record);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (!std::regex_search(line, match, entry)) continue;
        const int descriptor = std::stoi(match[1].str());
        listed = listed || descriptor == STDOUT_FILENO;
        if (descriptor > STDERR_FILENO && !std::regex_match(match[2].str(), listingItself))
            found[descriptor] = match[2].str();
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
