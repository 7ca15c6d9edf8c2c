/*
 * A multi-line editor keeps its whole text in the base text control and treats a carriage return,
 * optionally followed by a line feed, as one line break. Each line operation copies the text,
 * edits the copy at offsets found by startOfLine, and writes it back through replaceText, which
 * goes through setText. The cursor is a byte offset clamped to the text length. Importing reads a
 * regular file, drops control bytes and inserts the result at the cursor, while exporting writes
 * the text as it stands.
 */
#include "ocl/multilineedit.h"

#include "ocl/iexception.h"
#include "os2/regularfile.h"
#include "os2/textstream.h"

#include <algorithm>
#include <cerrno>
#include <fstream>

namespace {

// Files are read in blocks of 65536 bytes.
constexpr std::size_t kChunk = 1 << 16;

// The start of line k, or the text's end when it has fewer line breaks than k.
std::size_t startOfLine(const std::string& text, unsigned long lineNumber) {
    std::size_t position = 0;
    for (unsigned long line = 0; line < lineNumber; ++line) {
        const std::size_t cr = text.find('\r', position);
        if (cr == std::string::npos) return text.size();
        position = cr + 1;
        if (position < text.size() && text[position] == '\n') ++position;
    }
    return position;
}

bool endsWithLineBreak(const std::string& text) {
    // Both forms of break are checked, since a text ending in "\r\n" does not end with '\r'.
    return text.ends_with('\r') || text.ends_with("\r\n");
}

bool isKept(unsigned char c) {
    // Keeps tab, return, line feed and every byte from space upward except 0x7F, so bytes above
    // 0x7F pass through.
    return c == '\t' || c == '\r' || c == '\n' || (c >= 0x20 && c != 0x7F);
}

std::string editorTextOf(const std::string& bytes) {
    std::string result;
    for (const char c : bytes) {
        if (!isKept(static_cast<unsigned char>(c))) continue;
        // A bare line feed gets a return in front of it, so "a\nb" becomes "a\r\nb", while an
        // existing "\r\n" stays as it is.
        if (c == '\n' && !result.ends_with('\r')) result += '\r';
        result += c;
    }
    return result;
}

// Anything but a regular file (a folder, a FIFO that would make the reading wait) is refused, as
// a file that cannot be opened or read is: the class library's error, with the system's reason.
std::string contentsOf(const char* fileName) {
    const auto cannotRead = [&](int error) {
        return IException(IString("Cannot open the file " + std::string(fileName) + ": " +
                                  os2::errorText(error)));
    };
    os2::RegularFile file(fileName);
    if (!file.isOpen()) throw cannotRead(file.error());
    std::string contents;
    std::string chunk(kChunk, '\0');
    // A read of 0 ends the loop and a negative read throws with the current errno; otherwise only
    // the bytes read are appended from the chunk.
    for (ssize_t got; (got = file.read(chunk.data(), chunk.size())) != 0;) {
        if (got < 0) throw cannotRead(errno);
        contents.append(chunk, 0, static_cast<std::size_t>(got));
    }
    return contents;
}

}  // namespace

IMultiLineEdit::IMultiLineEdit(unsigned long id, IWindow* parent, IWindow* owner,
                               const IRectangle& rect, const Style& style)
    : ITextControl(id, parent, owner, rect, style) {
    announceCreation();
}

void IMultiLineEdit::replaceText(std::string whole) { setText(IString(std::move(whole))); }

// The text may have changed under the cursor through setText.
unsigned long IMultiLineEdit::cursorPosition() const {
    return std::min<unsigned long>(cursor_, text().length());
}

unsigned long IMultiLineEdit::numberOfLines() const {
    const std::string& whole = text().str();
    if (whole.empty()) return 0;
    const auto breaks = static_cast<unsigned long>(std::count(whole.begin(), whole.end(), '\r'));
    // Each break counts one line, plus one for a last line without a break: "a\rb" has 2 lines,
    // "a\r" has 1 and the empty text has 0.
    return endsWithLineBreak(whole) ? breaks : breaks + 1;
}

IMultiLineEdit& IMultiLineEdit::addLine(const IString& line, unsigned long lineNumber) {
    std::string whole = text().str();
    // Inside the text, the new line goes in front of line lineNumber with its own "\r\n". A number
    // at or past the end appends after a new break, so appending to "a" gives "a\r\nline".
    if (lineNumber < numberOfLines()) {
        whole.insert(startOfLine(whole, lineNumber), line.str() + "\r\n");
    } else {
        if (!whole.empty()) whole += "\r\n";
        whole += line.str();
    }
    replaceText(std::move(whole));
    return *this;
}

IMultiLineEdit& IMultiLineEdit::addLineAsLast(const IString& line) {
    // Any number past the last line appends, so this always adds at the end.
    return addLine(line, numberOfLines() + 1);
}

IMultiLineEdit& IMultiLineEdit::removeLine(unsigned long lineNumber) {
    if (lineNumber >= numberOfLines()) return *this;
    std::string whole = text().str();
    const std::size_t start = startOfLine(whole, lineNumber);
    // Erases from this line's start to the next line's start, which takes the line's break with
    // it; for the last line, startOfLine returns the end of the text.
    whole.erase(start, startOfLine(whole, lineNumber + 1) - start);
    replaceText(std::move(whole));
    return *this;
}

IMultiLineEdit& IMultiLineEdit::removeAll() {
    replaceText({});
    return *this;
}

IMultiLineEdit& IMultiLineEdit::setCursorPosition(unsigned long position) {
    // Clamped so the cursor never passes the end of the text.
    cursor_ = std::min<unsigned long>(position, text().length());
    changed(IWindowAspect::selection);
    return *this;
}

IMultiLineEdit& IMultiLineEdit::setCursorLinePosition(unsigned long lineNumber) {
    // A line number past the end puts the cursor at the end of the text.
    return setCursorPosition(static_cast<unsigned long>(startOfLine(text().str(), lineNumber)));
}

IMultiLineEdit& IMultiLineEdit::importFromFile(const char* fileName) {
    const std::string bytes = contentsOf(fileName);
    std::string whole = text().str();
    // The converted file text goes in at the clamped cursor, and the cursor then returns to 0.
    whole.insert(cursorPosition(), editorTextOf(bytes));
    replaceText(std::move(whole));
    return setCursorPosition(0);
}

unsigned long IMultiLineEdit::exportToFile(const char* fileName) const {
    const std::string& whole = text().str();
    // An empty text writes no file and returns 0, as does a failed open or write; otherwise the
    // count includes the one byte written after the text.
    if (whole.empty()) return 0;
    std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
    if (!file) return 0;
    file << whole << '\x1a';
    file.close();
    return file ? static_cast<unsigned long>(whole.size() + 1) : 0;
}
