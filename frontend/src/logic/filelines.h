// A text file read as whole lines for the loaders, and the letter-case-blind tests they make.
#pragma once

#include <string>
#include <string_view>
#include <vector>

enum class FileRead {
    Read,
    CannotOpen,  // also a read error part way
    LineTooLong, // a line over kLongestLine: not a text of ours (a binary picked by mistake)
};

inline constexpr std::size_t kLongestLine = 1 << 20;

struct FileLines {
    FileRead status = FileRead::CannotOpen;
    std::vector<std::string> lines;  // without their line ends; empty unless Read
};

// Reads as a text file: CR LF or LF ends a line, a Ctrl-Z ends the text.
FileLines readFileLines(const std::string& path);

// needle is given in lower case; the line's letters A to Z count as lower case.
bool containsIgnoringCase(std::string_view line, std::string_view needle);
bool beginsIgnoringCase(std::string_view line, std::string_view needle);
