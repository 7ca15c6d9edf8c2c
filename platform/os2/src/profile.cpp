#include "os2/profile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cctype>
#include <vector>

#include "os2/textstream.h"

#include "caseless.h"

namespace os2 {

namespace {

std::string nonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string_view trimmed(std::string_view s) {
    const char* blanks = " \t";
    auto first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// One line of the file, with what it means.
struct IniLine {
    std::string raw;
    std::string section;   // the section this line belongs to (or opens)
    bool opensSection = false;
    std::string key;       // empty unless the line is "key=value"
    std::string value;
};

// A byte order mark that an editor may put before the first line.
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::string_view withoutBom(std::string_view firstLine) {
    return firstLine.substr(0, kUtf8Bom.size()) == kUtf8Bom ? firstLine.substr(kUtf8Bom.size()) : firstLine;
}

std::vector<IniLine> readIni(const std::filesystem::path& path) {
    std::vector<IniLine> lines;
    TextReader reader(path);
    TextLine line;
    std::string section;
    while (reader.readLine(line)) {
        IniLine parsed{line.text, section, false, {}, {}};
        std::string_view text = trimmed(lines.empty() ? withoutBom(line.text) : std::string_view(line.text));
        if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
            section = std::string(trimmed(text.substr(1, text.size() - 2)));
            parsed.section = section;
            parsed.opensSection = true;
        } else if (auto eq = text.find('='); eq != std::string_view::npos && text.front() != ';') {
            parsed.key = std::string(trimmed(text.substr(0, eq)));
            parsed.value = std::string(trimmed(text.substr(eq + 1)));
        }
        lines.push_back(std::move(parsed));
    }
    return lines;
}

bool holdsLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

std::filesystem::path userProfilePath() {
    if (auto ini = nonEmptyEnv("USER_INI"); !ini.empty()) return ini;
    std::filesystem::path configHome = nonEmptyEnv("XDG_CONFIG_HOME");
    if (configHome.empty()) configHome = std::filesystem::path(nonEmptyEnv("HOME")) / ".config";
    return configHome / "kavrun" / "user.ini";
}

std::optional<std::string> ProfileFile::query(std::string_view app, std::string_view key) const {
    for (const IniLine& line : readIni(path_)) {
        if (!line.key.empty() && equalIgnoringCase(line.section, app) && equalIgnoringCase(line.key, key))
            return line.value;
    }
    return std::nullopt;
}

bool ProfileFile::containsApplication(std::string_view app) const {
    auto lines = readIni(path_);
    return std::any_of(lines.begin(), lines.end(),
                       [&](const IniLine& l) { return l.opensSection && equalIgnoringCase(l.section, app); });
}

int ProfileFile::readError() const {
    TextReader reader(path_);
    return reader.error() == ENOENT ? 0 : reader.error();
}

bool ProfileFile::write(std::string_view app, std::string_view key, std::string_view value) {
    if (app.empty() || key.empty() || holdsLineBreak(app) || holdsLineBreak(key) || holdsLineBreak(value) ||
        key.find('=') != std::string_view::npos)
        return false;
    // Rewriting a file that could not be read would drop every entry in it.
    if (readError() != 0) return false;
    std::vector<IniLine> lines = readIni(path_);
    std::string entry = std::string(key) + "=" + std::string(value);
    auto same = std::find_if(lines.begin(), lines.end(), [&](const IniLine& l) {
        return !l.key.empty() && equalIgnoringCase(l.section, app) && equalIgnoringCase(l.key, key);
    });
    if (same != lines.end()) {
        same->raw = entry;
    } else {
        auto header = std::find_if(lines.begin(), lines.end(), [&](const IniLine& l) {
            return l.opensSection && equalIgnoringCase(l.section, app);
        });
        if (header == lines.end()) {
            lines.push_back({"[" + std::string(app) + "]", std::string(app), true, {}, {}});
            lines.push_back({entry, std::string(app), false, std::string(key), std::string(value)});
        } else {
            auto sectionEnd = std::find_if(std::next(header), lines.end(), [](const IniLine& l) { return l.opensSection; });
            lines.insert(sectionEnd, {entry, std::string(app), false, std::string(key), std::string(value)});
        }
    }
    std::error_code ignored;
    std::filesystem::create_directories(path_.parent_path(), ignored);
    TextFileWriter out(path_);
    for (const IniLine& line : lines) out.write(line.raw + "\n");
    return out.commit();
}

}  // namespace os2

std::optional<std::string> PrfQueryProfileString(HINI, std::string_view app, std::string_view key) {
    return os2::ProfileFile(os2::userProfilePath()).query(app, key);
}
