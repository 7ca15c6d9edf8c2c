// A text file read for the loaders: scanned for a marker without keeping it, then read line by line
// as an editor reads it; and the letter-case-blind tests the loaders make.
#pragma once

#include <functional>
#include <string>
#include <string_view>

enum class FileRead {
    Read,
    CannotOpen,  // also a read error part way
    LineTooLong, // a line over kLongestLine: not a text of ours (a binary picked by mistake)
};

inline constexpr std::size_t kLongestLine = 1 << 20;

enum class Found { nowhere, insideLine, atLineStart };

// How a read ended; for CannotOpen, why: an errno value or os2::kNotRegularFile.
struct ReadOutcome {
    FileRead status = FileRead::CannotOpen;
    int error = 0;
};

struct FileScan : ReadOutcome {
    Found found = Found::nowhere;
};

// Looks for the needle (lower case, without a line break) in the file, letter case ignored, holding
// a few bytes at a time whatever the file's size. Stops at the first place that begins a line
// (after CR, LF or the file's start), telling otherwise whether it was found inside a line. The
// status is never LineTooLong.
FileScan scanFile(const std::string& path, std::string_view needle);

// Hands the file's lines in order to `take`, each without its line end, until `take` returns false
// or the file ends. CR LF, LF and a lone CR each end a line; a Ctrl-Z is an ordinary character,
// except as the file's last byte, which is dropped. Memory stays bounded by the longest line.
using LineTaker = std::function<bool(std::string_view line)>;
ReadOutcome readFileLines(const std::string& path, const LineTaker& take);

// needle is given in lower case; the line's letters A to Z count as lower case.
std::size_t findIgnoringCase(std::string_view text, std::string_view needle, std::size_t from = 0);
bool containsIgnoringCase(std::string_view line, std::string_view needle);
bool beginsIgnoringCase(std::string_view line, std::string_view needle);
