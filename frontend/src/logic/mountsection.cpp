#include "logic/mountsection.h"

#include "logic/markedsection.h"
#include "logic/textlines.h"

#include <cctype>

namespace {

constexpr char kStartMarker[] = "# mount section";
constexpr char kEndMarker[] = "# end mount";
const SectionMarkers kMountMarkers{kStartMarker, kEndMarker};

std::vector<std::string> linesOf(const MountList& mounts) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < mounts.count(); ++i) lines.push_back(mounts.line(i));
    return lines;
}

// Completes the markers so the section is whole, and finds it again in the changed text.
MarkedSection wholeSection(EditorText& autoexec) {
    const MarkedSection found = findSection(textLines(autoexec.wholeText()), kMountMarkers);
    if (found.whole()) return found;
    if (found.start && !found.firstEnd) {
        autoexec.addLine(kEndMarker, *found.start + 1);
    } else {
        autoexec.addLine(kEndMarker, 0);
        autoexec.addLine(kStartMarker, 0);
    }
    return findSection(textLines(autoexec.wholeText()), kMountMarkers);
}

// A line that holds the end marker stays a marker line, else it would close the new section.
bool isMountCommand(const std::string& line) {
    if (holdsIgnoringCase(line, kEndMarker)) return false;
    const std::string word = lowered(trimmed(line).substr(0, trimmed(line).find_first_of(" \t")));
    return word == "mount" || word == "imgmount";
}

}  // namespace

bool parseMountSection(const std::string& autoexec, MountList& mounts) {
    const std::vector<std::string> lines = textLines(autoexec);
    const MarkedSection section = findSection(lines, kMountMarkers);
    if (!section.whole()) return false;
    mounts.removeAll();
    for (std::size_t k = *section.start + 1; k < *section.end; ++k)
        if (!isBlank(lines[k])) mounts.addSorted(lines[k]);
    return true;
}

void rebuildMountSection(EditorText& autoexec, const MountList& mounts) {
    fillSection(autoexec, wholeSection(autoexec), linesOf(mounts));
}

void buildMountSection(EditorText& autoexec, MountList& mounts) {
    const std::string text = autoexec.wholeText();
    if (holdsIgnoringCase(text, kStartMarker)) {
        parseMountSection(text, mounts);
        return;
    }
    mounts.removeAll();
    std::size_t number = 0;  // the line's number in the text as it changes
    std::size_t place = 0;
    for (const std::string& line : textLines(text)) {
        if (!isMountCommand(line)) {
            ++number;
            continue;
        }
        autoexec.removeLine(number);
        place = number;
        mounts.addSorted(line);
    }
    autoexec.addLine(kEndMarker, place);
    autoexec.addLine(kStartMarker, place);
    rebuildMountSection(autoexec, mounts);
}

void addDriveMount(MountList& mounts, const std::string& drive) {
    if (drive.size() < 2 || !std::isalpha(static_cast<unsigned char>(drive[0])) || drive[1] != ':') return;
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(drive[0])));
    const std::string key = std::string("mount ") + letter;
    for (std::size_t i = 0; i < mounts.count(); ++i)
        if (holdsIgnoringCase(mounts.line(i), key)) return;
    mounts.addSorted(key + " \"/\"");
}
