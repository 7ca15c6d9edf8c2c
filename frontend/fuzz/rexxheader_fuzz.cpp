// A random REXX header and value through one of its line writers. Input: one byte picks the
// name line, the temporary-directory line or the emulator-directory line; the bytes up to the
// first NUL are the value, the rest is the header. Nothing may crash; a refused value changes
// nothing; otherwise every other line stays in its order, a line 0 that is not one comment stays
// below the new name line, a directory line stands between the name line and the marker line,
// and the parse gives the value back.
#include "bareeditor.h"
#include "logic/fileformat.h"
#include "logic/rexxheader.h"
#include "sectionchecks.h"

#include <cstdint>

using namespace fuzzchecks;

namespace {

enum class Writer { name, temp, emulator };
constexpr std::size_t kBelowName = 1;

bool write(Writer writer, EditorText& header, const std::string& value) {
    switch (writer) {
    case Writer::name: return setNameLine(header, value);
    case Writer::temp: return setTempDirectoryLine(header, value);
    case Writer::emulator: return setEmulatorDirectoryLine(header, value);
    }
    return false;
}

std::string lineFor(Writer writer, const std::string& value) {
    switch (writer) {
    case Writer::name: return "/* " + value + " */";
    case Writer::temp: return "'set temp=" + value + "'";
    case Writer::emulator: return "'set kavrundir=" + value + "'";
    }
    return {};
}

std::vector<std::string> withoutBlanks(const std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    for (const std::string& line : lines)
        if (!isBlank(line)) kept.push_back(line);
    return kept;
}

// What the writer may replace: line 0, or the first line of its kind between it and the marker.
std::vector<std::string> linesKept(Writer writer, const std::vector<std::string>& lines) {
    std::vector<std::string> kept = lines;
    if (writer == Writer::name) {
        if (!kept.empty()) kept.erase(kept.begin());
        return withoutBlanks(kept);
    }
    const std::string key = writer == Writer::temp ? "'set temp=" : "'set kavrundir=";
    const std::size_t marker = markerLine(lines, kBelowName).value_or(lines.size());
    const std::optional<std::size_t> old = firstLineHolding(lines, key, kBelowName);
    if (old && *old < marker) kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(*old));
    return withoutBlanks(kept);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const Writer writer = static_cast<Writer>(data[0] % 3);
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t nul = std::min(rest.find('\0'), rest.size());
    const std::string value = rest.substr(0, nul),
                      text = editorForm(rest.substr(std::min(nul + 1, rest.size())));
    // The name entry holds one line; a directory may come with a line break, which is refused.
    if (writer == Writer::name && value.find_first_of("\r\n") != std::string::npos) return 0;
    BareEditor header(text);
    const bool written = write(writer, header.lines(), value);
    if (!written) {
        require(header.text() == text);
        return 0;
    }
    const std::vector<std::string> before = textLines(text), after = textLines(header.text());
    require(isSubsequence(linesKept(writer, before), withoutBlanks(after)));
    const std::size_t from = writer == Writer::name || before.empty() ? 0 : kBelowName;
    const std::optional<std::size_t> line = firstLineHolding(after, lowered(lineFor(writer, value)), from);
    require(line.has_value());
    if (writer == Writer::name) {
        require(*line == 0);
        // Line 0 goes only when it was one comment; any other stays, right below the name line.
        const std::string first = before.empty() ? "" : trimmed(before[0]);
        const bool comment = first.starts_with("/*") && first.ends_with("*/") && first.size() >= 4;
        if (!before.empty() && !comment) require(after.size() > 1 && after[1] == before[0]);
        return 0;
    }
    if (holdsIgnoringCase(value, "kavrun_conf")) return 0;  // the line would be a marker line itself
    require(*line < markerLine(after, kBelowName).value_or(after.size()));
    return 0;
}
