/*
 * Parses INI text into one flat map keyed by the lower-cased section and key, and answers lookups
 * with the same folding. load discards everything stored before it.
 */
#include "vmm/profile.h"

#include <cctype>

namespace vmm {

namespace {
std::string_view trim(std::string_view s)
{
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}
}  // namespace

std::string Profile::fold(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

void Profile::load(std::string_view text)
{
    values_.clear();
    std::string section;
    // Lines may end in "\r\n"; trim removes the '\r' along with other blanks.
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = trim(text.substr(0, end));
        // The last line needs no trailing newline.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            // Text after ']' is ignored. With no ']', find gives npos and the count npos - 1 takes
            // the rest of the line. Keys before any section header go under the empty section.
            section = fold(trim(line.substr(1, line.find(']') - 1)));
            continue;
        }
        const std::size_t eq = line.find('=');
        const std::string_view key = trim(line.substr(0, eq));
        // A line with no '=' is a key with an empty value. A ';' after the '=' stays part of the
        // value: "0XE80 ; x" is kept whole.
        const std::string_view value = eq == std::string_view::npos ? std::string_view{}
                                                                    : trim(line.substr(eq + 1));
        // A trimmed line never contains '\n', so the separator cannot make two different section
        // and key pairs collide.
        values_.emplace(section + '\n' + fold(key), std::string(value));  // the first one counts
    }
}

const std::string* Profile::find(std::string_view section, std::string_view key) const
{
    // Both names are folded here as well, so callers may pass any letter case.
    auto it = values_.find(fold(section) + '\n' + fold(key));
    return it == values_.end() ? nullptr : &it->second;
}

}  // namespace vmm
