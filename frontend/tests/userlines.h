// The user's lines of a settings and autoexec text as an edit must keep them: the mount section
// gathers mount commands and the program block owns its exit line and its Eatmem prefix, but every
// other line keeps its place among the others. For the rule test and the sections' fuzz target.
#pragma once

#include "logic/fileformat.h"
#include "logic/filelines.h"
#include "logic/sectionmarkers.h"
#include "logic/textlines.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace userlines {

using Lines = std::vector<std::string>;

// The lines of the settings and autoexec texts of the file as the split takes them: the header and
// the lines after the end line left out.
inline Lines fileUserLines(const std::string& path, FileSplit&& split) {
    readFileLines(path, [&split](std::string_view line) {
        split.add(line);
        return true;
    });
    return textLines(split.texts().settings + split.texts().autoexec);
}

// The line's words, split at blanks and tabs.
inline Lines words(std::string_view line) {
    Lines found;
    for (std::size_t at = line.find_first_not_of(" \t"); at != std::string_view::npos;) {
        const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
        found.emplace_back(line.substr(at, end - at));
        at = line.find_first_not_of(" \t", end);
    }
    return found;
}

// The line, blanks around it and letter case aside.
inline bool isLine(const std::string& line, std::string_view lowerCase) {
    return lowered(trimmed(line)) == lowerCase;
}

inline bool isMountCommand(const std::string& line) {
    const Lines word = words(line);
    return !holdsSectionMarker(line) && !word.empty() &&
           (isLine(word[0], "mount") || isLine(word[0], "imgmount"));
}

// The drive letter a mount command names as its own word, in lower case; none for a line without.
inline char mountedDrive(const std::string& line) {
    const Lines word = words(line);
    return isMountCommand(line) && word.size() > 1 && word[1].size() == 1 ? lowered(word[1])[0] : '\0';
}

// The program line without "loadfix -<size> " in front, which the Eatmem switch puts on or takes off.
inline std::string withoutLoadfix(const std::string& line) {
    const Lines word = words(line);
    if (word.size() < 3 || !isLine(word[0], "loadfix") || !word[1].starts_with('-')) return line;
    return line.substr(line.find(word[2], line.find(word[1]) + word[1].size()));
}

// Whether each line is the mount section's: a mount command outside the program block, which a
// build gathers into the section, or any other line inside it, which its rebuild sorts with the
// mounts. A mount command inside the block is the block's, and may be its program line, which the
// Eatmem switch prefixes.
inline std::vector<bool> mountSectionOwns(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    const MarkedSection section = findMountSection(text), block = findProgramSection(text);
    std::vector<bool> owns(lines.size());
    for (std::size_t k = 0; k < lines.size(); ++k)
        owns[k] = (isMountCommand(lines[k]) && !block.holds(k)) || (section.holds(k) && !isBlank(lines[k]));
    return owns;
}

inline Lines mountSectionLines(const Lines& lines) {
    const std::vector<bool> owns = mountSectionOwns(lines);
    Lines owned;
    for (std::size_t k = 0; k < lines.size(); ++k)
        if (owns[k]) owned.push_back(lines[k]);
    return owned;
}

// A block that a load built stands for the lines it took, which its writer may have rewritten
// (the cd line from the program path): in the order it counts as one line, which no line can be.
const std::string kBuiltBlock = "\n";
constexpr std::size_t kLinesABuildTakes = 3;  // drive, cd and program line

// The lines whose order an edit keeps: not the section markers, blank lines, the mount section's
// lines nor exit lines; a program line without its Eatmem prefix; a built block as one line.
inline Lines orderedLines(const Lines& lines, bool blockBuilt = false) {
    const std::vector<bool> mountSections = mountSectionOwns(lines);
    Lines kept;
    bool inBlock = false;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string& line = lines[k];
        if (blockBuilt && holdsIgnoringCase(line, kProgramStart)) kept.push_back(kBuiltBlock);
        inBlock = blockBuilt && (inBlock || holdsIgnoringCase(line, kProgramStart)) &&
                  !holdsIgnoringCase(line, kProgramEnd);
        const bool ordered = !holdsSectionMarker(line) && !isBlank(line) && !isLine(line, "exit");
        if (!inBlock && !mountSections[k] && ordered) kept.push_back(withoutLoadfix(line));
    }
    return kept;
}

// The saved lines in that order; the save adds the line that opens "[autoexec]" where the user's
// settings have none.
inline Lines orderedSavedLines(const Lines& user, const Lines& saved, bool blockBuilt) {
    Lines ordered = orderedLines(saved, blockBuilt);
    const auto opensAutoexec = [](const std::string& line) { return isLine(line, "[autoexec]"); };
    if (std::none_of(user.begin(), user.end(), opensAutoexec)) std::erase_if(ordered, opensAutoexec);
    return ordered;
}

// Whether the saved lines stand in the user's order, a built block in place of the few it took.
inline bool keepsOrder(const Lines& user, const Lines& saved) {
    const auto block = std::find(saved.begin(), saved.end(), kBuiltBlock);
    if (block == saved.end()) return saved == user;
    const auto before = static_cast<std::size_t>(block - saved.begin());
    const auto after = static_cast<std::size_t>(saved.end() - block - 1);
    if (before + after > user.size() || user.size() - before - after > kLinesABuildTakes) return false;
    return std::equal(saved.begin(), block, user.begin()) &&
           std::equal(block + 1, saved.end(), user.end() - static_cast<std::ptrdiff_t>(after));
}

inline std::size_t linesHolding(const Lines& lines, std::string_view marker) {
    const auto holds = [marker](const std::string& line) { return holdsIgnoringCase(line, marker); };
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), holds));
}

// Each marker of the section on one line.
inline bool holdsSectionOnce(const Lines& lines, std::string_view start, std::string_view end) {
    return linesHolding(lines, start) == 1 && linesHolding(lines, end) == 1;
}

inline bool holdsMountSectionOnce(const Lines& lines) {
    return holdsSectionOnce(lines, kMountStart, kMountEnd);
}

inline bool holdsBlockOnce(const Lines& lines) {
    return holdsSectionOnce(lines, kProgramStart, kProgramEnd);
}

// A mount command among the saved lines for a drive that one of the user's mounts already, other
// than the user's own and the one added: the saved file would mount that drive twice.
inline bool mountsADriveTwice(const Lines& userMounts, const Lines& saved, const std::string& added) {
    return std::any_of(saved.begin(), saved.end(), [&](const std::string& line) {
        if (!isMountCommand(line) || line == added ||
            std::find(userMounts.begin(), userMounts.end(), line) != userMounts.end())
            return false;
        const char drive = mountedDrive(line);
        if (drive == '\0') return false;
        const auto sameDrive = [drive](const std::string& mount) { return mountedDrive(mount) == drive; };
        return std::any_of(userMounts.begin(), userMounts.end(), sameDrive);
    });
}

// What breaks the rule in the lines of a file saved after the user's lines were loaded, a mount
// added and Eatmem switched; nothing when it holds: the mount section once, the block once where
// the user's lines have it, at most once anyway; the user's lines in their order, but for those a
// built block took and the mount section's, which are all kept; no drive mounted twice.
inline std::optional<std::string> editedLinesProblem(const Lines& user, const Lines& saved,
                                                     const std::string& added) {
    if (!holdsMountSectionOnce(saved)) return "the mount section's markers are not once each";
    if (linesHolding(saved, kProgramStart) > 1 || linesHolding(saved, kProgramEnd) > 1 ||
        (holdsBlockOnce(user) && !holdsBlockOnce(saved)))
        return "the block's markers are not once each";
    const bool blockBuilt = !holdsBlockOnce(user) && holdsBlockOnce(saved);
    if (!keepsOrder(orderedLines(user), orderedSavedLines(user, saved, blockBuilt)))
        return "the user's lines moved";
    for (const std::string& line : mountSectionLines(user))
        if (std::find(saved.begin(), saved.end(), line) == saved.end()) return "lost: " + line;
    Lines userMounts;
    std::copy_if(user.begin(), user.end(), std::back_inserter(userMounts), isMountCommand);
    if (mountsADriveTwice(userMounts, saved, added)) return "a drive of the user's mounted twice";
    return std::nullopt;
}

}  // namespace userlines
