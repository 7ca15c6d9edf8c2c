#include "logic/mountsection.h"

#include "logic/programmarkers.h"
#include "logic/sectionoverlap.h"
#include "logic/textlines.h"

#include <algorithm>
#include <cctype>

namespace {

const SectionMarkers kMountMarkers{kMountStart, kMountEnd};

std::vector<std::string> linesOf(const MountList& mounts) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < mounts.count(); ++i) lines.push_back(mounts.line(i));
    return lines;
}

// Completes the markers so the section is whole, and finds it again in the changed text.
MarkedSection wholeSection(EditorText& autoexec) {
    const MarkedSection found = findMountSection(textLines(autoexec.wholeText()));
    if (found.whole()) return found;
    if (found.start && !found.firstEnd) {
        autoexec.addLine(kMountEnd, *found.start + 1);
    } else {
        autoexec.addLine(kMountEnd, 0);
        autoexec.addLine(kMountStart, 0);
    }
    return findMountSection(textLines(autoexec.wholeText()));
}

// The word that begins at or after `from`, words split at blanks and tabs; `from` moves past it.
std::string nextWord(const std::string& line, std::size_t& from) {
    const std::size_t start = std::min(line.find_first_not_of(" \t", from), line.size());
    from = std::min(line.find_first_of(" \t", start), line.size());
    return line.substr(start, from - start);
}

bool isMountWord(const std::string& word) {
    const std::string lower = lowered(word);
    return lower == "mount" || lower == "imgmount";
}

// A marker line stays where it is: moved into the section it would end it early or open the
// program block inside it.
bool isMountCommand(const std::string& line) {
    std::size_t from = 0;
    return !holdsSectionMarker(line) && isMountWord(nextWord(line, from));
}

bool mountsLetter(const std::string& line, char letter) {
    std::size_t from = 0;
    return isMountWord(nextWord(line, from)) && lowered(nextWord(line, from)) == std::string(1, letter);
}

}  // namespace

MarkedSection findMountSection(const std::vector<std::string>& lines) {
    return findSection(lines, kMountMarkers);
}

bool parseMountSection(const std::string& autoexec, MountList& mounts) {
    const std::vector<std::string> lines = textLines(autoexec);
    const MarkedSection section = findMountSection(lines);
    if (!section.whole()) return false;
    mounts.removeAll();
    for (std::size_t k = *section.start + 1; k < *section.end; ++k)
        if (!isBlank(lines[k])) mounts.addSorted(lines[k]);
    return true;
}

bool rebuildMountSection(EditorText& autoexec, const MountList& mounts) {
    if (sectionsOverlap(textLines(autoexec.wholeText()))) return false;
    fillSection(autoexec, wholeSection(autoexec), linesOf(mounts));
    return true;
}

void buildMountSection(EditorText& autoexec, MountList& mounts) {
    const std::string text = autoexec.wholeText();
    if (holdsIgnoringCase(text, kMountStart)) {
        parseMountSection(text, mounts);
        return;
    }
    mounts.removeAll();
    const std::vector<std::string> lines = textLines(text);
    const MarkedSection block = findProgramSection(lines);
    std::size_t number = 0;  // the line's number in the text as it changes
    std::size_t place = 0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (!isMountCommand(lines[k]) || block.holds(k)) {
            ++number;
            continue;
        }
        autoexec.removeLine(number);
        place = number;
        mounts.addSorted(lines[k]);
    }
    autoexec.addLine(kMountEnd, place);
    autoexec.addLine(kMountStart, place);
    rebuildMountSection(autoexec, mounts);
}

void addDriveMount(MountList& mounts, const std::string& drive) {
    if (drive.size() < 2 || !std::isalpha(static_cast<unsigned char>(drive[0])) || drive[1] != ':') return;
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(drive[0])));
    for (std::size_t i = 0; i < mounts.count(); ++i)
        if (mountsLetter(mounts.line(i), letter)) return;
    mounts.addSorted(std::string("mount ") + letter + " \"/\"");
}
