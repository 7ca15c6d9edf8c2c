#include "filelines.h"

#include <algorithm>
#include <cerrno>

#include "os2/regularfile.h"
#include "os2/textstream.h"

namespace {

constexpr std::size_t kScanBlock = 1 << 20;  // the most read at once; a small file gets less

// Only A to Z: the markers are ASCII, and no locale may change what a file means.
bool sameLetter(char fromLine, char fromNeedle) {
    const char lowered =
        fromLine >= 'A' && fromLine <= 'Z' ? static_cast<char>(fromLine - 'A' + 'a') : fromLine;
    return lowered == fromNeedle;
}

bool matchesAt(std::string_view text, std::string_view needle, std::size_t at) {
    return at + needle.size() <= text.size() &&
           std::equal(needle.begin(), needle.end(), text.begin() + static_cast<std::ptrdiff_t>(at),
                      [](char fromNeedle, char fromText) { return sameLetter(fromText, fromNeedle); });
}

bool endsALine(char c) { return c == '\n' || c == '\r'; }

}  // namespace

// A character of the needle that has no other case is looked for first: memchr finds it fast.
std::size_t findIgnoringCase(std::string_view text, std::string_view needle, std::size_t from) {
    const std::size_t anchor = needle.find_first_not_of("abcdefghijklmnopqrstuvwxyz");
    if (anchor == std::string_view::npos) {
        for (std::size_t at = from; at + needle.size() <= text.size(); ++at)
            if (matchesAt(text, needle, at)) return at;
        return std::string_view::npos;
    }
    for (std::size_t at = text.find(needle[anchor], from + anchor); at != std::string_view::npos;
         at = text.find(needle[anchor], at + 1))
        if (matchesAt(text, needle, at - anchor)) return at - anchor;
    return std::string_view::npos;
}

// The block keeps the last needle.size() - 1 bytes of the one before, so a needle across two
// reads is found, and `before` the byte in front of the block.
FileScan scanFile(const std::string& path, std::string_view needle) {
    os2::RegularFile file(path);
    if (!file.isOpen()) return {{FileRead::CannotOpen, file.error()}};
    FileScan scan{{FileRead::Read, 0}, Found::nowhere};
    const std::size_t kept = needle.size() - 1;
    const auto readSize = static_cast<std::size_t>(std::min<std::uintmax_t>(kScanBlock, file.size() + 1));
    std::string block;
    char before = '\n';
    for (;;) {
        const std::size_t old = block.size();
        block.resize(old + readSize);
        const ssize_t got = file.read(block.data() + old, readSize);
        if (got < 0) return {{FileRead::CannotOpen, errno}};
        if (got == 0) return scan;
        block.resize(old + static_cast<std::size_t>(got));
        for (std::size_t at = findIgnoringCase(block, needle); at != std::string::npos;
             at = findIgnoringCase(block, needle, at + 1)) {
            const bool starts = endsALine(at == 0 ? before : block[at - 1]);
            scan.found = starts ? Found::atLineStart : Found::insideLine;
            if (starts) return scan;
        }
        const std::size_t drop = block.size() - std::min(kept, block.size());
        if (drop > 0) before = block[drop - 1];
        block.erase(0, drop);
    }
}

ReadOutcome readFileLines(const std::string& path, const LineTaker& take) {
    os2::TextReader reader(path, os2::TextMode::editor);
    if (!reader.isOpen()) return {FileRead::CannotOpen, reader.error()};
    os2::TextLine line;
    // One byte past the bound shows a line that is too long without holding more of it.
    while (reader.readPart(line, kLongestLine + 1)) {
        if (line.text.size() > kLongestLine) return {FileRead::LineTooLong, 0};
        if (!take(line.text)) return {FileRead::Read, 0};
    }
    return {reader.failed() ? FileRead::CannotOpen : FileRead::Read, reader.error()};
}

bool containsIgnoringCase(std::string_view line, std::string_view needle) {
    return findIgnoringCase(line, needle) != std::string_view::npos;
}

bool beginsIgnoringCase(std::string_view line, std::string_view needle) { return matchesAt(line, needle, 0); }
