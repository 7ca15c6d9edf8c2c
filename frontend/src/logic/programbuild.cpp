#include "logic/mountsection.h"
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
// the next rebuild of that section, a mount command mounts a drive and names no program or
// folder (one outside a file's own section stays where it stands), and a marker line would open
// or close a section in the block.
class Takeable {
public:
    explicit Takeable(std::string_view wholeText) : text_(wholeText), mounts_(findMountSection(wholeText)) {}
    bool takes(const TextLine& line) const {
        return !mounts_.holds(line.number) && !isMountCommand(line.text) && !holdsSectionMarker(line.text);
    }
    // The line right below line k, the whole mount section passed over: the section is rebuilt
    // from the mount list, so the lines around it count as standing in a row.
    std::optional<TextLine> below(std::size_t k) const {
        const std::size_t next = mounts_.whole() && k + 1 == *mounts_.start ? *mounts_.end + 1 : k + 1;
        const TextLine line{next, lineAt(text_, next)};
        return next < lineCount(text_) && takes(line) ? std::optional(line) : std::nullopt;
    }

private:
    std::string_view text_;
    MarkedSection mounts_;
};

bool lineHolds(const std::optional<TextLine>& line, std::string_view lowerCase) {
    return line && holdsIgnoringCase(line->text, lowerCase);
}

// Among the takeable lines, the line with the last ':' is the drive line; right below it the cd
// line, holding "cd ", and right below that the program line, holding a '.'. Lines elsewhere
// would run in another order once moved into the block: they stay.
std::optional<FoundProgram> findLines(std::string_view text) {
    const Takeable takeable(text);
    const std::optional<TextLine> drive = lastLineWhere(text, [&takeable](const TextLine& line) {
        return takeable.takes(line) && line.text.find(':') != std::string_view::npos;
    });
    if (!drive || !isDriveLine(drive->text)) return std::nullopt;
    const std::optional<TextLine> cd = takeable.below(drive->number);
    if (!lineHolds(cd, "cd ")) return std::nullopt;
    const std::optional<TextLine> program = takeable.below(cd->number);
    if (!lineHolds(program, ".")) return std::nullopt;
    const std::string directory = trimmed(cd->text.substr(lowered(cd->text).find("cd ") + 3));
    const std::string programLine = trimmed(program->text);
    return FoundProgram{drive->number, cd->number, program->number,
                        programPathFrom(trimmed(drive->text), directory, fileOf(programLine)), programLine};
}

// Lines whose path names no program would leave the block empty. The parse reads Eatmem from
// the first block line saying "loadfix -", so a cd line saying it would read back as Eatmem,
// whatever the program line says: such lines stay too.
std::optional<FoundProgram> findProgram(std::string_view text) {
    const std::optional<FoundProgram> found = findLines(text);
    if (!found) return std::nullopt;
    const std::optional<ProgramLines> lines = programLinesFor(found->path);
    if (!lines || holdsIgnoringCase(lines->cd, kLoadfix)) return std::nullopt;
    return found;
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
