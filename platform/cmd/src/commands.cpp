/*
 * Interprets one command line for the CMD environment. Leading blanks are dropped first. Then a
 * leading SET or CD word, in any letter case, picks setVariable or changeDirectory, and a bare
 * drive letter with a colon succeeds while doing nothing. Every other line is split into words and
 * handed to the ProgramRunner. Only a program that could not be started sets failed in the
 * CommandOutcome.
 */
#include "commands.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <unistd.h>

#include "os2/process.h"
#include "os2/starterror.h"
#include "output.h"

namespace cmd {

namespace {

constexpr int kNotStartedRc = -3;  // what REXX reports for a command it cannot find
// RC for a set or cd that fails; unlike kNotStartedRc it leaves failed false, so REXX sees an
// ordinary non-zero RC.
constexpr int kFailedRc = 1;
constexpr std::string_view kBlanks = " \t";

std::string_view withoutLeadingBlanks(std::string_view s) {
    auto first = s.find_first_not_of(kBlanks);
    return first == std::string_view::npos ? std::string_view() : s.substr(first);
}

std::string_view trimmed(std::string_view s) {
    s = withoutLeadingBlanks(s);
    // An all-blank view is already empty here, so find_last_not_of gives npos, npos + 1 wraps to
    // 0, and the result stays empty.
    return s.substr(0, s.find_last_not_of(kBlanks) + 1);
}

std::string upperCase(std::string_view s) {
    std::string upper(s);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

// The text after a leading command word (any letter case) and the blanks that follow it; nothing
// when the line does not begin with that word.
std::optional<std::string_view> afterWord(std::string_view line, std::string_view word) {
    if (line.size() < word.size() || upperCase(line.substr(0, word.size())) != word) return std::nullopt;
    std::string_view rest = line.substr(word.size());
    // The word must end at a blank or at the line's end, so "SETX" is no SET and is started as a
    // program, while a bare "SET" yields an empty rest.
    if (!rest.empty() && kBlanks.find(rest.front()) == std::string_view::npos) return std::nullopt;
    auto start = rest.find_first_not_of(kBlanks);
    return start == std::string_view::npos ? std::string_view() : rest.substr(start);
}

bool isDriveChange(std::string_view line) {
    line = trimmed(line);
    return line.size() == 2 && std::isalpha(static_cast<unsigned char>(line[0])) && line[1] == ':';
}

CommandOutcome setVariable(std::string_view assignment) {
    auto eq = assignment.find('=');
    std::string name = upperCase(trimmed(assignment.substr(0, eq)));
    // Only the name is trimmed and the value is kept byte for byte, so "set path = a b" sets PATH
    // to " a b"; a missing "=" or a blank name is reported and fails.
    if (eq == std::string_view::npos || name.empty()) {
        report("set needs NAME=VALUE");
        return {kFailedRc, false};
    }
    std::string value(assignment.substr(eq + 1));
    int rc = value.empty() ? ::unsetenv(name.c_str()) : ::setenv(name.c_str(), value.c_str(), 1);
    return {rc == 0 ? 0 : kFailedRc, false};
}

CommandOutcome changeDirectory(std::string_view folder) {
    std::string path;
    // Rejoining the split words removes quotes and collapses runs of blanks: cd "My  Dir" keeps
    // both blanks, while cd My  Dir goes to "My Dir".
    for (const std::string& word : splitCommandLine(folder)) path += (path.empty() ? "" : " ") + word;
    if (::chdir(path.c_str()) == 0) return {};
    report("cannot change to " + path);
    return {kFailedRc, false};
}

CommandOutcome startAndWait(std::string_view line, ProgramRunner run) {
    std::vector<std::string> words = splitCommandLine(line);
    if (words.empty()) return {};
    std::vector<std::string> arguments(words.begin() + 1, words.end());
    const ProgramRun ran = run(words.front(), arguments);
    if (ran.status) return {*ran.status, false};
    // ENOENT also comes from a program found whose script interpreter is missing.
    const auto found = os2::findProgram(words.front());
    if (!found) report(words.front() + " not found");
    else report("cannot start " + words.front() + ": " + os2::startErrorText(*found, ran.error));
    return {kNotStartedRc, true};
}

}  // namespace

CommandOutcome runCommand(std::string_view line, ProgramRunner run) {
    line = withoutLeadingBlanks(line);
    if (auto assignment = afterWord(line, "SET")) return setVariable(*assignment);
    if (auto folder = afterWord(line, "CD")) return changeDirectory(*folder);
    if (isDriveChange(line)) return {};
    return startAndWait(line, run);
}

std::vector<std::string> splitCommandLine(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && kBlanks.find(c) != std::string_view::npos) {
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(std::move(word));
    return words;
}

}  // namespace cmd
