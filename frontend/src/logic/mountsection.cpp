#include "logic/mountsection.h"

#include "logic/sectionoverlap.h"
#include "logic/textlines.h"

#include <algorithm>
#include <cctype>

namespace {

std::vector<std::string> linesOf(const MountList& mounts) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < mounts.count(); ++i) lines.push_back(mounts.line(i));
    return lines;
}

// Completes the markers so the section is whole, and finds it again in the changed text.
MarkedSection wholeSection(EditorText& autoexec) {
    const MarkedSection found = findMountSection(autoexec.wholeText());
    if (found.whole()) return found;
    if (found.start && !found.firstEnd) {
        autoexec.addLine(kMountEnd, *found.start + 1);
    } else {
        autoexec.addLine(kMountEnd, 0);
        autoexec.addLine(kMountStart, 0);
    }
    return findMountSection(autoexec.wholeText());
}

// The word that begins at or after `from`, words split at blanks and tabs; `from` moves past it.
std::string nextWord(std::string_view line, std::size_t& from) {
    const std::size_t start = std::min(line.find_first_not_of(" \t", from), line.size());
    from = std::min(line.find_first_of(" \t", start), line.size());
    return std::string(line.substr(start, from - start));
}

bool isMountWord(const std::string& word) {
    const std::string lower = lowered(word);
    return lower == "mount" || lower == "imgmount";
}

bool mountsLetter(const std::string& line, char letter) {
    std::size_t from = 0;
    return isMountWord(nextWord(line, from)) && lowered(nextWord(line, from)) == std::string(1, letter);
}

struct MovingLine {
    std::size_t number;  // in the text as it stands
    std::string text;
};

// The lines a build moves into the new section: the mount commands outside the program block.
std::vector<MovingLine> mountCommands(std::string_view wholeText) {
    const MarkedSection block = findProgramSection(wholeText);
    std::vector<MovingLine> commands;
    for (LineWalk walk(wholeText); const std::optional<TextLine> line = walk.next();)
        if (isMountCommand(line->text) && !block.holds(line->number))
            commands.push_back({line->number, std::string(line->text)});
    return commands;
}

// A text that has a section keeps the mount commands outside it where they stand, and they
// mount their drives as well as the section's lines do; the section's own lines are the list's.
bool textMountsLetter(std::string_view autoexec, char letter) {
    const MarkedSection section = findMountSection(autoexec);
    const std::vector<MovingLine> commands = mountCommands(autoexec);
    return std::any_of(commands.begin(), commands.end(), [&](const MovingLine& command) {
        return !section.holds(command.number) && mountsLetter(command.text, letter);
    });
}

}  // namespace

// A marker line stays where it is: moved into the section it would end it early or open the
// program block inside it.
bool isMountCommand(std::string_view line) {
    std::size_t from = 0;
    return !holdsSectionMarker(line) && isMountWord(nextWord(line, from));
}

bool parseMountSection(const std::string& autoexec, MountList& mounts) {
    mounts.removeAll();
    const MarkedSection section = findMountSection(autoexec);
    if (!section.whole()) return false;
    forEachLineInside(autoexec, section, [&mounts](const TextLine& line) {
        if (!isBlank(line.text)) mounts.addSorted(std::string(line.text));
    });
    return true;
}

bool rebuildMountSection(EditorText& autoexec, const MountList& mounts) {
    if (sectionsOverlap(autoexec.wholeText())) return false;
    fillSection(autoexec, wholeSection(autoexec), linesOf(mounts));
    return true;
}

// The text is not held while the editor changes: each change copies it already. The section
// takes the first mount's place: a command between two mounts may need the first mount's drive.
void buildMountSection(EditorText& autoexec, MountList& mounts) {
    if (holdsIgnoringCase(autoexec.wholeText(), kMountStart)) {
        parseMountSection(autoexec.wholeText(), mounts);
        return;
    }
    mounts.removeAll();
    const std::vector<MovingLine> commands = mountCommands(autoexec.wholeText());
    for (std::size_t i = 0; i < commands.size(); ++i) {
        autoexec.removeLine(commands[i].number - i);  // the lines moved before it are gone
        mounts.addSorted(commands[i].text);
    }
    const std::size_t place = commands.empty() ? 0 : commands.front().number;
    autoexec.addLine(kMountEnd, place);
    autoexec.addLine(kMountStart, place);
    rebuildMountSection(autoexec, mounts);
}

void addDriveMount(MountList& mounts, const std::string& drive, std::string_view autoexec) {
    if (drive.size() < 2 || !std::isalpha(static_cast<unsigned char>(drive[0])) || drive[1] != ':') return;
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(drive[0])));
    for (std::size_t i = 0; i < mounts.count(); ++i)
        if (mountsLetter(mounts.line(i), letter)) return;
    if (textMountsLetter(autoexec, letter)) return;
    mounts.addSorted(std::string("mount ") + letter + " \"/\"");
}
