#include "fileformat.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "editortext.h"
#include "filelines.h"

namespace {

constexpr std::string_view kMarker = "kavrun_conf";
constexpr std::string_view kSettingsStart = "[sdl]";
constexpr std::string_view kAutoexecSection = "[autoexec]";
constexpr std::string_view kEndLine = "#end */";
constexpr std::string_view kMountSection = "# mount section";
constexpr std::string_view kProgramSection = "# program section";
constexpr char kCommentLead = '#';

void appendLine(std::string& text, std::string_view line) { text.append(line).append("\r\n"); }

void appendWithoutReturns(std::string& out, const std::string& whole) {
    const std::size_t start = out.size();
    out += withLineFeeds(whole);
    if (out.size() == start || out.back() != '\n') out.push_back('\n');
}

// The editor's lines: every break is a carriage return (a line feed after it belongs to it); an
// empty last line is no line.
std::vector<std::string_view> editorLines(std::string_view whole) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < whole.size()) {
        std::size_t cr = whole.find('\r', start);
        if (cr == std::string_view::npos) cr = whole.size();
        lines.push_back(whole.substr(start, cr - start));
        start = cr + 1;
        if (start < whole.size() && whole[start] == '\n') ++start;
    }
    return lines;
}

std::string composeTexts(std::initializer_list<std::reference_wrapper<const std::string>> texts) {
    std::string out;
    for (const std::string& text : texts) appendWithoutReturns(out, text);
    return out;
}

bool holdsCommentBracket(const std::string& text) {
    return text.find("/*") != std::string::npos || text.find("*/") != std::string::npos;
}

}  // namespace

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
    const auto lines = editorLines(header);
    auto marker = std::find_if(lines.begin(), lines.end(),
                               [](std::string_view line) { return beginsIgnoringCase(line, kMarker); });
    if (marker == lines.end() || lines.end() - marker != 2)
        return "The Rexx text needs one line after KAVRUN_CONF";
    if (holdsCommentBracket(settings) || holdsCommentBracket(autoexec)) return "Text can't hold /* or */";
    return std::nullopt;
}
