/*
 * Writes the program block from the controls and reads it back into them. The write refuses an
 * overlapping text, or a block holding a marker, before anything changes. It then completes the
 * markers, fills the block, settles the exit line, remounts the program's drive and rebuilds the
 * mount section. The parse sets Eatmem first, then close on exit, and replaces the program path
 * only when the block differs from what the current path would build.
 */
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

// Drive line, then the first later line with "cd ", then the line after that.
std::string programPathIn(const std::vector<BlockLine>& body) {
    const std::optional<std::size_t> cd = cdLineIndex(body);
    if (!cd) return {};
    const std::string& cdLine = body[*cd].text;
    const std::optional<std::size_t> program = programLineIndex(body);
    const std::string file = program ? fileOf(body[*program].text) : "";
    // The directory is whatever follows the first "cd " in the line, matched in any case, so "CD
    // \games" gives "\games".
    return programPathFrom(body[0].text, cdLine.substr(lowered(cdLine).find("cd ") + 3), file);
}

// Written, such a block would close or open a section early.
bool holdsAnyMarker(const std::vector<std::string>& block) {
    return std::any_of(block.begin(), block.end(), holdsSectionMarker);
}

// Whether the lines between the markers are, as written, the three the controls build.
bool isOwnBlock(std::string_view wholeText, const MarkedSection& block, const ProgramControls& controls) {
    const std::vector<std::string> own = blockFor(controls);
    // An empty own block (no program) never matches, and the markers must enclose exactly three
    // lines.
    if (own.size() != 3 || *block.end - *block.start - 1 != own.size()) return false;
    for (std::size_t i = 0; i < own.size(); ++i)
        if (lineAt(wholeText, *block.start + 1 + i) != own[i]) return false;
    return true;
}

void parseEatmem(const std::vector<BlockLine>& body, ProgramControls& controls) {
    const std::optional<std::size_t> loadfix = loadfixLineIndex(body);
    readEatmem(loadfix ? std::string_view(body[*loadfix].text) : std::string_view(), controls);
}

// Kept as it stands, an exit line below the block that close on exit wants stays where it is.
void writeExitLineBelow(EditorText& autoexec, std::size_t endMarker, bool close, ExitLine exitLine) {
    // The early return keeps an exit line the text already has below the end marker where it
    // stands; every other case lets placeExitLine put it at the end marker or take it off.
    if (exitLine == ExitLine::asItStands && close && exitLineBelow(autoexec.wholeText(), endMarker)) return;
    placeExitLine(autoexec, endMarker, close);
}

}  // namespace

bool writeProgramSection(EditorText& autoexec, const ProgramControls& controls, MountList& mounts,
                         ExitLine exitLine) {
    const std::vector<std::string> block = blockFor(controls);
    if (sectionsOverlap(autoexec.wholeText()) || holdsAnyMarker(block)) return false;
    const MarkedSection section = wholeProgramSection(autoexec);
    fillSection(autoexec, section, block);
    // After filling, the end marker stands right below the written lines: start + 1 + 3 for a
    // program, start + 1 for an empty block.
    writeExitLineBelow(autoexec, *section.start + 1 + block.size(), controls.closeOnExit(), exitLine);
    if (!block.empty()) addDriveMount(mounts, block.front(), autoexec.wholeText());
    rebuildMountSection(autoexec, mounts);
    return true;
}

bool parseProgramSection(const std::string& autoexec, ProgramControls& controls) {
    const MarkedSection block = findProgramSection(autoexec);
    if (!block.start) return false;
    const std::vector<BlockLine> body = blockLines(autoexec, block);
    parseEatmem(body, controls);
    // Eatmem was read before this check, so a start marker without an end marker still sets it.
    if (!block.end) return false;
    controls.setCloseOnExit(exitLineBelow(autoexec, *block.end).has_value());
    // This runs after Eatmem is set, since isOwnBlock builds its comparison block from the Eatmem
    // controls just parsed.
    if (!isOwnBlock(autoexec, block, controls)) controls.setProgramPath(programPathIn(body));
    return true;
}
