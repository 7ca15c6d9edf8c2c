/*
 * Reads the program block: blockLines keeps the trimmed non-blank lines with their text numbers.
 * The index functions pick the cd, program and loadfix lines from that list. readEatmem and fileOf
 * take the program line apart. exitLineBelow and placeExitLine find and place the exit line below
 * the end marker, passing over the mount section.
 */
#include "logic/programblock.h"

#include "logic/programsection.h"
#include "logic/sectionmarkers.h"
#include "logic/textlines.h"

#include <algorithm>

namespace {

constexpr char kExitLine[] = "exit";

// Blanks and letter case are ignored, so " EXIT " counts.
bool isExitLine(std::string_view line) { return lowered(trimmed(line)) == kExitLine; }

}  // namespace

std::vector<BlockLine> blockLines(std::string_view wholeText, const MarkedSection& block) {
    std::vector<BlockLine> body;
    forEachLineInside(wholeText, block, [&body](const TextLine& line) {
        if (!isBlank(line.text)) body.push_back({line.number, trimmed(line.text)});
    });
    return body;
}

std::optional<std::size_t> cdLineIndex(const std::vector<BlockLine>& body) {
    // The search starts at index 1, since index 0 is taken as the drive line.
    for (std::size_t k = 1; k < body.size(); ++k)
        if (holdsIgnoringCase(body[k].text, "cd ")) return k;
    return std::nullopt;
}

std::optional<std::size_t> programLineIndex(const std::vector<BlockLine>& body) {
    const std::optional<std::size_t> cd = cdLineIndex(body);
    // A cd line at index 1 of three lines gives index 2; a cd line that is last gives nothing.
    return cd && *cd + 1 < body.size() ? std::optional(*cd + 1) : std::nullopt;
}

std::optional<std::size_t> loadfixLineIndex(const std::vector<BlockLine>& body) {
    for (std::size_t k = 0; k < body.size(); ++k)
        if (holdsIgnoringCase(body[k].text, kLoadfix)) return k;
    return std::nullopt;
}

void readEatmem(std::string_view line, ProgramControls& controls) {
    const std::size_t loadfix = lowered(line).find(kLoadfix);
    if (loadfix == std::string::npos) {
        controls.setEatmem(false);
        return;
    }
    // sizeof counts the terminating zero, hence the minus one. The offset found in the lowered
    // copy is then used on `line` itself.
    const std::size_t from = loadfix + sizeof kLoadfix - 1;
    // "loadfix -64 game.exe" gives size "64". No digits give an empty size with Eatmem still on.
    const std::size_t to = std::min(line.find_first_not_of("0123456789", from), line.size());
    controls.setEatmem(true);
    controls.setEatmemSize(std::string(line.substr(from, to - from)));
}

std::string fileOf(const std::string& programLine) {
    const std::size_t loadfix = lowered(programLine).find(kLoadfix);
    if (loadfix == std::string::npos) return programLine;
    // The first blank after "loadfix -" ends the size. "loadfix -64 game.exe arg" gives "game.exe
    // arg", and a line with no such blank gives an empty name.
    const std::size_t blank = programLine.find(' ', loadfix + sizeof kLoadfix - 1);
    return blank == std::string::npos ? "" : trimmed(programLine.substr(blank + 1));
}

std::optional<std::size_t> exitLineBelow(std::string_view wholeText, std::size_t endMarker) {
    const MarkedSection mounts = findMountSection(wholeText);
    // The search begins on the line after the end marker.
    const auto line = firstLineWhere(wholeText, endMarker + 1, [&mounts](const TextLine& line) {
        return isExitLine(line.text) && !mounts.holds(line.number);
    });
    return line ? std::optional(line->number) : std::nullopt;
}

// With close on, the new exit line goes in before the old one leaves, so an exit on the last
// line is replaced without an empty line creeping in.
void placeExitLine(EditorText& autoexec, std::size_t endMarker, bool closeOnExit) {
    const std::optional<std::size_t> old = exitLineBelow(autoexec.wholeText(), endMarker);
    if (closeOnExit) {
        // An exit already directly below the marker is left as it stands.
        if (old == endMarker + 1) return;
        addLineBelow(autoexec, endMarker, kExitLine);
        // The old exit stood below the inserted line, so the insert moved it down by one.
        if (old) autoexec.removeLine(*old + 1);
    } else if (old) {
        // With close off, only the first exit line below the marker is removed.
        autoexec.removeLine(*old);
    }
}
