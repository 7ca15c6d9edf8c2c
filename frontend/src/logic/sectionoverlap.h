// Whether the mount section and the program block share a line. Each reaches from its start
// marker's line to its end marker's line; one that is not whole reaches only the marker line
// that its writer completes it beside: a start marker alone, and for the block a lone end
// marker. While they share a line, a write to either could take the other's lines, so no
// section write changes the text.
#pragma once

#include <string_view>

inline constexpr char kSectionsOverlap[] = "Mount and program sections overlap";

bool sectionsOverlap(std::string_view wholeText);
