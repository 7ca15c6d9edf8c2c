// A message's text laid out for a box that fits the screen. Each line that is wider than the
// room is broken at its last blank that fits (the blank gives way to the break), else after its
// last character that fits, never inside a UTF-8 character; a line keeps at least one
// character. When the lines are more than the room holds, the last line that fits says "..."
// for the rest. Nothing else of the text changes; lines are parted by '\n'.
#pragma once

#include <functional>
#include <string>
#include <string_view>

struct MessageRoom {
    double width;  // of a line, in the measure's units; below 0 counts as 0
    int lines;     // that fit; fewer than 2 count as 2
};

// The width a piece of text takes when drawn.
using TextMeasure = std::function<double(std::string_view)>;

std::string fittedMessage(std::string_view text, const MessageRoom& room, const TextMeasure& measure);
