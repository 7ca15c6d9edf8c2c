#include "logic/programsection.h"

#include "logic/markedsection.h"
#include "logic/programblock.h"
#include "logic/programmarkers.h"
#include "logic/programpath.h"
#include "logic/sectionoverlap.h"
#include "logic/textlines.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

std::vector<std::string> blockFor(const ProgramControls& controls) {
    const std::optional<ProgramLines> lines = programLinesFor(controls.programPath());
    if (!lines) return {};
    const std::string program =
        controls.eatmem() ? kLoadfix + controls.eatmemSize() + " " + lines->file : lines->file;
    return {lines->drive, lines->cd, program};
}

// The program line without "loadfix -<size> ".
std::string fileOf(const std::string& programLine) {
    const std::size_t loadfix = lowered(programLine).find(kLoadfix);
    if (loadfix == std::string::npos) return programLine;
    const std::size_t blank = programLine.find(' ', loadfix + sizeof kLoadfix - 1);
    return blank == std::string::npos ? "" : trimmed(programLine.substr(blank + 1));
}

// Drive line, then the first later line with "cd ", then the line after that.
std::string programPathIn(const std::vector<BlockLine>& body) {
    const std::optional<std::size_t> cd = cdLineIndex(body);
    if (!cd) return {};
    const std::string& cdLine = body[*cd].text;
    const std::optional<std::size_t> program = programLineIndex(body);
    const std::string file = program ? fileOf(body[*program].text) : "";
    return programPathFrom(body[0].text, cdLine.substr(lowered(cdLine).find("cd ") + 3), file);
}

// Written, such a block would close or open a section early.
bool holdsAnyMarker(const std::vector<std::string>& block) {
    return std::any_of(block.begin(), block.end(), holdsSectionMarker);
}

// Whether the lines between the markers are, as written, the three the controls build.
bool isOwnBlock(std::string_view wholeText, const MarkedSection& block, const ProgramControls& controls) {
    const std::vector<std::string> own = blockFor(controls);
    if (own.size() != 3 || *block.end - *block.start - 1 != own.size()) return false;
    for (std::size_t i = 0; i < own.size(); ++i)
        if (lineAt(wholeText, *block.start + 1 + i) != own[i]) return false;
    return true;
}

void parseEatmem(const std::vector<BlockLine>& body, ProgramControls& controls) {
    for (const BlockLine& block : body) {
        const std::string& line = block.text;
        const std::size_t loadfix = lowered(line).find(kLoadfix);
        if (loadfix == std::string::npos) continue;
        const std::size_t from = loadfix + sizeof kLoadfix - 1;
        const std::size_t to = std::min(line.find_first_not_of("0123456789", from), line.size());
        controls.setEatmem(true);
        controls.setEatmemSize(line.substr(from, to - from));
        return;
    }
    controls.setEatmem(false);
}

}  // namespace

bool writeProgramSection(EditorText& autoexec, const ProgramControls& controls, MountList& mounts) {
    const std::vector<std::string> block = blockFor(controls);
    if (sectionsOverlap(autoexec.wholeText()) || holdsAnyMarker(block)) return false;
    const MarkedSection section = wholeProgramSection(autoexec);
    fillSection(autoexec, section, block);
    placeExitLine(autoexec, *section.start + 1 + block.size(), controls.closeOnExit());
    if (!block.empty()) addDriveMount(mounts, block.front());
    rebuildMountSection(autoexec, mounts);
    return true;
}

bool parseProgramSection(const std::string& autoexec, ProgramControls& controls) {
    const MarkedSection block = findProgramSection(autoexec);
    if (!block.start) return false;
    const std::vector<BlockLine> body = blockLines(autoexec, block);
    parseEatmem(body, controls);
    if (!block.end) return false;
    controls.setCloseOnExit(exitLineBelow(autoexec, *block.end).has_value());
    if (!isOwnBlock(autoexec, block, controls)) controls.setProgramPath(programPathIn(body));
    return true;
}
