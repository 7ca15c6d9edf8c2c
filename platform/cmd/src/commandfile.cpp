#include "commandfile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "os2/commandfilelimit.h"

namespace cmd {

namespace {

namespace fs = std::filesystem;

constexpr char kCtrlZ = '\x1A';
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";  // an editor may put it first
constexpr std::size_t kReadPiece = 64 * 1024;  // bytes asked of one read

// FILE when it is a regular file, else FILE.cmd when it is one, else the first that exists in
// any form, so its read says what is wrong with it.
std::optional<fs::path> chooseFile(const std::string& name) {
    if (name.empty()) return std::nullopt;
    const fs::path candidates[] = {name, name + ".cmd"};
    std::error_code ignored;
    for (const fs::path& candidate : candidates)
        if (fs::is_regular_file(candidate, ignored)) return candidate;
    for (const fs::path& candidate : candidates)
        if (fs::exists(fs::symlink_status(candidate, ignored))) return candidate;
    return std::nullopt;
}

// Reads up to one byte past the limit, so an oversized file is told apart without reading it all.
bool readBounded(int fd, std::string& bytes, std::string& reason) {
    for (;;) {
        const std::size_t room = kMaxCommandFileBytes + 1 - bytes.size();
        if (room == 0) return true;
        const std::size_t had = bytes.size();
        bytes.resize(had + std::min(room, kReadPiece));
        const ssize_t got = ::read(fd, bytes.data() + had, bytes.size() - had);
        bytes.resize(had + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
        if (got == 0) return true;
        if (got < 0 && errno != EINTR) {
            reason = std::strerror(errno);
            return false;
        }
    }
}

// O_NONBLOCK keeps open() from waiting on a FIFO; the type is checked on the descriptor read.
bool readFile(const fs::path& path, std::string& bytes, std::string& reason) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    struct stat info {};
    bool read = false;
    if (::fstat(fd, &info) != 0) reason = std::strerror(errno);
    else if (S_ISDIR(info.st_mode)) reason = std::strerror(EISDIR);
    else if (!S_ISREG(info.st_mode)) reason = "not a regular file";
    else read = readBounded(fd, bytes, reason);
    ::close(fd);
    return read;
}

// In place, so the text is held once.
void toTextMode(std::string& text) {
    if (!text.empty() && text.back() == kCtrlZ) text.pop_back();
    const std::size_t start = text.starts_with(kUtf8Bom) ? kUtf8Bom.size() : 0;
    std::size_t kept = 0;
    for (std::size_t i = start; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        text[kept++] = text[i];
    }
    text.resize(kept);
}

void refuseNul(CommandFile& file) {
    const std::size_t nul = file.text.find('\0');
    if (nul == std::string::npos) return;
    file.outcome = ReadOutcome::holdsNul;
    file.nulLine = 1 + static_cast<std::size_t>(std::count(file.text.begin(), file.text.begin() + nul, '\n'));
    file.text.clear();
}

}  // namespace

CommandFile readCommandFile(const std::string& name) {
    CommandFile file;
    const auto chosen = chooseFile(name);
    if (!chosen) return file;
    file.path = fs::absolute(*chosen);
    if (!readFile(file.path, file.text, file.reason)) {
        file.outcome = ReadOutcome::cannotRead;
    } else if (file.text.size() > kMaxCommandFileBytes) {
        file.outcome = ReadOutcome::tooLarge;
        file.text.clear();
    } else {
        toTextMode(file.text);
        file.outcome = ReadOutcome::read;
        refuseNul(file);
    }
    return file;
}

}  // namespace cmd
