// The last lines of a program's output, kept while it may write for hours: the newest lines
// only, each cut to a length a message can show, so what is kept stays small whatever comes.
// Once warm it takes in output without allocating.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class OutputTail {
public:
    static constexpr std::size_t kLines = 10;
    static constexpr std::size_t kLineBytes = 120;  // wider lines would not fit the message

    // Takes the next piece of output; a line may run over several pieces.
    void add(std::string_view piece);
    // The kept lines, oldest first, the last one unfinished when the output did not end with a
    // line break; each followed by '\n'. A line's CR before its LF is dropped; a cut line ends
    // in "...".
    std::string text() const;

private:
    void finishLine();

    std::vector<std::string> lines_;  // finished lines, a ring of at most kLines
    std::size_t oldest_ = 0;          // where the ring starts once full
    std::string current_;             // at most kLineBytes
    bool currentCut_ = false;
};
