#include "logic/programmarkers.h"

#include "logic/textlines.h"

namespace {
const SectionMarkers kProgramMarkers{kProgramStart, kProgramEnd};
}  // namespace

MarkedSection findProgramSection(const std::vector<std::string>& lines) {
    return findSection(lines, kProgramMarkers);
}

void appendEmptyBlock(EditorText& autoexec) {
    const std::size_t count = textLines(autoexec.wholeText()).size();
    if (count == 0)
        autoexec.addLineAsLast(kProgramStart);
    else
        addLineBelow(autoexec, count - 1, kProgramStart);
    addLineBelow(autoexec, count, kProgramEnd);
}

MarkedSection wholeProgramSection(EditorText& autoexec) {
    const MarkedSection found = findProgramSection(textLines(autoexec.wholeText()));
    if (found.whole()) return found;
    if (found.start) {
        autoexec.addLine(kProgramEnd, *found.start + 1);
    } else if (found.firstEnd) {
        autoexec.addLine(kProgramStart, *found.firstEnd);
    } else {
        appendEmptyBlock(autoexec);
    }
    return findProgramSection(textLines(autoexec.wholeText()));
}
