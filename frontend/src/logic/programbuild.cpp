#include "logic/programblock.h"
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
    std::string programLine;  // which may say Eatmem
};

bool isDriveLine(std::string_view line) {
    const std::string text = trimmed(line);
    return text.size() == 2 && std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':';
}

// The lines the build may take, the others read as empty: a line of the mount section goes with
// the next rebuild of that section, and a marker line would open or close a section in the block.
class Takeable {
public:
    explicit Takeable(std::string_view wholeText) : mounts_(findMountSection(wholeText)) {}
    bool takes(const TextLine& line) const {
        return !mounts_.holds(line.number) && !holdsSectionMarker(line.text);
    }

private:
    MarkedSection mounts_;
};

// Among the takeable lines, the line with the last ':' is the drive line, the first later line
// with "cd " the cd line, and the line with the last '.', below that, the program line. Lines
// whose path names no program would leave the block empty: they stay.
std::optional<FoundProgram> findProgram(std::string_view text) {
    const Takeable takeable(text);
    const auto holding = [&takeable](char c) {
        return [&takeable, c](const TextLine& line) {
            return takeable.takes(line) && line.text.find(c) != std::string_view::npos;
        };
    };
    const auto holdsCd = [&takeable](const TextLine& line) {
        return takeable.takes(line) && holdsIgnoringCase(line.text, "cd ");
    };
    const std::optional<TextLine> drive = lastLineWhere(text, holding(':'));
    if (!drive || !isDriveLine(drive->text)) return std::nullopt;
    const std::optional<TextLine> cd = firstLineWhere(text, drive->number + 1, holdsCd);
    const std::optional<TextLine> program = lastLineWhere(text, holding('.'));
    if (!cd || !program || program->number <= cd->number) return std::nullopt;
    const std::string directory = trimmed(cd->text.substr(lowered(cd->text).find("cd ") + 3));
    const std::string programLine = trimmed(program->text);
    const std::string path = programPathFrom(trimmed(drive->text), directory, fileOf(programLine));
    if (!programLinesFor(path)) return std::nullopt;
    return FoundProgram{drive->number, cd->number, program->number, path, programLine};
}

// Eatmem from the program line, close on exit from an exit line below the new block, as the
// parse reads them back: the loaded text's own, whatever the file before left in the controls.
void readSwitches(const EditorText& autoexec, std::string_view programLine, ProgramControls& controls) {
    readEatmem(programLine, controls);
    const std::string text = autoexec.wholeText();
    controls.setCloseOnExit(exitLineBelow(text, *findProgramSection(text).end).has_value());
}

}  // namespace

bool buildProgramSection(EditorText& autoexec, ProgramControls& controls, MountList& mounts) {
    if (findProgramSection(autoexec.wholeText()).start)
        return parseProgramSection(autoexec.wholeText(), controls);
    const std::optional<FoundProgram> found = findProgram(autoexec.wholeText());
    if (!found) {
        appendEmptyBlock(autoexec);
        readSwitches(autoexec, {}, controls);
        return true;
    }
    autoexec.removeLine(found->program);
    autoexec.removeLine(found->cd);
    autoexec.removeLine(found->drive);
    controls.setProgramPath(found->path);
    const std::size_t place = found->program - 2;
    autoexec.addLine(kProgramEnd, place);
    autoexec.addLine(kProgramStart, place);
    readSwitches(autoexec, found->programLine, controls);
    // The new block shares no line with the mount section, so the write is never refused.
    writeProgramSection(autoexec, controls, mounts, ExitLine::asItStands);
    return true;
}
