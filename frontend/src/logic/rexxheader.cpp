/*
 * Reads and writes the REXX header's name line and its two directory lines. Each setter first
 * refuses a value that would break the string or the comment. It then works on a HeaderHead: the
 * text's lines plus the limit where the marker line stands, so searches and inserts stay above the
 * marker. writeSetLine replaces the first line there holding the quoted key, else inserts at a
 * place clamped to that limit. The parse reads the name and the temporary directory straight from
 * the whole text.
 */
#include "logic/rexxheader.h"

#include "logic/fileformat.h"
#include "logic/markedsection.h"
#include "logic/textlines.h"

#include <algorithm>
#include <vector>

namespace {

constexpr char kTempKey[] = "set temp=";
constexpr char kEmulatorKey[] = "set kavrundir=";
constexpr std::size_t kBelowNameLine = 1;  // the name line is neither the marker nor a directory line

// The lines from below the name line up to the marker line, where the directory lines may stand;
// all lines without a marker.
struct HeaderHead {
    std::vector<std::string> lines;
    // The index of the marker line, or the line count when no marker is found below the name line.
    std::size_t limit;
};

HeaderHead headOf(const EditorText& header) {
    std::vector<std::string> lines = textLines(header.wholeText());
    const std::size_t limit = markerLine(lines, kBelowNameLine).value_or(lines.size());
    return {std::move(lines), limit};
}

std::optional<std::size_t> lineInHead(const HeaderHead& head, const std::string& needle) {
    const std::optional<std::size_t> k = firstLineHolding(head.lines, needle, kBelowNameLine);
    // A match at or past the marker line counts as none, since those lines are the emulator's
    // settings.
    return k && *k < head.limit ? k : std::nullopt;
}

// Replaces the line holding "'" + key, else adds the line at `place`, kept above the marker.
void writeSetLine(EditorText& header, const HeaderHead& head, const std::string& key,
                  const std::string& value, std::size_t place) {
    const std::string line = "'" + key + value + "'";
    if (const std::optional<std::size_t> k = lineInHead(head, "'" + key)) {
        replaceLine(header, *k, line);
        return;
    }
    header.addLine(line, std::min(place, head.limit));
}

// A comment from its first to its last character, none opened or closed inside it.
bool isWholeOneLineComment(std::string_view line) {
    const std::string text = trimmed(line);
    return text.size() >= 4 && text.starts_with("/*") && text.ends_with("*/") &&
           fitsRexxComment(text.substr(2, text.size() - 4));
}

bool fitsOneLine(const std::string& value) { return value.find_first_of("\r\n") == std::string::npos; }

std::optional<std::string> nameIn(const std::string& header) {
    const std::size_t star = header.find('*');
    if (star == std::string::npos) return std::nullopt;
    const std::size_t from =
        std::min(header.find_first_not_of(' ', header.find_first_not_of('*', star)), header.size());
    const std::size_t to = std::min(header.find_first_of("*\r\n", from), header.size());
    std::string name = header.substr(from, to - from);
    // For an all-blank name, find_last_not_of gives npos; npos + 1 wraps to 0 and erases
    // everything.
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

std::optional<std::string> tempDirectoryIn(const std::string& header) {
    // The key is searched for in lowered text but the value is cut from the original, so "SET
    // TEMP=C:\Tmp" gives "C:\Tmp".
    const std::size_t key = lowered(header).find(kTempKey);
    if (key == std::string::npos) return std::nullopt;
    const std::size_t from = key + sizeof kTempKey - 1;
    const std::size_t to = std::min(header.find_first_of("'\r\n", from), header.size());
    return header.substr(from, to - from);
}

}  // namespace

bool fitsRexxString(const std::string& directory) { return directory.find('\'') == std::string::npos; }

std::optional<std::string> directoryRefusal(const std::string& directory) {
    if (!fitsRexxString(directory)) return kQuoteRefused;
    if (!fitsOneLine(directory)) return kLineBreakRefused;
    return std::nullopt;
}

bool fitsRexxComment(const std::string& name) {
    return name.find("/*") == std::string::npos && name.find("*/") == std::string::npos;
}

std::optional<std::string> nameRefusal(const std::string& name) {
    if (!fitsRexxComment(name) || !fitsOneLine(name)) return kNameRefused;
    return std::nullopt;
}

RexxHeaderValues parseRexxHeader(const std::string& header) {
    return {nameIn(header), tempDirectoryIn(header)};
}

bool setNameLine(EditorText& header, const std::string& name) {
    if (nameRefusal(name)) return false;
    const std::string text = header.wholeText();
    if (lineCount(text) > 0 && isWholeOneLineComment(lineAt(text, 0)))
        replaceLine(header, 0, "/* " + name + " */");
    else
        header.addLine("/* " + name + " */", 0);
    return true;
}

bool setTempDirectoryLine(EditorText& header, const std::string& directory) {
    if (directoryRefusal(directory)) return false;
    const HeaderHead head = headOf(header);
    const std::optional<std::size_t> emulatorLine = lineInHead(head, kEmulatorKey);
    writeSetLine(header, head, kTempKey, directory, emulatorLine ? *emulatorLine + 1 : 1);
    return true;
}

bool setEmulatorDirectoryLine(EditorText& header, const std::string& directory) {
    if (directoryRefusal(directory)) return false;
    const HeaderHead head = headOf(header);
    writeSetLine(header, head, kEmulatorKey, directory, head.lines.size() >= 3 ? 2 : head.lines.size());
    return true;
}
