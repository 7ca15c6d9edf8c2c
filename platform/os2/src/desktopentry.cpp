#include "desktopentry.h"

#include <cctype>
#include <string>

namespace os2 {

namespace {

constexpr std::size_t kMaxFileName = 255;  // NAME_MAX of the usual file systems
constexpr std::string_view kSuffix = ".desktop";
constexpr std::string_view kCopyMark = "_-";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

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
    std::string exec;
    for (const std::string& word : entry.command) {
        if (!isUtf8(word)) return std::nullopt;
        exec += (exec.empty() ? "" : " ") + execArgument(word);
    }
    if (!isUtf8(entry.icon)) return std::nullopt;
    std::string text = "[Desktop Entry]\nType=Application\nName=" + stringValue(utf8OrReplaced(entry.name)) +
                       "\nExec=" + stringValue(exec) + "\n";
    if (!entry.icon.empty()) text += "Icon=" + stringValue(entry.icon) + "\n";
    return text + "Terminal=false\n";
}

}  // namespace os2
