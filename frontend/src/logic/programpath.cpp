/*
 * Converts between a program path and the drive, cd and file lines that start it. programLinesFor
 * splits a drive-letter path at '\' and a host path at '/', strips leading separators from the
 * directory, and lets linesFor refuse a file name without a '.'. programPathFrom goes back the
 * other way, mapping drive c: onto the host root.
 */
#include "logic/programpath.h"

#include "logic/textlines.h"

#include <algorithm>
#include <cctype>

namespace {

bool beginsWithDrive(const std::string& path) {
    return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

std::string withSeparators(std::string path, char from, char to) {
    std::replace(path.begin(), path.end(), from, to);
    return path;
}

std::string withoutLeading(std::string text, char c) {
    // find_first_not_of gives npos for an empty text or one made only of c; min clamps npos to the
    // size, so substr yields an empty string instead of throwing.
    return text.substr(std::min(text.find_first_not_of(c), text.size()));
}

std::optional<ProgramLines> linesFor(const std::string& drive, const std::string& directory,
                                     const std::string& file) {
    if (file.find('.') == std::string::npos) return std::nullopt;
    return ProgramLines{drive, "cd \\" + directory, file};
}

}  // namespace

std::optional<ProgramLines> programLinesFor(const std::string& programPath) {
    if (beginsWithDrive(programPath)) {
        const std::size_t cut = programPath.find_last_of('\\');
        // Without any '\' the file starts right after the drive: "d:maze.exe" gives directory ""
        // and file "maze.exe".
        const std::size_t fileStart = cut == std::string::npos ? 2 : cut + 1;
        const std::string directory = cut == std::string::npos ? "" : programPath.substr(2, cut - 2);
        return linesFor(programPath.substr(0, 2), withoutLeading(directory, '\\'),
                        programPath.substr(fileStart));
    }
    const std::size_t slash = programPath.find_last_of('/');
    if (slash == std::string::npos) return std::nullopt;
    const std::string directory = withoutLeading(programPath.substr(0, slash), '/');
    return linesFor("c:", withSeparators(directory, '/', '\\'), programPath.substr(slash + 1));
}

std::string programPathFrom(const std::string& drive, const std::string& directory, const std::string& file) {
    if (lowered(drive) == "c:") {
        std::string host = "/" + withoutLeading(withSeparators(directory, '\\', '/'), '/');
        if (!host.ends_with('/')) host += '/';
        return host + file;
    }
    std::string path = drive + directory;
    if (!path.ends_with('\\')) path += '\\';
    return path + file;
}
