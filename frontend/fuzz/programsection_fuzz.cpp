// A random autoexec text through the program section: the first byte picks a build, made as a
// load makes it (the mount section first), a parse and a write, or a parse and the two switches'
// writers, and Eatmem and close on exit for the writes. Nothing may crash and no line may be
// lost: the build only moves at most three lines into the block, which holds them again, maybe
// rewritten, where they stood, so the user's lines run in their order; it takes Eatmem and close
// on exit from the text, so the block parses back with them, and neither adds nor removes an exit
// line; a write keeps every line outside the block and the mount section, but exit lines, or,
// when it refuses, the whole text and list; the written block parses back into the program
// written and its exit line. A switch changes its own line alone and parses back as written.
#include "bareeditor.h"
#include "barelist.h"
#include "logic/mountsection.h"
#include "logic/programmarkers.h"
#include "logic/programpath.h"
#include "logic/programsection.h"
#include "programvalues.h"
#include "runorder.h"
#include "sectionchecks.h"

#include <algorithm>
#include <cstdint>

using namespace fuzzchecks;

namespace {

bool isExit(const std::string& line) { return lowered(trimmed(line)) == "exit"; }

// Lines that neither section owns, blank ones left out: the editor's appending adds some.
std::vector<std::string> linesOutside(const std::string& text) {
    const std::vector<std::string> lines = textLines(text);
    const MarkedSection block = findProgramSection(text), mounts = findMountSection(text);
    std::vector<std::string> kept;
    for (std::size_t k = 0; k < lines.size(); ++k)
        if (!block.holds(k) && !mounts.holds(k) && !isBlank(lines[k]) && !isExit(lines[k]))
            kept.push_back(lines[k]);
    return kept;
}

// The markers a writer completes are left out.
std::vector<std::string> withoutMarkers(std::vector<std::string> lines) {
    std::erase_if(lines, [](const std::string& line) { return holdsSectionMarker(line); });
    return lines;
}

// Lines that differ between two texts of the same length, or all when the lengths differ.
std::size_t changedLines(const std::vector<std::string>& before, const std::vector<std::string>& after) {
    if (before.size() != after.size()) return std::max(before.size(), after.size());
    std::size_t changed = 0;
    for (std::size_t k = 0; k < before.size(); ++k) changed += before[k] != after[k];
    return changed;
}

std::vector<std::string> mountSectionOf(const std::string& text) {
    std::vector<std::string> lines;
    const MarkedSection section = findMountSection(text);
    if (section.whole())
        forEachLineInside(text, section, [&lines](const TextLine& line) { lines.emplace_back(line.text); });
    return lines;
}

// Eatmem changes one line at most; close on exit keeps every line but exit lines and the markers
// it completes. Neither touches the mount section; each parses back as set.
void parseThenSwitch(const std::string& text, uint8_t flags) {
    ProgramValues values;
    parseProgramSection(text, values);
    values.eatmemOn = flags & 2;
    values.close = flags & 4;
    if (flags & 16) values.size = "256";
    BareEditor editor(text);
    if (!writeLoadfix(editor.lines(), values)) {
        require(editor.text() == text);
        return;
    }
    const std::string switched = editor.text();
    require(changedLines(textLines(text), textLines(switched)) <= 1);
    ProgramValues again;
    const bool oneLoadfix = lowered(text).find("loadfix -") == lowered(text).rfind("loadfix -");
    if (switched != text && oneLoadfix && parseProgramSection(switched, again))
        require(again.eatmemOn == values.eatmemOn && (!values.eatmemOn || again.size == values.size));
    if (!writeExitLine(editor.lines(), values)) {
        require(editor.text() == switched);
        return;
    }
    require(withoutMarkers(linesOutside(switched)) == withoutMarkers(linesOutside(editor.text())));
    require(mountSectionOf(text) == mountSectionOf(editor.text()));
    if (findProgramSection(editor.text()).whole()) {
        require(parseProgramSection(editor.text(), again));
        if (values.close) require(again.close);
    }
}

void parseThenWrite(const std::string& text, uint8_t flags) {
    BareEditor editor(text);
    BareList list;
    parseMountSection(text, list.mounts());
    ProgramValues values;
    parseProgramSection(text, values);
    values.eatmemOn = flags & 2;
    values.close = flags & 4;
    const std::vector<std::string> listBefore = list.lines();
    if (!writeProgramSection(editor.lines(), values, list.mounts())) {
        require(editor.text() == text && list.lines() == listBefore);
        return;
    }
    require(isSubsequence(linesOutside(text), linesOutside(editor.text())));
    ProgramValues again;
    if (!parseProgramSection(editor.text(), again)) return;
    if (values.close) require(again.close);
    const std::optional<ProgramLines> written = programLinesFor(values.path);
    // A file name with a separator splits otherwise once its drive maps to the host.
    if (!written || values.path.find_first_of("\r\n") != std::string::npos ||
        written->file.find_first_of("/\\") != std::string::npos ||
        holdsIgnoringCase(written->file, "loadfix -"))
        return;
    const std::optional<ProgramLines> back = programLinesFor(again.path);
    require(back && trimmed(back->file) == trimmed(written->file));
}

// Non-blank lines but exit lines, sorted: the block owns the exit line.
std::vector<std::string> sortedLines(const std::string& text) {
    std::vector<std::string> lines;
    for (const std::string& line : textLines(text))
        if (!isBlank(line) && !isExit(line)) lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    return lines;
}

std::size_t exitLines(const std::string& text) {
    const std::vector<std::string> lines = textLines(text);
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), isExit));
}

// The user's lines in their order: the block's own, maybe rewritten, stand where the lines it
// took stood, every other line as it stood.
bool keepsRunOrder(const std::string& loaded, const std::string& built, const MarkedSection& block) {
    const std::vector<std::string> before = runOrder(loaded), after = runOrder(built);
    const std::vector<std::string> lines = textLines(built);
    std::string above;
    for (std::size_t k = 0; k < *block.start; ++k) above += lines[k] + "\r\n";
    const std::size_t from = runOrder(above).size(), to = from + *block.end - *block.start - 1;
    if (before.size() != after.size() || to > after.size()) return false;
    return std::equal(before.begin(), before.begin() + from, after.begin()) &&
           std::equal(before.begin() + to, before.end(), after.begin() + to);
}

// A text with a block is parsed, unchanged. Otherwise a whole block stands after the build,
// and no more lines are gone than it holds: the three it took, maybe rewritten.
void build(const std::string& text) {
    BareEditor editor(text);
    BareList list;
    ProgramValues values;
    buildMountSection(editor.lines(), list.mounts());
    const std::string loaded = editor.text();
    buildProgramSection(editor.lines(), values, list.mounts());
    if (findProgramSection(loaded).start) {
        require(editor.text() == loaded);
        return;
    }
    const MarkedSection block = findProgramSection(editor.text());
    require(block.whole());
    const std::vector<std::string> before = sortedLines(loaded), after = sortedLines(editor.text());
    std::vector<std::string> lost;
    std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(lost));
    require(lost.size() <= *block.end - *block.start - 1);
    require(keepsRunOrder(loaded, editor.text(), block));
    require(exitLines(editor.text()) == exitLines(loaded));
    ProgramValues again;
    require(parseProgramSection(editor.text(), again));
    require(again.eatmemOn == values.eatmemOn && again.close == values.close);
    require(!values.eatmemOn || again.size == values.size);
}

}  // namespace

void writeOrSwitch(const std::string& text, uint8_t flags) {
    if (flags & 8)
        parseThenSwitch(text, flags);
    else
        parseThenWrite(text, flags);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return runOnText(data, size, build, writeOrSwitch);
}
