#include "logic/markedsection.h"

#include "logic/textlines.h"

MarkedSection findSection(const std::vector<std::string>& lines, const SectionMarkers& markers) {
    MarkedSection section;
    section.start = firstLineHolding(lines, markers.start);
    section.firstEnd = firstLineHolding(lines, markers.end);
    if (section.start) section.end = firstLineHolding(lines, markers.end, *section.start + 1);
    return section;
}

void fillSection(EditorText& text, const MarkedSection& section, const std::vector<std::string>& body) {
    const std::size_t first = *section.start + 1;
    for (std::size_t k = first; k < *section.end; ++k) text.removeLine(first);
    for (auto line = body.rbegin(); line != body.rend(); ++line) text.addLine(*line, first);
}

void replaceLine(EditorText& text, std::size_t lineNumber, const std::string& line) {
    text.addLine(line, lineNumber);
    text.removeLine(lineNumber + 1);
}

void addLineBelow(EditorText& text, std::size_t lineNumber, const std::string& line) {
    const std::string whole = text.wholeText();
    const std::vector<std::string> lines = textLines(whole);
    const bool endsWithBreak = !whole.empty() && (whole.back() == '\r' || whole.ends_with("\r\n"));
    if (lineNumber + 1 != lines.size() || !endsWithBreak) {
        text.addLine(line, lineNumber + 1);
        return;
    }
    text.addLine(line, lineNumber);
    text.addLine(lines[lineNumber], lineNumber);
    text.removeLine(lineNumber + 2);
}
