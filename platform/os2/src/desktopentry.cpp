#include "desktopentry.h"

#include <cctype>
#include <string>
#include <vector>

namespace os2 {

namespace {

constexpr std::size_t kMaxFileName = 255;  // NAME_MAX of the usual file systems
constexpr std::string_view kSuffix = ".desktop";
constexpr std::string_view kCopyMark = "_-";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::string_view kEntryGroup = "[Desktop Entry]";
constexpr std::string_view kBlanks = " \t\r";

bool isPlainNameByte(unsigned char c) { return std::isalnum(c) || c == '-'; }

// The length of the UTF-8 sequence at s[i], or 0 when none starts there.
std::size_t utf8Length(std::string_view s, std::size_t i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    if (lead < 0x80) return 1;
    std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                       : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (length == 0 || i + length > s.size()) return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    const auto second = static_cast<unsigned char>(s[i + 1]);
    const bool overlong = (lead == 0xE0 && second < 0xA0) || (lead == 0xF0 && second < 0x90);
    const bool outOfRange = (lead == 0xED && second >= 0xA0) || (lead == 0xF4 && second >= 0x90);
    return overlong || outOfRange ? 0 : length;
}

bool isUtf8(std::string_view s) {
    for (std::size_t i = 0, n = 0; i < s.size(); i += n)
        if ((n = utf8Length(s, i)) == 0) return false;
    return true;
}

std::string utf8OrReplaced(std::string_view s) {
    std::string text;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = utf8Length(s, i);
        text += n == 0 ? kReplacement : s.substr(i, n);
        i += n == 0 ? 1 : n;
    }
    return text;
}

// The escapes of a string value; a leading blank would be dropped as space around '='.
std::string stringValue(std::string_view s) {
    std::string text;
    for (char c : s) {
        switch (c) {
            case '\\': text += "\\\\"; break;
            case '\n': text += "\\n"; break;
            case '\t': text += "\\t"; break;
            case '\r': text += "\\r"; break;
            default: text += c;
        }
    }
    return !text.empty() && text.front() == ' ' ? "\\s" + text.substr(1) : text;
}

// One argument of Exec, quoted; the string escapes come on top of this.
std::string execArgument(std::string_view argument) {
    std::string text = "\"";
    for (char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') text += '\\';
        text += c == '%' ? std::string("%%") : std::string(1, c);
    }
    return text + "\"";
}

struct EntryKey {
    std::string key, value;
    bool set = false;  // a line of the old text holds it now
    std::string line() const { return key + "=" + value; }
};

// Type, Name, Exec and, where there is one, Icon, each value escaped; nothing when the command or
// the icon is not UTF-8.
std::optional<std::vector<EntryKey>> ownKeys(const DesktopEntry& entry) {
    std::string exec;
    for (const std::string& word : entry.command) {
        if (!isUtf8(word)) return std::nullopt;
        exec += (exec.empty() ? "" : " ") + execArgument(word);
    }
    if (!isUtf8(entry.icon)) return std::nullopt;
    std::vector<EntryKey> keys = {{"Type", "Application"},
                                  {"Name", stringValue(utf8OrReplaced(entry.name))},
                                  {"Exec", stringValue(exec)}};
    if (!entry.icon.empty()) keys.push_back({"Icon", stringValue(entry.icon)});
    return keys;
}

std::string_view trimmed(std::string_view s) {
    const std::size_t first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

// The text's lines without their line feeds; the last is empty when the text ends with one.
std::vector<std::string> linesOf(std::string_view text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        lines.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return lines;
        start = end + 1;
    }
}

// The key of a "key=value" line, without the blanks around it; empty for any other line.
std::string_view keyOf(std::string_view line) {
    const std::string_view text = trimmed(line);
    const std::size_t equals = text.find('=');
    if (text.empty() || text.front() == '#' || equals == std::string_view::npos) return {};
    return trimmed(text.substr(0, equals));
}

// Sets the keys' lines of the "[Desktop Entry]" group; gives the index after the group's last line
// that is not blank, or nothing when there is no such group. A key in another group (an action's
// Name or Exec) is no key of the entry.
std::optional<std::size_t> setOwnKeys(std::vector<std::string>& lines, std::vector<EntryKey>& keys) {
    std::optional<std::size_t> groupEnd;
    bool inGroup = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view text = trimmed(lines[i]);
        if (!text.empty() && text.front() == '[') inGroup = text == kEntryGroup;
        if (!inGroup) continue;
        if (!text.empty()) groupEnd = i + 1;
        const std::string_view lineKey = keyOf(text);  // a view into the line: used up before it changes
        for (EntryKey& key : keys) {
            if (lineKey != key.key) continue;
            key.set = true;
            lines[i] = key.line();
            break;
        }
    }
    return groupEnd;
}

}  // namespace

std::optional<std::string> desktopFileName(std::string_view title, unsigned copy) {
    static const char* const hex = "0123456789ABCDEF";
    std::string name = title.empty() ? "_" : "";
    for (char c : title) {
        const auto byte = static_cast<unsigned char>(c);
        if (isPlainNameByte(byte))
            name += c;
        else if (c == '_')
            name += "__";
        else
            name += {'_', hex[byte >> 4], hex[byte & 0xF]};
    }
    if (copy > 1) name += std::string(kCopyMark) + std::to_string(copy);
    name += kSuffix;
    if (name.size() > kMaxFileName) return std::nullopt;
    return name;
}

std::optional<std::string> desktopEntryText(const DesktopEntry& entry) {
    const auto keys = ownKeys(entry);
    if (!keys) return std::nullopt;
    std::string text = std::string(kEntryGroup) + "\n";
    for (const EntryKey& key : *keys) text += key.line() + "\n";
    return text + "Terminal=false\n";
}

std::optional<std::string> updatedEntryText(std::string_view old, const DesktopEntry& entry) {
    auto keys = ownKeys(entry);
    if (!keys) return std::nullopt;
    std::vector<std::string> lines = linesOf(old);
    std::optional<std::size_t> groupEnd = setOwnKeys(lines, *keys);
    std::vector<std::string> added;
    if (!groupEnd) {
        added.emplace_back(kEntryGroup);
        groupEnd = lines.back().empty() ? lines.size() - 1 : lines.size();  // before the last line end
    }
    for (const EntryKey& key : *keys)
        if (!key.set) added.push_back(key.line());
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*groupEnd), added.begin(), added.end());
    std::string text = lines.front();
    for (std::size_t i = 1; i < lines.size(); ++i) text += "\n" + lines[i];
    return text;
}

}  // namespace os2
