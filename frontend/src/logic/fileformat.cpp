#include "fileformat.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "editortext.h"
#include "filelines.h"
#include "os2/commandfilelimit.h"

namespace {

using Lines = std::vector<std::string>;

constexpr std::string_view kMarker = "kavrun_conf";
constexpr std::string_view kSettingsStart = "[sdl]";
constexpr std::string_view kAutoexecSection = "[autoexec]";
constexpr std::string_view kEndLine = "#end */";
constexpr std::string_view kMountSection = "# mount section";
constexpr std::string_view kProgramSection = "# program section";
constexpr char kCommentLead = '#';
constexpr char kEndOfText = '\x1a';  // Ctrl-Z
constexpr std::string_view kDiskLineEnd = "\r\n";

// The first line from `from` up to `to` that holds the needle, or `to`.
std::size_t lineHolding(const Lines& lines, std::string_view needle, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i)
        if (containsIgnoringCase(lines[i], needle)) return i;
    return to;
}

bool beginsWithMarker(const std::string& line) { return beginsIgnoringCase(line, kMarker); }

void appendLine(std::string& text, std::string_view line) { text.append(line).append("\r\n"); }

void appendWithoutReturns(std::string& out, const std::string& whole) {
    const std::size_t start = out.size();
    out += withLineFeeds(whole);
    if (out.size() == start || out.back() != '\n') out.push_back('\n');
}

std::string composeTexts(std::initializer_list<std::reference_wrapper<const std::string>> texts) {
    std::string out;
    for (const std::string& text : texts) appendWithoutReturns(out, text);
    return out;
}

// The text's lines as the composed file holds them.
Lines savedLines(const std::string& text) {
    const std::string saved = composeTexts({text});
    Lines lines;
    for (std::size_t start = 0; start < saved.size();) {
        const std::size_t end = saved.find('\n', start);  // a composed text ends with one
        lines.push_back(saved.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

bool endsWithMarkerAndOneLine(const Lines& header) {
    const auto marker = std::find_if(header.begin(), header.end(), beginsWithMarker);
    return marker != header.end() && header.end() - marker == 2;
}

bool holdsCommentBracket(const std::string& line) {
    return line.find("/*") != std::string::npos || line.find("*/") != std::string::npos;
}

bool holdsEndOfText(const std::string& line) { return line.find(kEndOfText) != std::string::npos; }

bool tooLong(const std::string& line) { return line.size() > kLongestCommandFileLine; }

using LineTest = bool (*)(const std::string&);

bool any(const Lines& lines, LineTest test) { return std::any_of(lines.begin(), lines.end(), test); }

// The file's lines as saved: the header's, then the settings' and the autoexec's, which the comment
// holds; the end line closes them.
struct SavedFile {
    Lines header, commented;

    bool anyLine(LineTest test) const { return any(header, test) || any(commented, test); }
    std::size_t bytesOnDisk() const {
        std::size_t bytes = kEndLine.size() + kDiskLineEnd.size();
        for (const Lines* lines : {&header, &commented})
            for (const std::string& line : *lines) bytes += line.size() + kDiskLineEnd.size();
        return bytes;
    }
};

SavedFile savedFile(const std::string& header, const std::string& settings, const std::string& autoexec) {
    SavedFile file{savedLines(header), savedLines(settings)};
    Lines autoexecLines = savedLines(autoexec);
    file.commented.insert(file.commented.end(), std::make_move_iterator(autoexecLines.begin()),
                          std::make_move_iterator(autoexecLines.end()));
    return file;
}

}  // namespace

std::optional<std::size_t> markerLine(const Lines& lines, std::size_t from) {
    const auto first = lines.begin() + static_cast<std::ptrdiff_t>(std::min(from, lines.size()));
    const auto begins = std::find_if(first, lines.end(), beginsWithMarker);
    if (begins != lines.end()) return static_cast<std::size_t>(begins - lines.begin());
    const std::size_t holds = lineHolding(lines, kMarker, from, lines.size());
    if (holds == lines.size()) return std::nullopt;
    return holds;
}

FileScan scanCommandFile(const std::string& path) { return scanFile(path, kMarker, true); }

FileScan scanSettingsFile(const std::string& path) { return scanFile(path, kSettingsStart, false); }

CommandFileSplit::CommandFileSplit(bool markerBeginsALine) : markerBeginsALine_(markerBeginsALine) {}

bool CommandFileSplit::add(std::string_view line) {
    if (part_ != Part::header && containsIgnoringCase(line, kEndLine)) return false;
    switch (part_) {
    case Part::header:
        appendLine(texts_.header, line);
        if (markerBeginsALine_ ? beginsIgnoringCase(line, kMarker) : containsIgnoringCase(line, kMarker))
            part_ = Part::headerLast;
        return true;
    case Part::headerLast: appendLine(texts_.header, line); part_ = Part::settings; return true;
    case Part::settings:
        appendLine(texts_.settings, line);
        if (containsIgnoringCase(line, kAutoexecSection)) part_ = Part::settingsLast;
        return true;
    case Part::settingsLast: appendLine(texts_.settings, line); part_ = Part::autoexec; return true;
    case Part::autoexec: appendLine(texts_.autoexec, line); return true;
    }
    return true;
}

bool SettingsFileSplit::add(std::string_view line) {
    switch (part_) {
    case Part::settings:
        appendLine(texts_.settings, line);
        if (containsIgnoringCase(line, kAutoexecSection)) part_ = Part::afterSection;
        return true;
    case Part::afterSection:
        appendLine(line.starts_with(kCommentLead) ? texts_.settings : texts_.autoexec, line);
        part_ = Part::autoexec;
        return true;
    case Part::autoexec: appendLine(texts_.autoexec, line); return true;
    }
    return true;
}

bool holdsMountSection(std::string_view autoexec) {
    return containsIgnoringCase(autoexec, kMountSection);
}

bool holdsProgramSection(std::string_view autoexec) {
    return containsIgnoringCase(autoexec, kProgramSection);
}

std::string composeCommandFile(const std::string& header, const std::string& settings,
                               const std::string& autoexec) {
    std::string out = composeTexts({header, settings, autoexec});
    out.append(kEndLine).push_back('\n');
    return out;
}

std::string composeSettingsFile(const std::string& settings, const std::string& autoexec) {
    return composeTexts({settings, autoexec});
}

std::optional<std::string> commandFileRefusal(const std::string& header, const std::string& settings,
                                              const std::string& autoexec) {
    const SavedFile file = savedFile(header, settings, autoexec);
    if (!endsWithMarkerAndOneLine(file.header)) return "The Rexx text needs one line after KAVRUN_CONF";
    if (any(file.commented, holdsCommentBracket)) return "Text can't hold /* or */";
    if (file.anyLine(holdsEndOfText)) return "Text can't hold Ctrl-Z";
    if (file.anyLine(tooLong))
        return "A line can't be longer than " + std::to_string(kLongestCommandFileLine) + " bytes";
    if (file.bytesOnDisk() > kMaxCommandFileBytes)
        return "A command file can't be larger than " + std::to_string(kMaxCommandFileBytes) + " bytes";
    return std::nullopt;
}
