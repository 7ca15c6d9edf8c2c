// A block of lines between a start marker line and an end marker line, as the autoexec text
// holds the mount section and the program section. A marker counts wherever it stands in its
// line, letter case ignored; the first start marker is the start, and the end is the first end
// marker on a later line, so an end marker above the start never closes it.
#pragma once

#include "logic/editortext.h"
#include "logic/textlines.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SectionMarkers {
    std::string_view start;  // lower case, as written: "# mount section"
    std::string_view end;
};

struct MarkedSection {
    std::optional<std::size_t> start;     // line of the first start marker
    std::optional<std::size_t> end;       // line of the first end marker below it
    std::optional<std::size_t> firstEnd;  // line of the first end marker anywhere
    bool whole() const { return start && end; }
    // Whether line k lies strictly between the markers of a whole section.
    bool holds(std::size_t k) const { return whole() && k > *start && k < *end; }
};

MarkedSection findSection(std::string_view wholeText, const SectionMarkers& markers);

// Calls `take(line)`, a TextLine, for each line below the start marker and above the end marker, or up to
// the text's end when there is none. The section must have its start.
template <class Take>
void forEachLineInside(std::string_view wholeText, const MarkedSection& section, Take take) {
    for (LineWalk walk(wholeText); const std::optional<TextLine> line = walk.next();) {
        if (section.end && line->number >= *section.end) return;
        if (line->number > *section.start) take(*line);
    }
}

// Replaces every line strictly between the markers by `body`, in its order. The section must be
// whole.
void fillSection(EditorText& text, const MarkedSection& section, const std::vector<std::string>& body);

// Puts `line` right below line k. Below the text's last line the editor appends after an empty
// line when the text ends with a break; there line k is written again above the new line instead,
// and the old line k leaves with the final break, so nothing empty comes between.
void addLineBelow(EditorText& text, std::size_t lineNumber, const std::string& line);

// Line k becomes `line`. The new line goes in first, so replacing a last line that lacks a break
// never leaves an empty line behind.
void replaceLine(EditorText& text, std::size_t lineNumber, const std::string& line);
