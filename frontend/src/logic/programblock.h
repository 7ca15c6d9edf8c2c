// The lines of the program block as the parse and the writers find them: the non-blank lines
// between the markers, the program line among them, and the exit line below the end marker.
#pragma once

#include "logic/editortext.h"
#include "logic/markedsection.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr char kLoadfix[] = "loadfix -";

class ProgramControls;

struct BlockLine {
    std::size_t number;  // in the whole text
    std::string text;    // blanks and tabs off both ends
};

// The non-blank lines strictly between the markers, or below a start marker without an end.
std::vector<BlockLine> blockLines(std::string_view wholeText, const MarkedSection& block);

// The drive line is the first; the cd line the first later line holding "cd ". Nothing without one.
std::optional<std::size_t> cdLineIndex(const std::vector<BlockLine>& body);
// The line after the cd line, which names the program; nothing when there is none.
std::optional<std::size_t> programLineIndex(const std::vector<BlockLine>& body);
// The first line holding "loadfix -", letter case ignored: the one that says Eatmem and its size.
std::optional<std::size_t> loadfixLineIndex(const std::vector<BlockLine>& body);

// Eatmem on, with the digits right after "loadfix -" as its size (maybe none), when the line
// holds "loadfix -"; off otherwise, the size left as it was.
void readEatmem(std::string_view line, ProgramControls& controls);
// The program line without "loadfix -<size> ": the file name and whatever follows it.
std::string fileOf(const std::string& programLine);

// The first line below the end marker that is "exit", blanks and letter case aside; a line of the
// mount section is the mount list's, never the exit line.
std::optional<std::size_t> exitLineBelow(std::string_view wholeText, std::size_t endMarker);

// Makes "exit" stand directly below the end marker when closeOnExit, and removes the first exit
// line below it otherwise.
void placeExitLine(EditorText& autoexec, std::size_t endMarker, bool closeOnExit);
