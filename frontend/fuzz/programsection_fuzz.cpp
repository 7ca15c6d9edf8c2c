// A random autoexec text through the program section: the first byte picks a build, or a parse
// and a write, and Eatmem and close on exit for the write. Nothing may crash; no line outside
// the block and the mount section may be lost, but exit lines; the written block parses back
// into the program written and its exit line.
#include "bareeditor.h"
#include "barelist.h"
#include "logic/programmarkers.h"
#include "logic/programpath.h"
#include "logic/programsection.h"
#include "programvalues.h"
#include "sectionchecks.h"

#include <algorithm>
#include <cstdint>

using namespace fuzzchecks;

namespace {

const SectionMarkers kMountMarkers{"# mount section", "# end mount"};

bool isExit(const std::string& line) { return lowered(trimmed(line)) == "exit"; }

// Lines that neither section owns, blank ones left out: the editor's appending adds some.
std::vector<std::string> linesOutside(const std::string& text) {
    const std::vector<std::string> lines = textLines(text);
    const MarkedSection block = findProgramSection(lines), mounts = findSection(lines, kMountMarkers);
    std::vector<std::string> kept;
    for (std::size_t k = 0; k < lines.size(); ++k)
        if (!inside(block, k) && !inside(mounts, k) && !isBlank(lines[k]) && !isExit(lines[k]))
            kept.push_back(lines[k]);
    return kept;
}

// A section with the other's markers inside or on its marker lines: one rewrite can take the
// other's end marker away, and what lies outside either is no longer settled; such texts are
// checked for crashes only.
bool nested(const std::string& text) {
    const std::vector<std::string> lines = textLines(text);
    const MarkedSection block = findProgramSection(lines), mounts = findSection(lines, kMountMarkers);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const bool programMarker =
            holdsIgnoringCase(lines[k], kProgramStart) || holdsIgnoringCase(lines[k], kProgramEnd);
        const bool mountMarker = holdsIgnoringCase(lines[k], kMountMarkers.start) ||
                                 holdsIgnoringCase(lines[k], kMountMarkers.end);
        if ((programMarker && (mountMarker || inside(mounts, k))) || (mountMarker && inside(block, k)))
            return true;
    }
    return false;
}

// The exit line goes right below the block's end marker: inside the mount section when that
// marker line opens it too, where the mount section's rebuild replaces it.
bool overlap(const std::string& text) {
    const std::vector<std::string> lines = textLines(text);
    const MarkedSection block = findProgramSection(lines), mounts = findSection(lines, kMountMarkers);
    return block.end && mounts.whole() && *block.end >= *mounts.start && *block.end < *mounts.end;
}

void parseThenWrite(const std::string& text, uint8_t flags) {
    BareEditor editor(text);
    BareList list;
    parseMountSection(text, list.mounts());
    ProgramValues values;
    parseProgramSection(text, values);
    values.eatmemOn = flags & 2;
    values.close = flags & 4;
    writeProgramSection(editor.lines(), values, list.mounts());
    if (nested(text)) return;
    require(isSubsequence(linesOutside(text), linesOutside(editor.text())));
    ProgramValues again;
    if (!parseProgramSection(editor.text(), again)) return;
    if (values.close && !overlap(editor.text())) require(again.close);
    const std::optional<ProgramLines> written = programLinesFor(values.path);
    // A file name with a separator splits otherwise once its drive maps to the host.
    if (!written || values.path.find_first_of("\r\n") != std::string::npos ||
        written->file.find_first_of("/\\") != std::string::npos ||
        holdsIgnoringCase(written->file, "loadfix -"))
        return;
    const std::optional<ProgramLines> back = programLinesFor(again.path);
    require(back && trimmed(back->file) == trimmed(written->file));
}

// The build takes three lines at most into the block.
void build(const std::string& text) {
    BareEditor editor(text);
    BareList list;
    ProgramValues values;
    buildProgramSection(editor.lines(), values, list.mounts());
    std::vector<std::string> before = linesOutside(text), after = linesOutside(editor.text());
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    std::vector<std::string> lost;
    std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(lost));
    require(lost.size() <= 3);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return runOnText(data, size, build, parseThenWrite);
}
