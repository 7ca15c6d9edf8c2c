// A text that a section fuzz target made, as the autoexec text of a user's settings file and of a
// user's command file, taken twice through a load, an edit (a mount added, Eatmem switched) and a
// save, as the front end takes it: a settings file saved as either kind, a command file as its own
// (a settings file needs "[sdl]"). Every save keeps the user's lines by the rule of userlines.h,
// and no load misses a section that its file holds. Texts whose own markers stand twice, or a
// section without its end, or overlapping sections, have no such rule, nor texts no file holds
// as they are (a NUL or a Ctrl-Z).
#pragma once

#include "barelist.h"
#include "fuzztexts.h"
#include "logic/mountsection.h"
#include "logic/programsection.h"
#include "logic/sectionoverlap.h"
#include "programvalues.h"
#include "sectionchecks.h"
#include "userlines.h"

#include <optional>
#include <string>
#include <utility>

namespace editedfiles {

using userlines::Lines;

enum class Kind { command, settings };

// The settings the user's file has before the made text.
enum class Settings { withAutoexec, sdlOnly };

const std::string kHeader = "/* G */\r\nKAVRUN_CONF\r\n#\r\n";
const std::string kSettings = "[sdl]\r\n[autoexec]\r\n", kSdlOnly = "[sdl]\r\n";
const std::string kAddedMount = "mount D \"/srv/added\" ";

// The front end's texts, as a fresh one has them, and the controls the sections fill.
struct Session {
    Session() {
        editors.header.lines().replaceAll(kHeader);
        editors.afterEndLine.clear();
    }
    FuzzTexts editors;
    BareList list;
    ProgramValues values;
};

inline Lines splitLines(Kind kind, const std::string& path) {
    if (kind == Kind::settings) return userlines::fileUserLines(path, SettingsFileSplit());
    return userlines::fileUserLines(path, CommandFileSplit(true));
}

// Whether the rule speaks of the text: each marker on one line at most, the mount section whole
// and the block whole or absent, apart, and no byte that a file holds otherwise.
inline bool underTheRule(const std::string& text) {
    const Lines lines = textLines(text);
    for (const char* marker : {kMountStart, kMountEnd, kProgramStart, kProgramEnd})
        if (userlines::linesHolding(lines, marker) > 1) return false;
    const MarkedSection block = findProgramSection(text);
    const bool blockWholeOrAbsent = block.whole() || (!block.start && !block.firstEnd);
    const bool fileHoldsIt = text.find_first_of(std::string("\0\x1a", 2)) == std::string::npos;
    return findMountSection(text).whole() && blockWholeOrAbsent && !sectionsOverlap(text) && fileHoldsIt;
}

// Sections as a load finds them: a command file's parsed, a settings file's parsed or built.
// Whether each was found.
inline std::pair<bool, bool> takeSections(Session& s, Kind kind, const std::optional<LoadedSections>& held) {
    EditorText& autoexec = s.editors.autoexec.lines();
    MountList& mounts = s.list.mounts();
    if (kind == Kind::command) {
        const std::string text = autoexec.wholeText();
        return {parseMountSection(text, mounts), parseProgramSection(text, s.values)};
    }
    bool mountsFound = true;
    if (held->mount)
        mountsFound = parseMountSection(autoexec.wholeText(), mounts);
    else
        buildMountSection(autoexec, mounts);
    const bool blockFound = held->program ? parseProgramSection(autoexec.wholeText(), s.values)
                                          : buildProgramSection(autoexec, s.values, mounts);
    return {mountsFound, blockFound};
}

// Loads the file; false when it is refused. No section its file holds goes missing.
inline bool load(Session& s, Kind kind, const std::string& path) {
    std::optional<LoadedSections> held;
    if (kind == Kind::command && !loadCommandFile(path, s.editors.texts(), s.editors.dialogue)) return false;
    if (kind == Kind::settings && !(held = loadSettingsFile(path, s.editors.texts(), s.editors.dialogue)))
        return false;
    const auto [mounts, block] = takeSections(s, kind, held);
    const Lines file = splitLines(kind, path);
    fuzzchecks::require(mounts || !userlines::holdsMountSectionOnce(file));
    fuzzchecks::require(block || !userlines::holdsBlockOnce(file));
    return true;
}

// The user's edit, as the Mount page's Add and the Eatmem box do it.
inline void edit(Session& s) {
    s.list.mounts().addSorted(kAddedMount);
    fuzzchecks::require(rebuildMountSection(s.editors.autoexec.lines(), s.list.mounts()));
    s.values.eatmemOn = !s.values.eatmemOn;
    fuzzchecks::require(writeLoadfix(s.editors.autoexec.lines(), s.values));
}

// The saved file's path, or nothing when no file of that kind holds the texts.
inline std::optional<std::string> save(Session& s, Kind kind) {
    const FileTexts texts = s.editors.fileTexts();
    if (kind == Kind::settings) return writeBytes(composeSettingsFile(texts.settings, texts.autoexec));
    if (commandFileRefusal(texts)) return std::nullopt;
    return writeBytes(composeCommandFile(texts));
}

// The user's file of that kind, with those settings and the made text, through two rounds.
inline void requireTwoEditsKeepTheLines(const FileTexts& texts, Kind kind, Kind saveKind) {
    if (kind == Kind::command && commandFileRefusal(texts)) return;
    const bool command = kind == Kind::command;
    std::string path = writeBytes(command ? composeCommandFile(texts)
                                          : composeSettingsFile(texts.settings, texts.autoexec));
    const Lines user = splitLines(kind, path);
    for (int round = 0; round < 2; ++round, kind = saveKind) {
        Session s;
        if (!load(s, kind, path)) return;
        edit(s);
        const std::optional<std::string> saved = save(s, saveKind);
        if (!saved) return;
        path = *saved;
        fuzzchecks::require(!userlines::editedLinesProblem(user, splitLines(saveKind, path), kAddedMount));
    }
}

// A settings file's settings may lack "[autoexec]": its every line is a setting, and the load
// builds the sections in an empty autoexec text. A command file without it is all settings.
inline void requireEditsKeepTheLines(const std::string& made, Settings settings) {
    if (!underTheRule(made)) return;
    const FileTexts own{kHeader, settings == Settings::withAutoexec ? kSettings : kSdlOnly, made, ""};
    requireTwoEditsKeepTheLines(own, Kind::settings, Kind::settings);
    requireTwoEditsKeepTheLines(own, Kind::settings, Kind::command);
    requireTwoEditsKeepTheLines({kHeader, kSettings, made, ""}, Kind::command, Kind::command);
}

}  // namespace editedfiles
