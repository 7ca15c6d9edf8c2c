/*
 * Finds a marked section in a copy of the whole text, then edits the editor line by line around
 * it. findSection gives line numbers that fillSection and addLineBelow take as given. Each add or
 * remove shifts the lines below it, so the order of the steps decides where each line lands.
 */
#include "logic/markedsection.h"

#include "logic/textlines.h"

MarkedSection findSection(std::string_view wholeText, const SectionMarkers& markers) {
    MarkedSection section;
    section.start = firstLineHolding(wholeText, markers.start);
    section.firstEnd = firstLineHolding(wholeText, markers.end);
    // The search for the end begins on the line after the start, so an end marker on the start
    // line or above it never closes the section.
    if (section.start) section.end = firstLineHolding(wholeText, markers.end, *section.start + 1);
    return section;
}

void fillSection(EditorText& text, const MarkedSection& section, const std::vector<std::string>& body) {
    const std::size_t first = *section.start + 1;
    for (std::size_t k = first; k < *section.end; ++k) text.removeLine(first);
    // Inserting at one place from the last line to the first leaves the body in its own order.
    for (auto line = body.rbegin(); line != body.rend(); ++line) text.addLine(*line, first);
}

void replaceLine(EditorText& text, std::size_t lineNumber, const std::string& line) {
    text.addLine(line, lineNumber);
    text.removeLine(lineNumber + 1);
}

namespace {

// What placing a line below the last one needs of the text, taken before the editor changes it.
struct LastLine {
    std::size_t count;
    bool endsWithBreak;
    std::string line;  // line k
};

LastLine lastLineOf(const EditorText& text, std::size_t lineNumber) {
    const std::string whole = text.wholeText();
    const bool endsWithBreak = !whole.empty() && (whole.back() == '\r' || whole.ends_with("\r\n"));
    return {lineCount(whole), endsWithBreak, std::string(lineAt(whole, lineNumber))};
}

}  // namespace

void addLineBelow(EditorText& text, std::size_t lineNumber, const std::string& line) {
    const LastLine last = lastLineOf(text, lineNumber);
    // Only a last line k in a text ending with a break needs the workaround. Any other line gets
    // the new line inserted below it.
    if (lineNumber + 1 != last.count || !last.endsWithBreak) {
        text.addLine(line, lineNumber + 1);
        return;
    }
    text.addLine(line, lineNumber);
    text.addLine(last.line, lineNumber);
    text.removeLine(lineNumber + 2);
}
