/*
 * Completes the program block's markers in place by adding the missing one beside the marker that
 * is found, then finds the block again so its line numbers fit the changed text.
 */
#include "logic/programmarkers.h"

#include "logic/textlines.h"

void appendEmptyBlock(EditorText& autoexec) {
    const std::size_t count = lineCount(autoexec.wholeText());
    if (count == 0)
        autoexec.addLineAsLast(kProgramStart);
    else
        addLineBelow(autoexec, count - 1, kProgramStart);
    // The start marker now stands at line count, so the end marker goes right below it.
    addLineBelow(autoexec, count, kProgramEnd);
}

MarkedSection wholeProgramSection(EditorText& autoexec) {
    const MarkedSection found = findProgramSection(autoexec.wholeText());
    if (found.whole()) return found;
    if (found.start) {
        autoexec.addLine(kProgramEnd, *found.start + 1);
    } else if (found.firstEnd) {
        autoexec.addLine(kProgramStart, *found.firstEnd);
    } else {
        appendEmptyBlock(autoexec);
    }
    return findProgramSection(autoexec.wholeText());
}
