// An editor's whole text cut into its lines, and the letter-case-blind searches the section
// logic makes in them. A line ends at a carriage return (a line feed right after it belongs to
// the break), so line k here is line k of the editor; a text that ends with a break has no
// empty last line here, as the editor does not count one. A long text is walked line by line
// rather than cut: an empty line takes two bytes in the text and far more as a string of its own.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

std::vector<std::string> textLines(std::string_view wholeText);

struct TextLine {
    std::size_t number;
    std::string_view text;  // a view into the walked text, without its break
};

// The lines of a text, in order, as textLines cuts them; the text must outlive the walk.
class LineWalk {
public:
    explicit LineWalk(std::string_view wholeText) : rest_(wholeText) {}
    // Nothing once the last line is past.
    std::optional<TextLine> next();

private:
    std::string_view rest_;
    std::size_t number_ = 0;
};

// The first line from `from` on for which `holds(line)` is true.
template <class Holds>
std::optional<TextLine> firstLineWhere(std::string_view wholeText, std::size_t from, Holds holds) {
    for (LineWalk walk(wholeText); const std::optional<TextLine> line = walk.next();)
        if (line->number >= from && holds(*line)) return line;
    return std::nullopt;
}

// The last line for which `holds(line)` is true.
template <class Holds>
std::optional<TextLine> lastLineWhere(std::string_view wholeText, Holds holds) {
    std::optional<TextLine> last;
    for (LineWalk walk(wholeText); const std::optional<TextLine> line = walk.next();)
        if (holds(*line)) last = line;
    return last;
}

std::size_t lineCount(std::string_view wholeText);
// Line k, empty when the text has fewer lines.
std::string_view lineAt(std::string_view wholeText, std::size_t lineNumber);

std::string lowered(std::string_view text);
std::string trimmed(std::string_view text);  // blanks and tabs off both ends
bool isBlank(std::string_view line);

// needle is given in lower case; the text's letters A to Z count as lower case.
bool holdsIgnoringCase(std::string_view text, std::string_view needle);
// The first line from `from` on that holds the needle (lower case) anywhere.
std::optional<std::size_t> firstLineHolding(const std::vector<std::string>& lines, std::string_view needle,
                                            std::size_t from = 0);
std::optional<std::size_t> firstLineHolding(std::string_view wholeText, std::string_view needle,
                                            std::size_t from = 0);
