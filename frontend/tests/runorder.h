// The user's lines of an autoexec text in the order the emulator runs them: blank lines, section
// markers and the whole mount section (the program's own, rebuilt from the mount list) left out.
// A build of the program block never changes them, but for the block's own lines.
#pragma once

#include "logic/sectionmarkers.h"
#include "logic/textlines.h"

#include <string>
#include <vector>

inline std::vector<std::string> runOrder(const std::string& text) {
    const std::vector<std::string> lines = textLines(text);
    const MarkedSection mounts = findMountSection(text);
    std::vector<std::string> run;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const bool inMounts = mounts.whole() && k >= *mounts.start && k <= *mounts.end;
        if (!inMounts && !isBlank(lines[k]) && !holdsSectionMarker(lines[k])) run.push_back(lines[k]);
    }
    return run;
}
