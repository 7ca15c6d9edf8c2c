#include "fileformat.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string_view>

#include "filelines.h"

namespace {

using Lines = std::vector<std::string>;

constexpr std::string_view kMarker = "kavrun_conf";
constexpr std::string_view kSettingsStart = "[sdl]";
constexpr std::string_view kAutoexecSection = "[autoexec]";
constexpr std::string_view kEndLine = "#end */";
constexpr std::string_view kMountSection = "# mount section";
constexpr std::string_view kProgramSection = "# program section";
constexpr char kCommentLead = '#';

// The first line from `from` up to `to` that holds the needle, or `to`.
std::size_t lineHolding(const Lines& lines, std::string_view needle, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i)
        if (containsIgnoringCase(lines[i], needle)) return i;
    return to;
}

std::optional<std::size_t> markerLine(const Lines& lines) {
    auto begins = std::find_if(lines.begin(), lines.end(),
                               [](const std::string& line) { return beginsIgnoringCase(line, kMarker); });
    if (begins != lines.end()) return static_cast<std::size_t>(begins - lines.begin());
    const std::size_t holds = lineHolding(lines, kMarker, 0, lines.size());
    if (holds == lines.size()) return std::nullopt;
    return holds;
}

Lines slice(const Lines& lines, std::size_t from, std::size_t to) {
    return Lines(lines.begin() + static_cast<std::ptrdiff_t>(from),
                 lines.begin() + static_cast<std::ptrdiff_t>(to));
}

// A text closed by a given line takes one line more; a text that runs to the end takes none.
std::size_t oneLineAfter(std::size_t closing, std::size_t end) {
    return closing == end ? end : std::min(closing + 2, end);
}

void appendWithoutReturns(std::string& out, const std::string& whole) {
    std::size_t written = 0;
    for (char c : whole)
        if (c != '\r') out.push_back(c), ++written;
    if (written == 0 || out.back() != '\n') out.push_back('\n');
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

std::optional<SplitTexts> splitCommandFile(const Lines& lines) {
    const auto marker = markerLine(lines);
    if (!marker) return std::nullopt;
    const std::size_t end = lineHolding(lines, kEndLine, *marker + 1, lines.size());
    const std::size_t settingsStart = std::min(*marker + 2, end);
    const std::size_t autoexecStart =
        oneLineAfter(lineHolding(lines, kAutoexecSection, settingsStart, end), end);
    return SplitTexts{slice(lines, 0, settingsStart), slice(lines, settingsStart, autoexecStart),
                      slice(lines, autoexecStart, end)};
}

std::optional<SplitTexts> splitSettingsFile(const Lines& lines) {
    const std::size_t end = lineHolding(lines, kEndLine, 0, lines.size());
    if (lineHolding(lines, kSettingsStart, 0, end) == end) return std::nullopt;
    const std::size_t section = lineHolding(lines, kAutoexecSection, 0, end);
    std::size_t autoexecStart = section == end ? end : section + 1;
    if (autoexecStart < end && lines[autoexecStart].starts_with(kCommentLead)) ++autoexecStart;
    return SplitTexts{{}, slice(lines, 0, autoexecStart), slice(lines, autoexecStart, end)};
}

bool holdsMountSection(const Lines& autoexec) {
    return lineHolding(autoexec, kMountSection, 0, autoexec.size()) != autoexec.size();
}

bool holdsProgramSection(const Lines& autoexec) {
    return lineHolding(autoexec, kProgramSection, 0, autoexec.size()) != autoexec.size();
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
