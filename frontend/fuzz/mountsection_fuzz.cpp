// A random autoexec text through the mount section: the first byte picks a parse and a rebuild,
// or a build. Nothing may crash; a parse leaves nothing of an earlier list; no line outside the
// section may be lost; the rebuilt section parses back into the same list, and a refused rebuild
// changes nothing. The text a build makes goes on as the autoexec text of a user's files, the
// settings file's settings with "[autoexec]" or, by bit 1, without it, through two loads, edits
// and saves (editedfiles.h).
#include "bareeditor.h"
#include "barelist.h"
#include "editedfiles.h"
#include "logic/mountsection.h"
#include "sectionchecks.h"

#include <algorithm>
#include <cstdint>

using namespace fuzzchecks;

namespace {

void parseThenRebuild(const std::string& text, uint8_t) {
    const std::vector<std::string> before = textLines(text);
    const MarkedSection section = findMountSection(text);
    std::vector<std::string> kept;
    for (std::size_t k = 0; k < before.size(); ++k)
        if (!section.holds(k)) kept.push_back(before[k]);
    BareEditor editor(text);
    BareList list({"mount z \"/earlier\""});
    require(parseMountSection(text, list.mounts()) == section.whole());
    require(section.whole() || list.lines().empty());
    if (!rebuildMountSection(editor.lines(), list.mounts())) {
        require(editor.text() == text);
        return;
    }
    require(isSubsequence(kept, textLines(editor.text())));
    BareList again;
    require(parseMountSection(editor.text(), again.mounts()));
    require(again.lines() == list.lines());
}

std::vector<std::string> sortedNonBlank(const std::string& text) {
    std::vector<std::string> lines;
    for (const std::string& line : textLines(text))
        if (!isBlank(line)) lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Lines only move into the section; a text with a start marker is parsed, not changed.
void build(const std::string& text, uint8_t flags) {
    BareEditor editor(text);
    BareList list;
    buildMountSection(editor.lines(), list.mounts());
    const std::vector<std::string> before = sortedNonBlank(text), after = sortedNonBlank(editor.text());
    require(std::includes(after.begin(), after.end(), before.begin(), before.end()));
    if (!findMountSection(text).start) {
        BareList again;
        require(parseMountSection(editor.text(), again.mounts()));
        require(again.lines() == list.lines());
    }
    const auto settings = flags & 2 ? editedfiles::Settings::sdlOnly : editedfiles::Settings::withAutoexec;
    editedfiles::requireEditsKeepTheLines(editor.text(), settings);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return runOnText(
        data, size, [data](const std::string& text) { build(text, data[0]); }, parseThenRebuild);
}
