/*
 * Keeps the newest kLines output lines, each at most kLineBytes. add splits pieces at '\n' into
 * current_. finishLine swaps the finished line into the ring, either growing lines_ or overwriting
 * the slot at oldest_. text reads the ring from oldest_, then adds the unfinished line.
 */
#include "outputtail.h"

#include <utility>

namespace {

constexpr std::string_view kCut = "...";

bool isUtf8Continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

std::size_t utf8SequenceLength(char lead) {
    const auto byte = static_cast<unsigned char>(lead);
    // The length follows the lead byte's high bits: 0xF0 and above gives four, 0xE0 three, 0xC0
    // two. An ASCII byte or a stray continuation byte gives one.
    return byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
}

// A character cut in two is dropped whole.
void markCut(std::string& line) {
    std::size_t start = line.size();
    while (start > 0 && isUtf8Continuation(line[start - 1])) --start;
    // A line ending in 0xE2 and one continuation byte: start steps back once, and two bytes remain
    // of a three-byte sequence, so both are dropped.
    if (start > 0 && line.size() - (start - 1) < utf8SequenceLength(line[start - 1])) line.resize(start - 1);
    line += kCut;
}

}  // namespace

void OutputTail::add(std::string_view piece) {
    while (!piece.empty()) {
        const std::size_t lineEnd = piece.find('\n');
        const std::string_view part = piece.substr(0, lineEnd);
        // current_ never exceeds kLineBytes, so room is zero at worst. The substr then appends
        // nothing, but a non-empty part still marks the cut.
        const std::size_t room = kLineBytes - current_.size();
        current_.append(part.substr(0, room));
        // The flag stays set across pieces until finishLine clears it.
        currentCut_ = currentCut_ || part.size() > room;
        if (lineEnd == std::string_view::npos) return;
        finishLine();
        piece.remove_prefix(lineEnd + 1);
    }
}

// Swapped into the ring, so the strings keep their room for the lines to come.
void OutputTail::finishLine() {
    if (currentCut_) markCut(current_);
    else if (!current_.empty() && current_.back() == '\r') current_.pop_back();
    if (lines_.size() < kLines) {
        lines_.emplace_back();
        std::swap(lines_.back(), current_);
    } else {
        std::swap(lines_[oldest_], current_);
        // With the ring full and oldest_ 3, slot 3 gets the new line and the ring now starts at
        // slot 4.
        oldest_ = (oldest_ + 1) % kLines;
    }
    current_.clear();
    currentCut_ = false;
}

std::string OutputTail::text() const {
    const bool unfinished = !current_.empty() || currentCut_;
    // A full ring with an unfinished line drops its oldest finished line, so at most kLines lines
    // are shown.
    const std::size_t shown = unfinished && lines_.size() == kLines ? kLines - 1 : lines_.size();
    std::string text;
    for (std::size_t n = lines_.size() - shown; n < lines_.size(); ++n)
        text += lines_[(oldest_ + n) % lines_.size()] + "\n";
    if (!unfinished) return text;
    std::string last = current_;
    if (currentCut_) markCut(last);
    return text + last + "\n";
}
