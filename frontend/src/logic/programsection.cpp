#include "logic/programsection.h"

#include "logic/markedsection.h"
#include "logic/programmarkers.h"
#include "logic/programpath.h"
#include "logic/sectionoverlap.h"
#include "logic/textlines.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

constexpr char kLoadfix[] = "loadfix -";
constexpr char kExitLine[] = "exit";

bool isExitLine(std::string_view line) { return lowered(trimmed(line)) == kExitLine; }

std::optional<std::size_t> exitLineBelow(std::string_view wholeText, std::size_t endMarker) {
    const auto line = firstLineWhere(wholeText, endMarker + 1, [](const TextLine& line) {
        return isExitLine(line.text);
    });
    return line ? std::optional(line->number) : std::nullopt;
}

std::vector<std::string> blockFor(const ProgramControls& controls) {
    const std::optional<ProgramLines> lines = programLinesFor(controls.programPath());
    if (!lines) return {};
    const std::string program =
        controls.eatmem() ? kLoadfix + controls.eatmemSize() + " " + lines->file : lines->file;
    return {lines->drive, lines->cd, program};
}

// With close on, the new exit line goes in before the old one leaves, so an exit on the last
// line is replaced without an empty line creeping in.
void placeExitLine(EditorText& autoexec, std::size_t endMarker, bool closeOnExit) {
    const std::optional<std::size_t> old = exitLineBelow(autoexec.wholeText(), endMarker);
    if (closeOnExit) {
        if (old == endMarker + 1) return;
        addLineBelow(autoexec, endMarker, kExitLine);
        if (old) autoexec.removeLine(*old + 1);
    } else if (old) {
        autoexec.removeLine(*old);
    }
}

// The non-blank lines strictly between the markers, or below a start marker without an end.
std::vector<std::string> blockLines(std::string_view wholeText, const MarkedSection& block) {
    std::vector<std::string> body;
    forEachLineInside(wholeText, block, [&body](std::string_view line) {
        if (!isBlank(line)) body.push_back(trimmed(line));
    });
    return body;
}

// The program line without "loadfix -<size> ".
std::string fileOf(const std::string& programLine) {
    const std::size_t loadfix = lowered(programLine).find(kLoadfix);
    if (loadfix == std::string::npos) return programLine;
    const std::size_t blank = programLine.find(' ', loadfix + sizeof kLoadfix - 1);
    return blank == std::string::npos ? "" : trimmed(programLine.substr(blank + 1));
}

// Drive line, then the first later line with "cd ", then the line after that.
std::string programPathIn(const std::vector<std::string>& body) {
    if (body.empty()) return {};
    for (std::size_t k = 1; k < body.size(); ++k) {
        const std::size_t cd = lowered(body[k]).find("cd ");
        if (cd == std::string::npos) continue;
        const std::string file = k + 1 < body.size() ? fileOf(body[k + 1]) : "";
        return programPathFrom(body[0], body[k].substr(cd + 3), file);
    }
    return {};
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

void parseEatmem(const std::vector<std::string>& body, ProgramControls& controls) {
    for (const std::string& line : body) {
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
    const std::vector<std::string> body = blockLines(autoexec, block);
    parseEatmem(body, controls);
    if (!block.end) return false;
    controls.setCloseOnExit(exitLineBelow(autoexec, *block.end).has_value());
    if (!isOwnBlock(autoexec, block, controls)) controls.setProgramPath(programPathIn(body));
    return true;
}
