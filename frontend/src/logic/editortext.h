// What the text logic needs of an editor: its whole text and its line operations. Lines are
// numbered from 0, every break in the whole text is CR LF, the number of a line is the count of
// carriage returns before it, and N, the number of lines, does not count an empty last line.
// The pages hand in their multi-line editors; tests hand in a bare editor.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class EditorText {
public:
    virtual ~EditorText() = default;

    virtual std::string wholeText() const = 0;
    // Below N: inserted with a break at the start of line k. Otherwise appended: a break first
    // when the editor is not empty, then the line, with no break after it.
    virtual void addLine(const std::string& line, std::size_t lineNumber) = 0;
    virtual void addLineAsLast(const std::string& line) = 0;
    // A line the text does not have removes nothing.
    virtual void removeLine(std::size_t lineNumber) = 0;
    virtual void removeAll() = 0;
    // The whole text becomes `text` in one change, whatever its length.
    virtual void replaceAll(std::string text) = 0;
};

// The number of the line that holds the position: the carriage returns in front of it.
std::size_t lineNumberAt(const std::string& wholeText, std::size_t position);

// The whole text with every line break as one line feed, as a text stream writes it (CR LF on
// disk). CR LF and a lone CR are the editor's breaks; a lone LF stays as it is.
std::string withLineFeeds(std::string_view wholeText);
