#include "os2/starterror.h"

#include <algorithm>
#include <cerrno>
#include <optional>

#include "os2/regularfile.h"
#include "os2/textstream.h"

namespace os2 {

namespace {

constexpr std::string_view kScriptMark = "#!";
constexpr std::string_view kBlanks = " \t";
constexpr std::size_t kFirstLineRead = 256;  // the most of that line the system itself reads

// The interpreter that a script's first line names, without its argument; nothing when the file
// is no script or cannot be read.
std::optional<std::string> scriptInterpreter(const std::filesystem::path& program) {
    RegularFile file(program);
    std::string head(kFirstLineRead, '\0');
    const ssize_t got = file.isOpen() ? file.read(head.data(), head.size()) : -1;
    head.resize(static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
    if (!head.starts_with(kScriptMark)) return std::nullopt;
    const std::string_view line =
        std::string_view(head).substr(kScriptMark.size(), head.find('\n') - kScriptMark.size());
    const std::size_t start = line.find_first_not_of(kBlanks);
    if (start == std::string_view::npos) return std::nullopt;
    return std::string(line.substr(start, line.find_first_of(" \t\r", start) - start));
}

}  // namespace

std::string startErrorText(const std::filesystem::path& program, int error) {
    std::error_code ignored;
    if (error != ENOENT || !std::filesystem::exists(program, ignored)) return errorText(error);
    const auto interpreter = scriptInterpreter(program);
    if (!interpreter || std::filesystem::exists(*interpreter, ignored)) return errorText(error);
    return "its interpreter " + *interpreter + " does not exist";
}

}  // namespace os2
