#include "os2/profile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "os2/textstream.h"
#include "os2/userfile.h"

#include "caseless.h"

namespace os2 {

namespace {

constexpr std::size_t kReadPart = 1 << 16;  // bytes of a line read at once; any size gives the same text
constexpr std::size_t kNoLine = std::string_view::npos;
const std::string kLeftAsItIs = "; it is left as it is";  // after why a profile is not written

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

// A CR CR LF line end leaves a CR after the text reader took one.
std::string_view withoutEndingCarriageReturns(std::string_view line) {
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

// A byte order mark that an editor may put before the first line.
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::string_view withoutBom(std::string_view firstLine) {
    return firstLine.substr(0, kUtf8Bom.size()) == kUtf8Bom ? firstLine.substr(kUtf8Bom.size()) : firstLine;
}

constexpr std::string_view kUtf16LittleEndianBom = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianBom = "\xFE\xFF";

// The file's text, each line ended by one LF, or empty with the error that stopped the read.
struct ProfileText {
    std::string text;
    int error = 0;  // as TextReader::error gives it, or kProfileTooLarge
    bool goesOnAfterCtrlZ = false;
};

// Why the text may not be written back (see kProfileHoldsNul).
int textError(const ProfileText& profile) {
    const std::string_view start = std::string_view(profile.text).substr(0, kUtf16LittleEndianBom.size());
    if (start == kUtf16LittleEndianBom || start == kUtf16BigEndianBom) return kProfileIsUtf16;
    if (profile.text.find('\0') != std::string::npos) return kProfileHoldsNul;
    if (profile.goesOnAfterCtrlZ) return kProfileGoesOnAfterCtrlZ;
    return 0;
}

// Bounded parts, so an over-size file costs no more than the limit.
ProfileText readText(const std::filesystem::path& path) {
    ProfileText profile;
    TextReader reader(path);
    TextLine part;
    while (reader.readPart(part, kReadPart)) {
        profile.text += part.text;
        if (part.ended) profile.text += '\n';
        if (profile.text.size() > kMaxProfileSize) {
            profile.error = kProfileTooLarge;
            break;
        }
    }
    if (profile.error == 0) profile.error = reader.error();
    profile.goesOnAfterCtrlZ = reader.bytesFollowText();
    if (profile.error != 0) profile.text.clear();
    return profile;
}

// One line of the text, with what it means; views into the text.
struct IniLine {
    std::string_view raw;      // without its line end
    std::string_view section;  // the section this line belongs to (or opens)
    bool opensSection = false;
    std::string_view key;      // empty unless the line is "key=value"
    std::string_view value;
};

IniLine parseLine(std::string_view raw, std::string_view section, bool first) {
    IniLine line{raw, section, false, {}, {}};
    std::string_view text = trimmed(first ? withoutBom(raw) : raw);
    if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
        line.section = trimmed(text.substr(1, text.size() - 2));
        line.opensSection = true;
    } else if (auto eq = text.find('='); eq != std::string_view::npos && text.front() != ';') {
        line.key = trimmed(text.substr(0, eq));
        line.value = trimmed(text.substr(eq + 1));
    }
    return line;
}

// Calls visit(line, index) for each line of the text in order.
template <typename Visit>
void forEachLine(std::string_view text, Visit visit) {
    std::string_view section;
    for (std::size_t index = 0; !text.empty(); ++index) {
        const std::size_t lf = text.find('\n');
        const std::string_view raw = withoutEndingCarriageReturns(text.substr(0, lf));
        text = lf == std::string_view::npos ? std::string_view() : text.substr(lf + 1);
        const IniLine line = parseLine(raw, section, index == 0);
        section = line.section;
        visit(line, index);
    }
}

bool opens(const IniLine& line, std::string_view app) {
    return line.opensSection && equalIgnoringCase(line.section, app);
}

bool holds(const IniLine& line, std::string_view app, std::string_view key) {
    return !line.key.empty() && equalIgnoringCase(line.section, app) && equalIgnoringCase(line.key, key);
}

// Where a written entry goes: over the first line holding its key, else at the end of its
// application's first section, else under a new section header at the end of the file.
struct Placement {
    std::size_t replace = kNoLine;
    std::size_t insertBefore = kNoLine;  // the line count: after the last line
    bool newSection = false;
};

Placement placeEntry(std::string_view text, std::string_view app, std::string_view key) {
    Placement place;
    std::size_t header = kNoLine, sectionEnd = kNoLine, lines = 0;
    forEachLine(text, [&](const IniLine& line, std::size_t index) {
        if (place.replace == kNoLine && holds(line, app, key)) place.replace = index;
        if (line.opensSection && header != kNoLine && sectionEnd == kNoLine) sectionEnd = index;
        if (header == kNoLine && opens(line, app)) header = index;
        lines = index + 1;
    });
    if (place.replace != kNoLine) return place;
    if (header == kNoLine)
        place.newSection = true;
    else
        place.insertBefore = sectionEnd == kNoLine ? lines : sectionEnd;
    return place;
}

void putLine(std::string& text, std::string_view line) {
    text += line;
    text += '\n';
}

// The entry the write would replace holds the value already: the file stays as it is, byte for byte.
bool holdsAlready(std::string_view text, const Placement& place, std::string_view value) {
    bool same = false;
    forEachLine(text, [&](const IniLine& line, std::size_t index) {
        same = same || (index == place.replace && line.value == value);
    });
    return same;
}

bool holdsLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

std::string profileErrorText(int error) {
    switch (error) {
    case kProfileTooLarge: return "more than " + std::to_string(kMaxProfileSize) + " bytes";
    case kProfileHoldsNul: return "it holds a NUL byte, so it is no text this program reads" + kLeftAsItIs;
    case kProfileIsUtf16: return "it is in UTF-16, which this program does not read" + kLeftAsItIs;
    case kProfileGoesOnAfterCtrlZ:
        return "it goes on after a Ctrl-Z, where this program stops reading" + kLeftAsItIs;
    default: return errorText(error);
    }
}

std::filesystem::path userProfilePath() {
    if (auto ini = nonEmptyEnv("USER_INI"); !ini.empty()) return ini;
    std::filesystem::path configHome = nonEmptyEnv("XDG_CONFIG_HOME");
    if (configHome.empty()) configHome = std::filesystem::path(nonEmptyEnv("HOME")) / ".config";
    return configHome / "kavrun" / "user.ini";
}

std::optional<std::string> ProfileFile::query(std::string_view app, std::string_view key) const {
    std::optional<std::string> value;
    forEachLine(readText(path_).text, [&](const IniLine& line, std::size_t) {
        if (!value && holds(line, app, key)) value = std::string(line.value);
    });
    return value;
}

bool ProfileFile::containsApplication(std::string_view app) const {
    bool found = false;
    forEachLine(readText(path_).text,
                [&](const IniLine& line, std::size_t) { found = found || opens(line, app); });
    return found;
}

int ProfileFile::readError() const {
    const int error = readText(path_).error;
    return error == ENOENT ? 0 : error;
}

int ProfileFile::writeError() const {
    const ProfileText profile = readText(path_);
    if (profile.error == ENOENT) return 0;
    return profile.error != 0 ? profile.error : textError(profile);
}

bool ProfileFile::write(std::string_view app, std::string_view key, std::string_view value) {
    if (app.empty() || key.empty() || holdsLineBreak(app) || holdsLineBreak(key) || holdsLineBreak(value) ||
        key.find('=') != std::string_view::npos)
        return false;
    const ProfileText profile = readText(path_);
    // Rewriting a file that could not be read would drop every entry in it.
    if (profile.error != 0 && profile.error != ENOENT) return false;
    const Placement place = placeEntry(profile.text, app, key);
    if (holdsAlready(profile.text, place, value)) return true;
    if (textError(profile) != 0) return false;
    const std::string entry = std::string(key) + "=" + std::string(value);
    std::string text;
    std::size_t lines = 0;
    forEachLine(profile.text, [&](const IniLine& line, std::size_t index) {
        if (index == place.insertBefore) putLine(text, entry);
        putLine(text, index == place.replace ? std::string_view(entry) : line.raw);
        lines = index + 1;
    });
    if (place.insertBefore == lines) putLine(text, entry);
    if (place.newSection) {
        putLine(text, "[" + std::string(app) + "]");
        putLine(text, entry);
    }
    std::error_code ignored;
    std::filesystem::create_directories(path_.parent_path(), ignored);
    return static_cast<bool>(replaceUserFile(path_, textFileBytes(text)));
}

}  // namespace os2

std::optional<std::string> PrfQueryProfileString(HINI, std::string_view app, std::string_view key) {
    auto value = os2::ProfileFile(os2::userProfilePath()).query(app, key);
    if (value) value->resize(std::min(value->find('\0'), value->size()));
    return value;
}
