/*
 * Fits message text into a room of a given width and number of lines, measured by the caller's
 * TextMeasure. Each '\n'-separated line is broken where it is too wide, at a blank if there is one
 * and otherwise after the last whole UTF-8 character that fits. Lines beyond the room are cut, and
 * a last line of "..." replaces them.
 */
#include "messagetext.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::string_view kRestLeftOut = "...";

// UTF-8 continuation bytes have the form 10xxxxxx, so any other byte starts a character.
bool startsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

// Where the longest start of the (non-empty) line that fits the width ends, after a whole
// character; after the first character when even that does not fit.
std::size_t fittingEnd(std::string_view line, double width, const TextMeasure& measure) {
    std::vector<std::size_t> ends;
    for (std::size_t at = 1; at <= line.size(); ++at)
        if (at == line.size() || startsCharacter(line[at])) ends.push_back(at);
    const auto fits = [&](std::size_t end) { return measure(line.substr(0, end)) <= width; };
    // The binary search relies on longer starts never measuring narrower, which makes fits true
    // for a leading run of ends.
    const auto tooWide = std::partition_point(ends.begin(), ends.end(), fits);
    return tooWide == ends.begin() ? ends.front() : *(tooWide - 1);
}

void addBroken(std::string_view line, double width, const TextMeasure& measure,
               std::vector<std::string>& lines) {
    // Each pass cuts off one line that fits and repeats on the rest until the rest fits.
    while (!line.empty() && measure(line) > width) {
        const std::size_t end = fittingEnd(line, width, measure);
        // Only a one-character line can end here, because fittingEnd returns size() only when the
        // first character is the whole line. It is kept overwide.
        if (end == line.size()) break;  // one character, wider than the room
        // A blank just after the fitting part also counts. For example, if "hello wo" fits in
        // "hello world", the search covers "hello wor", finds the blank at 5 and gives "hello".
        const std::size_t blank = line.substr(0, end + 1).rfind(' ');
        // A blank at 0 would leave an empty line, so it is ignored and the break falls after the
        // whole characters instead.
        const bool atBlank = blank != std::string_view::npos && blank > 0;
        lines.emplace_back(line.substr(0, atBlank ? blank : end));
        line.remove_prefix(atBlank ? blank + 1 : end);
    }
    lines.emplace_back(line);
}

}  // namespace

std::string fittedMessage(std::string_view text, const MessageRoom& room, const TextMeasure& measure) {
    std::vector<std::string> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        // When no '\n' remains, end - start is huge and substr takes the rest of the text. A
        // negative width counts as 0.
        addBroken(text.substr(start, end - start), std::max(room.width, 0.0), measure, lines);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // At least two lines are kept. With room for 3 and 5 lines made, the first 2 stay and "..."
    // follows.
    const auto kept = static_cast<std::size_t>(std::max(room.lines, 2));
    if (lines.size() > kept) {
        lines.resize(kept - 1);
        lines.emplace_back(kRestLeftOut);
    }
    // lines always holds something, because addBroken adds at least one line per call.
    std::string fitted = lines.front();
    for (std::size_t line = 1; line < lines.size(); ++line) fitted += '\n' + lines[line];
    return fitted;
}
