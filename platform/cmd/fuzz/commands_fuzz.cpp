// cmd.exe's own part: the command file read as text, the source made from it for the
// interpreter's start call, and each line through the command environment. Program starts are
// recorded, never made; a line's folder change holds only until the input ends, and variables set
// are taken back then.
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "commandfile.h"
#include "commands.h"
#include "fuzz_file.h"
#include "rexx.h"

extern char** environ;

namespace {

constexpr std::string_view kLeadingClause = "nop;";

cmd::ProgramRun record(const std::string&, const std::vector<std::string>&) { return {0, 0}; }

const std::vector<std::string>& originalEnvironment() {
    static const std::vector<std::string> original = [] {
        std::vector<std::string> entries;
        for (char** entry = environ; *entry; ++entry) entries.emplace_back(*entry);
        return entries;
    }();
    return original;
}

void restoreWorld() {
    ::clearenv();
    for (const std::string& entry : originalEnvironment()) ::putenv(const_cast<char*>(entry.c_str()));
    if (::chdir(fuzzsupport::scratchDirectory().c_str()) != 0) std::abort();
}

// Up to the first NUL, which is all the interpreter reads, the null clause begins the first line,
// or the second when the first begins "#!"; taking it out (and a line break put before it) gives
// the text back.
void checkPrepared(const std::string& text) {
    std::string source = text;
    cmd::prepareSource(source);
    const std::string_view seen = std::string_view(source).substr(0, source.find('\0'));
    const std::size_t at = seen.starts_with("#!") ? seen.find_first_of("\r\n") + 1 : 0;
    if ((at == 0 && seen.starts_with("#!")) || seen.substr(at, kLeadingClause.size()) != kLeadingClause)
        std::abort();
    source.erase(at, kLeadingClause.size());
    if (source != text && !(at > 0 && source.erase(at - 1, 1) == text)) std::abort();
}

// A text-mode read drops one final Ctrl-Z, a leading byte order mark and the carriage return of
// each CR LF, nothing else.
std::size_t textModeSize(std::string_view bytes) {
    if (!bytes.empty() && bytes.back() == '\x1A') bytes.remove_suffix(1);
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    std::size_t size = bytes.size();
    for (auto at = bytes.find("\r\n"); at != std::string_view::npos; at = bytes.find("\r\n", at + 2)) --size;
    return size;
}

void runLines(const std::string& text) {
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        cmd::runCommand(std::string_view(text).substr(start, end - start), record);
        start = end + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    originalEnvironment();
    restoreWorld();
    const std::string path = fuzzsupport::writeInput(data, size);
    const cmd::CommandFile file = cmd::readCommandFile(path);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const bool holdsNul = bytes.find('\0') != std::string_view::npos;
    if (file.outcome == cmd::ReadOutcome::holdsNul && !holdsNul) std::abort();
    if (file.outcome != cmd::ReadOutcome::read) return 0;
    if (holdsNul || file.text.size() != textModeSize(bytes)) std::abort();
    checkPrepared(file.text);
    runLines(file.text);
    restoreWorld();
    return 0;
}
