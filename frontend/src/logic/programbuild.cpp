#include "logic/programmarkers.h"
#include "logic/programpath.h"
#include "logic/programsection.h"
#include "logic/sectionoverlap.h"
#include "logic/textlines.h"

#include <cctype>
#include <optional>

namespace {

struct FoundProgram {
    std::size_t drive, cd, program;  // line numbers, in this order
    std::string path;
};

bool isDriveLine(const std::string& line) {
    const std::string text = trimmed(line);
    return text.size() == 2 && std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':';
}

// The lines the build may take, the others read as empty: a line of the mount section goes with
// the next rebuild of that section, and a marker line would open or close a section in the block.
std::vector<std::string> takeable(std::vector<std::string> lines) {
    const MarkedSection mounts = findMountSection(lines);
    for (std::size_t k = 0; k < lines.size(); ++k)
        if (mounts.holds(k) || holdsSectionMarker(lines[k])) lines[k].clear();
    return lines;
}

std::optional<std::size_t> lastLineHolding(const std::vector<std::string>& lines, char c) {
    for (std::size_t k = lines.size(); k-- > 0;)
        if (lines[k].find(c) != std::string::npos) return k;
    return std::nullopt;
}

// Among the takeable lines, the line with the last ':' is the drive line, the first later line
// with "cd " the cd line, and the line with the last '.', below that, the program line. Lines
// whose path names no program would leave the block empty: they stay.
std::optional<FoundProgram> findProgram(const std::vector<std::string>& text) {
    const std::vector<std::string> lines = takeable(text);
    const std::optional<std::size_t> drive = lastLineHolding(lines, ':');
    if (!drive || !isDriveLine(lines[*drive])) return std::nullopt;
    const std::optional<std::size_t> cd = firstLineHolding(lines, "cd ", *drive + 1);
    const std::optional<std::size_t> program = lastLineHolding(lines, '.');
    if (!cd || !program || *program <= *cd) return std::nullopt;
    const std::string& cdLine = lines[*cd];
    const std::string directory = trimmed(cdLine.substr(lowered(cdLine).find("cd ") + 3));
    const std::string path = programPathFrom(trimmed(lines[*drive]), directory, trimmed(lines[*program]));
    if (!programLinesFor(path)) return std::nullopt;
    return FoundProgram{*drive, *cd, *program, path};
}

}  // namespace

bool buildProgramSection(EditorText& autoexec, ProgramControls& controls, MountList& mounts) {
    const std::vector<std::string> lines = textLines(autoexec.wholeText());
    if (findProgramSection(lines).start) return parseProgramSection(autoexec.wholeText(), controls);
    const std::optional<FoundProgram> found = findProgram(lines);
    if (!found) {
        appendEmptyBlock(autoexec);
        return true;
    }
    autoexec.removeLine(found->program);
    autoexec.removeLine(found->cd);
    autoexec.removeLine(found->drive);
    controls.setProgramPath(found->path);
    const std::size_t place = found->program - 2;
    autoexec.addLine(kProgramEnd, place);
    autoexec.addLine(kProgramStart, place);
    writeProgramSection(autoexec, controls, mounts);  // the new block shares no line with the mount section
    return true;
}
