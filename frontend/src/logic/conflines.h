// A settings text seen as the editor's lines, with the one match that reading and writing share.
// A line ends at a carriage return (a line feed right after it belongs to the break), so line k
// here is line k of the editor. A section line is as sectionline.h has it: blanks (and at the
// text's start a byte order mark) skipped, it begins with "["; a section runs from its line to
// the next section line. A key line is optional blanks, the key name in any letter case,
// optional blanks and "="; it counts only inside its section. Section names match in any letter
// case; the first section line of a name is the section.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ConfLines {
public:
    // Keeps a view of the text: the text must outlive this object.
    explicit ConfLines(std::string_view text);

    // The editor's N: an empty last line after a final break does not count.
    std::size_t count() const;
    bool endsWithLineBreak() const;
    std::string_view line(std::size_t number) const;

    // The first line that opens that section ("[sdl]", in lower case).
    std::optional<std::size_t> sectionLine(std::string_view section) const;
    // The first line of the section's extent where the key ("rate=") stands.
    std::optional<std::size_t> keyLine(std::size_t sectionLine, std::string_view key) const;
    // The key's value when the line is that key's line: the rest of the line after "=", leading
    // blanks skipped, letter case kept.
    std::optional<std::string_view> valueIn(std::size_t line, std::string_view key) const;

private:
    std::size_t sectionEnd(std::size_t sectionLine) const;

    std::vector<std::string_view> lines_;
    bool endsWithBreak_ = false;
};
