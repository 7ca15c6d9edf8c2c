// Finding and reading the REXX command file that "cmd.exe /c FILE" runs.
#pragma once

#include <filesystem>
#include <string>

namespace cmd {

enum class ReadOutcome { read, notFound, cannotRead, tooLarge, holdsNul };

struct CommandFile {
    ReadOutcome outcome = ReadOutcome::notFound;
    std::filesystem::path path;  // absolute: the file tried, when one exists
    std::string text;            // when read: the text as a text-mode read gives it
    std::string reason;          // when cannotRead: the system's reason
    std::size_t nulLine = 0;     // when holdsNul: the line (from 1) of the first NUL byte
};

// Finds FILE when it is a file, else FILE.cmd, and reads it whole. Only the name given is tried:
// PATH is not searched and no other extension is. The text has a carriage return before each
// line feed and one final Ctrl-Z dropped. notFound: neither name exists; cannotRead: the name that
// exists is no regular file or cannot be read (reason says why); tooLarge: it holds more than
// kMaxCommandFileBytes (os2/commandfilelimit.h), and nothing more than that is read; holdsNul:
// it holds a NUL byte, where the interpreter would silently stop reading, and the text is empty.
CommandFile readCommandFile(const std::string& name);

}  // namespace cmd
