/*
 * Splits a command file or a settings file, line by line, into a header, a settings text, an
 * autoexec text and what follows the end line, and composes those texts back into a file. A
 * command file is the Rexx header up to the marker line plus one more line, then the settings and
 * autoexec texts, then the end line and the rest; a settings file holds only the two texts. Texts
 * are kept with CR LF breaks, as the editors hold them, and written with line feeds.
 * commandFileRefusal checks the same lines that composeCommandFile writes.
 */
#include "fileformat.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "conflines.h"
#include "editortext.h"
#include "filelines.h"
#include "os2/commandfilelimit.h"
#include "sectionline.h"
#include "sectionmarkers.h"

namespace {

using Lines = std::vector<std::string>;

constexpr std::string_view kMarker = "kavrun_conf";
constexpr std::string_view kSettingsStart = "[sdl]";
constexpr std::string_view kAutoexecSection = "[autoexec]";
constexpr std::string_view kEndLine = "#end */";
constexpr char kCommentLead = '#';
// Passed by CommandFileSplit, so a line right after "[autoexec]" stays in the settings unless it
// holds a section marker; a settings file keeps only a comment line there.
constexpr bool kAnyLineStaysASetting = true;  // a command file's line after "[autoexec]"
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

// Whether the line, about to join the settings text, opens its "[autoexec]" section.
bool opensAutoexec(const FileTexts& texts, std::string_view line) {
    // The line counts as the text's start only while the settings text is still empty, so a byte
    // order mark is skipped on the first line alone.
    return opensSection(line, kAutoexecSection, texts.settings.empty() ? TextStart::yes : TextStart::no);
}

// The line that opens "[autoexec]", written after a settings text that has none when the autoexec
// text is not empty; else empty, which adds no line.
std::string addedSectionLine(const std::string& settings, const std::string& autoexec) {
    // ConfLines reads the settings by their CR breaks, which is how appendLine writes them.
    if (autoexec.empty() || ConfLines(settings).sectionLine(kAutoexecSection)) return {};
    return std::string(kAutoexecSection);
}

// An empty text adds no line: a line written for it would join the text before it, or the one
// after, on the next load, and the file would grow on every trip.
void appendWithoutReturns(std::string& out, const std::string& whole) {
    // Example: "a\r\nb" appends "a\nb" and then "\n"; a text that already ends in a break gets no
    // second one.
    const std::size_t start = out.size();
    out += withLineFeeds(whole);
    if (out.size() != start && out.back() != '\n') out.push_back('\n');
}

std::string composeTexts(std::initializer_list<std::reference_wrapper<const std::string>> texts) {
    std::string out;
    for (const std::string& text : texts) appendWithoutReturns(out, text);
    return out;
}

// The text's lines as the composed file holds them.
Lines savedLines(const std::string& text) {
    // Example: "a\r\nb" composes to "a\nb\n" and gives the lines "a" and "b"; an empty text gives
    // no lines.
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

// The settings and autoexec lines sit inside the comment that the end line closes, so a bracket
// among them would open or close that comment.
bool holdsCommentBracket(const std::string& line) {
    return line.find("/*") != std::string::npos || line.find("*/") != std::string::npos;
}

bool holdsEndOfText(const std::string& line) { return line.find(kEndOfText) != std::string::npos; }

bool holdsNul(const std::string& line) { return line.find('\0') != std::string::npos; }

bool tooLong(const std::string& line) { return line.size() > kLongestCommandFileLine; }

using LineTest = bool (*)(const std::string&);

bool any(const Lines& lines, LineTest test) { return std::any_of(lines.begin(), lines.end(), test); }

// The file's lines as saved: the header's, then the settings' and the autoexec's, which the comment
// holds; the end line closes them, and the lines after it follow.
struct SavedFile {
    Lines header, commented;
    std::string afterEndLine;  // with line feeds

    bool anyLine(LineTest test) const { return any(header, test) || any(commented, test); }
    // Each line counts a CR LF, and so does the end line. Each line feed after the end line also
    // gains a byte, because a text stream writes "\n" as CR LF. Example: the after-end text
    // "x\ny\n" counts 4 + 2 = 6 bytes.
    std::size_t bytesOnDisk() const {
        std::size_t bytes = kEndLine.size() + kDiskLineEnd.size();
        for (const Lines* lines : {&header, &commented})
            for (const std::string& line : *lines) bytes += line.size() + kDiskLineEnd.size();
        const auto breaks = static_cast<std::size_t>(std::ranges::count(afterEndLine, '\n'));
        return bytes + afterEndLine.size() + breaks * (kDiskLineEnd.size() - 1);
    }
};

SavedFile savedFile(const FileTexts& texts) {
    SavedFile file{savedLines(texts.header), savedLines(texts.settings), withLineFeeds(texts.afterEndLine)};
    // The added "[autoexec]" line goes between the settings lines and the autoexec lines, as
    // composeCommandFile writes it; an empty one adds no line.
    const std::string section = addedSectionLine(texts.settings, texts.autoexec);
    for (const std::string* text : {&section, &texts.autoexec}) {
        Lines lines = savedLines(*text);
        file.commented.insert(file.commented.end(), std::make_move_iterator(lines.begin()),
                              std::make_move_iterator(lines.end()));
    }
    return file;
}

}  // namespace

std::optional<std::size_t> markerLine(const Lines& lines, std::size_t from) {
    // A from past the end finds nothing.
    const auto first = lines.begin() + static_cast<std::ptrdiff_t>(std::min(from, lines.size()));
    // A line that begins with the marker is preferred; otherwise the first line holding it
    // anywhere is taken.
    const auto begins = std::find_if(first, lines.end(), beginsWithMarker);
    if (begins != lines.end()) return static_cast<std::size_t>(begins - lines.begin());
    const std::size_t holds = lineHolding(lines, kMarker, from, lines.size());
    if (holds == lines.size()) return std::nullopt;
    return holds;
}

FileScan scanCommandFile(const std::string& path) { return scanFile(path, kMarker); }

FileScan scanSettingsFile(const std::string& path) {
    FileScan scan;
    TextStart start = TextStart::yes;
    // The callback returns true only until a line opens "[sdl]", and only the first line is read
    // as the start of the text.
    const ReadOutcome read = readFileLines(path, [&](std::string_view line) {
        if (opensSection(line, kSettingsStart, start)) scan.found = Found::atLineStart;
        start = TextStart::no;
        return scan.found == Found::nowhere;
    });
    // Copies the read outcome into the scan's ReadOutcome part and keeps found.
    static_cast<ReadOutcome&>(scan) = read;
    // A read that did not succeed reports no section, whatever was seen.
    if (scan.status != FileRead::Read) scan.found = Found::nowhere;
    return scan;
}

// This program writes its mount section or block right after "[autoexec]" when the settings text
// ends there, and the next load, of either kind, must find it there.
void FileSplit::addLineAfterAutoexec(std::string_view line, bool keptAsSetting) {
    // The line goes to the settings only when it is kept as a setting and holds no section marker;
    // otherwise it begins the autoexec text.
    appendLine(keptAsSetting && !holdsSectionMarker(line) ? texts_.settings : texts_.autoexec, line);
}

CommandFileSplit::CommandFileSplit(bool markerBeginsALine) : markerBeginsALine_(markerBeginsALine) {}

void CommandFileSplit::add(std::string_view line) {
    // The end line is looked for only after the header's marker line. It is not stored, because
    // composeCommandFile writes it again. Once past it, every line goes to afterEndLine, another
    // end line too.
    if (part_ != Part::header && part_ != Part::afterEnd && containsIgnoringCase(line, kEndLine)) {
        part_ = Part::afterEnd;
        return;
    }
    switch (part_) {
    case Part::header:
        appendLine(texts_.header, line);
        // markerBeginsALine_ decides whether the marker must begin the line or may stand anywhere
        // in it.
        if (markerBeginsALine_ ? beginsIgnoringCase(line, kMarker) : containsIgnoringCase(line, kMarker))
            part_ = Part::headerLast;
        return;
    // The header keeps one line after the marker line, the one that endsWithMarkerAndOneLine
    // requires.
    case Part::headerLast: appendLine(texts_.header, line); part_ = Part::settings; return;
    case Part::settings:
        // The "[autoexec]" line itself stays in the settings; only the line after it is sorted by
        // addLineAfterAutoexec.
        if (opensAutoexec(texts_, line)) part_ = Part::settingsLast;
        appendLine(texts_.settings, line);
        return;
    case Part::settingsLast:
        addLineAfterAutoexec(line, kAnyLineStaysASetting);
        part_ = Part::autoexec;
        return;
    case Part::autoexec: appendLine(texts_.autoexec, line); return;
    case Part::afterEnd: appendLine(texts_.afterEndLine, line); return;
    }
}

void SettingsFileSplit::add(std::string_view line) {
    switch (part_) {
    case Part::settings:
        if (opensAutoexec(texts_, line)) part_ = Part::afterSection;
        appendLine(texts_.settings, line);
        return;
    case Part::afterSection:
        // In a settings file only a line starting with "#" stays in the settings.
        addLineAfterAutoexec(line, line.starts_with(kCommentLead));
        part_ = Part::autoexec;
        return;
    case Part::autoexec: appendLine(texts_.autoexec, line); return;
    }
}

bool holdsMountSection(std::string_view autoexec) {
    return containsIgnoringCase(autoexec, kMountStart);
}

bool holdsProgramSection(std::string_view autoexec) {
    return containsIgnoringCase(autoexec, kProgramStart);
}

std::string composeCommandFile(const FileTexts& texts) {
    const std::string section = addedSectionLine(texts.settings, texts.autoexec);
    std::string out = composeTexts({texts.header, texts.settings, section, texts.autoexec});
    // The end line ends with a line feed; the text after it keeps its own last break, or none.
    out.append(kEndLine).push_back('\n');
    return out += withLineFeeds(texts.afterEndLine);
}

std::string composeSettingsFile(const std::string& settings, const std::string& autoexec) {
    const std::string section = addedSectionLine(settings, autoexec);
    return composeTexts({settings, section, autoexec});
}

// Checks run in this order and the first reason found is returned. The header's shape is checked
// first. Comment brackets are checked in the commented lines only. Ctrl-Z, NUL and line length are
// checked in the header and the commented lines. Last comes the whole size on disk, which includes
// the text after the end line.
std::optional<std::string> commandFileRefusal(const FileTexts& texts) {
    const SavedFile file = savedFile(texts);
    if (!endsWithMarkerAndOneLine(file.header)) return "The Rexx text needs one line after KAVRUN_CONF";
    if (any(file.commented, holdsCommentBracket)) return "Text can't hold /* or */";
    if (file.anyLine(holdsEndOfText)) return "Text can't hold Ctrl-Z";
    if (file.anyLine(holdsNul)) return "Text can't hold NUL";
    if (file.anyLine(tooLong))
        return "A line can't be longer than " + std::to_string(kLongestCommandFileLine) + " bytes";
    if (file.bytesOnDisk() > kMaxCommandFileBytes)
        return "A command file can't be larger than " + std::to_string(kMaxCommandFileBytes) + " bytes";
    return std::nullopt;
}
