/*
 * Decides whether a settings line opens a section. It strips a leading byte order mark, only on
 * the text's first line, then leading blanks, and tests how the rest begins.
 */
#include "logic/sectionline.h"

#include "logic/filelines.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The line from where a section's name would begin.
std::string_view fromFirstCharacter(std::string_view line, TextStart start) {
    if (start == TextStart::yes && line.starts_with(kByteOrderMark))
        line.remove_prefix(kByteOrderMark.size());
    const std::size_t first = line.find_first_not_of(" \t");
    // An all-blank line yields an empty view, which opens no section.
    return first == std::string_view::npos ? std::string_view() : line.substr(first);
}

}  // namespace

bool opensSection(std::string_view line, std::string_view section, TextStart start) {
    return beginsIgnoringCase(fromFirstCharacter(line, start), section);
}

bool opensAnySection(std::string_view line, TextStart start) {
    return fromFirstCharacter(line, start).starts_with('[');
}
