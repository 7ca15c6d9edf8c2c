// The two file formats: a command file is the REXX header text, the settings text, the autoexec
// text and the end line "#end */"; a settings file is the settings text and the autoexec text.
// Splitting takes a file's lines and hands back each text's lines; composing takes the editors'
// whole texts (CR LF breaks) and gives the file's content with LF breaks, as a text stream takes it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The longest line the REXX interpreter runs, in a comment or out: a longer one fails the whole file.
inline constexpr std::size_t kLongestCommandFileLine = 100000;  // bytes, without the line end

struct SplitTexts {
    std::vector<std::string> header, settings, autoexec;
};

// The marker line from `from` on: the first line that begins with "KAVRUN_CONF", as the loader
// finds it, or, when none does, the first that holds it; letter case ignored. Nothing without one.
std::optional<std::size_t> markerLine(const std::vector<std::string>& lines, std::size_t from = 0);

// The header runs through the marker line and one line more. The settings text runs on through
// the first line holding "[autoexec]" and one line more; the autoexec text to the end line. The
// end line and whatever follows it join no text. Letter case is ignored throughout. Nothing
// without a marker line.
std::optional<SplitTexts> splitCommandFile(const std::vector<std::string>& lines);

// Needs a line holding "[sdl]". The settings text runs through the first line holding "[autoexec]";
// the line after that joins it only when it begins with '#'; the rest is the autoexec text, up to an
// end line, should one be there. The header stays empty.
std::optional<SplitTexts> splitSettingsFile(const std::vector<std::string>& lines);

// Whether a loaded autoexec text brings its own sections, or they are to be built.
bool holdsMountSection(const std::vector<std::string>& autoexec);
bool holdsProgramSection(const std::vector<std::string>& autoexec);

// Each text loses its carriage returns and ends with a line feed (an empty text is one empty line).
std::string composeCommandFile(const std::string& header, const std::string& settings,
                               const std::string& autoexec);
std::string composeSettingsFile(const std::string& settings, const std::string& autoexec);

// The message that refuses a command-file save, or nothing when the texts make a sound file. The
// lines are checked as the file holds them: the header needs a line beginning with "KAVRUN_CONF"
// and exactly one line after it (the loader copies that line as the emulator's first); the
// settings and autoexec texts, which the file holds inside a REXX comment, can hold no "/*" or
// "*/"; no text can hold a Ctrl-Z (a reader ends the file there); no line can be longer than
// kLongestCommandFileLine, nor the file, CR LF line ends counted, larger than kMaxCommandFileBytes.
std::optional<std::string> commandFileRefusal(const std::string& header, const std::string& settings,
                                              const std::string& autoexec);
