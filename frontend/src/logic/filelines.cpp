#include "filelines.h"

#include <algorithm>

#include "os2/textstream.h"

namespace {

// Only A to Z: the markers are ASCII, and no locale may change what a file means.
bool sameLetter(char fromLine, char fromNeedle) {
    const char lowered =
        fromLine >= 'A' && fromLine <= 'Z' ? static_cast<char>(fromLine - 'A' + 'a') : fromLine;
    return lowered == fromNeedle;
}

}  // namespace

FileLines readFileLines(const std::string& path) {
    FileLines result;
    os2::TextReader reader(path);
    if (!reader.isOpen()) return result;
    os2::TextLine line;
    // One byte past the bound shows a line that is too long without holding more of it.
    while (reader.readPart(line, kLongestLine + 1)) {
        if (line.text.size() > kLongestLine) {
            result.status = FileRead::LineTooLong;
            result.lines.clear();
            return result;
        }
        result.lines.push_back(std::move(line.text));
    }
    if (!reader.failed()) result.status = FileRead::Read;
    else result.lines.clear();
    return result;
}

bool containsIgnoringCase(std::string_view line, std::string_view needle) {
    return std::search(line.begin(), line.end(), needle.begin(), needle.end(), sameLetter) != line.end();
}

bool beginsIgnoringCase(std::string_view line, std::string_view needle) {
    return line.size() >= needle.size() &&
           std::equal(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(needle.size()), needle.begin(),
                      sameLetter);
}
