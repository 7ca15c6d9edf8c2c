#include "logic/programmarkers.h"

#include "logic/textlines.h"

namespace {
const SectionMarkers kProgramMarkers{kProgramStart, kProgramEnd};
}  // namespace

MarkedSection findProgramSection(const std::vector<std::string>& lines) {
    return findSection(lines, kProgramMarkers);
}

MarkedSection wholeProgramSection(EditorText& autoexec) {
    const MarkedSection found = findProgramSection(textLines(autoexec.wholeText()));
    if (found.whole()) return found;
    if (found.start) {
        autoexec.addLine(kProgramEnd, *found.start + 1);
    } else if (found.firstEnd) {
        autoexec.addLine(kProgramStart, *found.firstEnd);
    } else {
        autoexec.addLineAsLast(kProgramStart);
        autoexec.addLineAsLast(kProgramEnd);
    }
    return findProgramSection(textLines(autoexec.wholeText()));
}
