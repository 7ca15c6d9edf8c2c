// The multi-line editor. Its whole text is one string in which every line break is CR LF;
// lines are numbered from 0 and the number of a line is the count of carriage returns before
// it. N, the number of lines, does not count an empty last line.
#pragma once

#include "ocl/textcontrols.h"

class IMultiLineEdit : public ITextControl {
public:
    static constexpr Style wordWrap{1ul << 16};
    static constexpr Style horizontalScroll{1ul << 17};
    static constexpr Style verticalScroll{1ul << 18};
    static constexpr Style border{1ul << 19};
    static Style defaultStyle() { return visible | wordWrap | verticalScroll | border; }

    IMultiLineEdit(unsigned long id, IWindow* parent, IWindow* owner,
                   const IRectangle& rect = IRectangle(), const Style& style = defaultStyle());

    unsigned long numberOfLines() const;
    // Below N: the line and a break are inserted at the start of line k. Otherwise appended:
    // a break first when the editor is not empty, then the line, with no break after it.
    IMultiLineEdit& addLine(const IString& line, unsigned long lineNumber);
    IMultiLineEdit& addLineAsLast(const IString& line);
    // Removes line k with its break; a line the text does not have removes nothing.
    IMultiLineEdit& removeLine(unsigned long lineNumber);
    IMultiLineEdit& removeAll();

    unsigned long cursorPosition() const;
    IMultiLineEdit& setCursorPosition(unsigned long position);
    IMultiLineEdit& setCursorLinePosition(unsigned long lineNumber);

    // Keeps printable characters, tab, CR and LF, puts a CR before every LF that lacks one,
    // inserts the result at the cursor and moves the cursor to the start of the text.
    // Raises IException when the file cannot be opened or read: "Cannot open the file FILE: REASON".
    IMultiLineEdit& importFromFile(const char* fileName);
    // Writes the text and one byte 0x1A; an empty text writes nothing and leaves the file as
    // it was. Returns the bytes written, 0 when the file cannot be created.
    unsigned long exportToFile(const char* fileName) const;

private:
    void replaceText(std::string whole);

    unsigned long cursor_ = 0;
};
