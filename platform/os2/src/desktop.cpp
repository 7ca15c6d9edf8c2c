#include "os2/desktop.h"

#include <cerrno>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "caseless.h"
#include "desktopentry.h"
#include "os2/process.h"
#include "os2/record.h"
#include "os2/regularfile.h"
#include "os2/setupstring.h"
#include "os2/textstream.h"
#include "os2/userfile.h"
#include "privatefile.h"

namespace os2 {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kProgramClass = "WPProgram";
constexpr std::string_view kDesktop = "<WP_DESKTOP>";
constexpr std::string_view kCommandFileExtension = ".cmd";
constexpr std::string_view kIconExtension = ".ico";
constexpr std::string_view kExecKey = "Exec=";
constexpr mode_t kEntryMode = 0755;  // a new launcher on a desktop is trusted only when executable
// Entries of one title for other targets before the name is given up; far more than anyone makes.
constexpr unsigned kMostCopies = 100;

std::string lastError;

bool isCommandFile(const std::string& path) {
    return path.size() >= kCommandFileExtension.size() &&
           equalIgnoringCase(std::string_view(path).substr(path.size() - kCommandFileExtension.size()),
                             kCommandFileExtension);
}

std::string absolute(const std::string& path) {
    std::error_code ignored;
    return fs::absolute(path, ignored).string();
}

bool isFile(const std::string& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

// ICONFILE where that file is there; else, for a command file, the icon beside it under its base
// name, which the desktop showed by itself.
std::string iconFor(const ProgramSetup& setup) {
    if (!setup.iconFile.empty()) return isFile(setup.iconFile) ? absolute(setup.iconFile) : "";
    if (!isCommandFile(setup.exeName)) return "";
    fs::path beside = absolute(setup.exeName);
    beside.replace_extension(kIconExtension);
    return isFile(beside.string()) ? beside.string() : "";
}

std::optional<DesktopEntry> entryFor(std::string_view title, const ProgramSetup& setup) {
    DesktopEntry entry{std::string(title), {absolute(setup.exeName)}, iconFor(setup)};
    if (isCommandFile(setup.exeName)) {
        auto interpreter = findCommandInterpreter();
        if (!interpreter) return std::nullopt;
        entry.command.insert(entry.command.begin(), {interpreter->string(), "/c"});
    }
    entry.command.insert(entry.command.end(), setup.parameters.begin(), setup.parameters.end());
    return entry;
}

// The entry's Exec line: what it starts, its target.
std::string execLineOf(std::string_view text) {
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (text.substr(start, kExecKey.size()) == kExecKey)
            return std::string(text.substr(start, end - start));
        start = end + 1;
    }
    return {};
}

std::string execLineInFile(const fs::path& file) {
    TextReader reader(file);
    TextLine line;
    while (reader.readLine(line))
        if (line.text.compare(0, kExecKey.size(), kExecKey) == 0) return line.text;
    return {};
}

struct EntryFile {
    fs::path path;
    bool exists = false;  // an entry for the same target, to be updated
};

// The title's file name, or the first of its copies' names that is free or names an entry for the
// same target: an entry made for another target is never replaced.
std::optional<EntryFile> entryFileFor(std::string_view title, const std::string& text) {
    const fs::path folder = desktopFolder();
    const std::string target = execLineOf(text);
    for (unsigned copy = 1; copy <= kMostCopies; ++copy) {
        const auto name = desktopFileName(title, copy);
        if (!name) return std::nullopt;
        std::error_code error;
        const fs::path path = folder / *name;
        if (fs::symlink_status(path, error).type() == fs::file_type::not_found) return EntryFile{path, false};
        if (execLineInFile(path) == target) return EntryFile{path, true};
    }
    return std::nullopt;
}

bool writeEntry(const fs::path& path, const std::string& text) {
    std::error_code ignored;
    fs::create_directories(path.parent_path(), ignored);
    PrivateFile file(path);
    file.write(text);
    file.setMode(kEntryMode);
    if (file.commit()) return true;
    lastError = errorText(file.error());
    return false;
}

// The file's bytes as they are, line ends and all; nothing when it cannot be read.
std::optional<std::string> bytesOf(const fs::path& file) {
    RegularFile in(file);
    std::string bytes;
    if (!in.isOpen() || !readWhole(in.descriptor(), bytes)) return std::nullopt;
    return bytes;
}

// The user's entry keeps all but the keys made here, as a user's file is saved: through a link,
// with its mode.
bool updateEntry(const fs::path& path, const DesktopEntry& entry) {
    const std::optional<std::string> old = bytesOf(path);
    const std::optional<std::string> text = old ? updatedEntryText(*old, entry) : std::nullopt;
    if (text && (*text == *old || replaceUserFile(path, *text))) return true;
    lastError = "its entry " + path.string() + " cannot be rewritten";
    return false;
}

HOBJECT nextHandle() {
    static HOBJECT handles = 0;
    return ++handles;
}

HOBJECT refuse(std::string why) {
    lastError = std::move(why);
    return 0;
}

HOBJECT createEntry(std::string_view title, const ProgramSetup& setup, unsigned long flags) {
    auto entry = entryFor(title, setup);
    if (!entry) return refuse("cmd.exe was not found");
    auto text = desktopEntryText(*entry);
    if (!text) return refuse("a path in it is not UTF-8, which a desktop entry must be");
    auto file = entryFileFor(title, *text);
    if (!file) return refuse("no file name is left for its name");
    if (file->exists && flags == CO_FAILIFEXISTS) return refuse("it exists already");
    const bool written = file->exists ? updateEntry(file->path, *entry) : writeEntry(file->path, *text);
    return written ? nextHandle() : 0;
}

}  // namespace

const std::string& lastObjectError() { return lastError; }

}  // namespace os2

HOBJECT WinCreateObject(std::string_view className, std::string_view title, std::string_view setupString,
                        std::string_view location, unsigned long flags) {
    using namespace os2;
    lastError.clear();
    if (recordingStarts())
        return recordObject({std::string(className), std::string(title), std::string(setupString),
                             std::string(location), flags});
    if (className != kProgramClass || location != kDesktop)
        return refuse("only program objects on the desktop");
    const ProgramSetup setup = parseProgramSetup(setupString);
    if (setup.exeName.empty()) return refuse("no program is named");
    return createEntry(title, setup, flags);
}
