// The three lines of the REXX header text that the front end owns: the name line
// "/* <name> */" (line 0), the emulator-directory line "'set kavrundir=<dir>'" and the
// temporary-directory line "'set temp=<dir>'". Every other line is the user's. The two
// directory lines stand between the name line and the marker line (found below the name line as
// a load finds it, fileformat.h), whose lines after it are the emulator's settings, not REXX;
// they are looked for there only.
#pragma once

#include "logic/editortext.h"

#include <optional>
#include <string>

inline constexpr char kNameRefused[] = "Name can't hold /*, */ or a line break";
inline constexpr char kQuoteRefused[] = "Directory can't hold a single quote";
inline constexpr char kLineBreakRefused[] = "Directory can't hold a line break";

// A directory goes between single quotes and a name inside a comment: a "'" in the one, a "/*"
// or "*/" in the other would end them early and break the command file. Each is plain text in
// the other.
bool fitsRexxString(const std::string& directory);
bool fitsRexxComment(const std::string& name);
// The message that refuses a value for its line, or nothing when it fits: it must fit the string
// or the comment and stay one line (a carriage return or line feed would split it).
std::optional<std::string> directoryRefusal(const std::string& directory);
std::optional<std::string> nameRefusal(const std::string& name);

struct RexxHeaderValues {
    // From the first '*' on: stars and blanks skipped, up to the next '*' or the end of that
    // line, trailing blanks off; none when the text has no '*'.
    std::optional<std::string> objectName;
    // After the first "set temp=" (any case) up to the next "'" or the line's end, case kept.
    std::optional<std::string> tempDirectory;
};
RexxHeaderValues parseRexxHeader(const std::string& header);

// Each returns false and writes nothing when the value does not fit (a directory refused above).
// The name line replaces line 0 when that is one whole comment alone ("/* Game */"); any other
// line 0 (a comment that spans lines, code, a comment with code after it) moves down below the
// new name line, so a header that ran still runs.
bool setNameLine(EditorText& header, const std::string& name);
// Replaces the first temporary-directory line, else goes below the emulator-directory line,
// else becomes line 1.
bool setTempDirectoryLine(EditorText& header, const std::string& directory);
// Replaces the first emulator-directory line, else becomes line 2 of a header of three lines or
// more, else the last line.
bool setEmulatorDirectoryLine(EditorText& header, const std::string& directory);
