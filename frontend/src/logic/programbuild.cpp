#include "logic/programmarkers.h"
#include "logic/programpath.h"
#include "logic/programsection.h"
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

// A marker line stays where it is: taken into the block it would open or close a section there.
bool holdsMarker(const std::string& line) {
    for (const char* marker : {kProgramStart, kProgramEnd, "# mount section", "# end mount"})
        if (holdsIgnoringCase(line, marker)) return true;
    return false;
}

std::optional<std::size_t> lastLineHolding(const std::vector<std::string>& lines, char c) {
    for (std::size_t k = lines.size(); k-- > 0;)
        if (lines[k].find(c) != std::string::npos) return k;
    return std::nullopt;
}

// The line with the last ':' is the drive line, the first later line with "cd " the cd line,
// and the line with the last '.', below that, the program line.
std::optional<FoundProgram> findProgram(const std::vector<std::string>& lines) {
    const std::optional<std::size_t> drive = lastLineHolding(lines, ':');
    if (!drive || !isDriveLine(lines[*drive])) return std::nullopt;
    const std::optional<std::size_t> cd = firstLineHolding(lines, "cd ", *drive + 1);
    const std::optional<std::size_t> program = lastLineHolding(lines, '.');
    if (!cd || !program || *program <= *cd || holdsMarker(lines[*cd]) || holdsMarker(lines[*program]))
        return std::nullopt;
    const std::string& cdLine = lines[*cd];
    const std::string directory = trimmed(cdLine.substr(lowered(cdLine).find("cd ") + 3));
    return FoundProgram{*drive, *cd, *program,
                        programPathFrom(trimmed(lines[*drive]), directory, trimmed(lines[*program]))};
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
    writeProgramSection(autoexec, controls, mounts);
    return true;
}
