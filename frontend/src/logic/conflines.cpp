/*
 * Splits a settings text into line views at carriage returns, without copying it. It then finds
 * section lines, the key lines inside a section, and the values on those lines.
 */
#include "logic/conflines.h"

#include "logic/sectionline.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

char lowered(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::size_t skipBlanks(std::string_view text, std::size_t position) {
    while (position < text.size() && isBlank(text[position])) ++position;
    return position;
}

// Whether text holds word at position, letters in any case.
bool holdsAt(std::string_view text, std::size_t position, std::string_view word) {
    // position never exceeds the text's size here, because every caller gets it from skipBlanks.
    if (text.size() - position < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (lowered(text[position + i]) != lowered(word[i])) return false;
    }
    return true;
}

TextStart startOf(std::size_t number) { return number == 0 ? TextStart::yes : TextStart::no; }

std::string_view keyName(std::string_view key) {
    // "rate=" and "rate" both give "rate".
    return key.ends_with('=') ? key.substr(0, key.size() - 1) : key;
}

// The position just after the key's "=", when the line is that key's line.
std::optional<std::size_t> afterKey(std::string_view line, std::string_view key) {
    const std::string_view name = keyName(key);
    const std::size_t nameStart = skipBlanks(line, 0);
    if (name.empty() || !holdsAt(line, nameStart, name)) return std::nullopt;
    // Example: in "  Rate = 22050" the name starts at 2, the blank after it leads to "=" at 7, and
    // 8 is returned; "rates=" fails because "s" is not "=".
    const std::size_t equals = skipBlanks(line, nameStart + name.size());
    if (equals >= line.size() || line[equals] != '=') return std::nullopt;
    return equals + 1;
}

}  // namespace

// Example: "a\r\nb\r\n" gives "a", "b" and an empty last view, which is dropped and sets
// endsWithBreak_. An empty text yields one empty view, also dropped, so count is 0. A lone "\r"
// leaves one empty line.
ConfLines::ConfLines(std::string_view text) {
    std::size_t start = 0;
    while (true) {
        const std::size_t cr = text.find('\r', start);
        lines_.push_back(
            text.substr(start, cr == std::string_view::npos ? std::string_view::npos : cr - start));
        if (cr == std::string_view::npos) break;
        start = cr + 1;
        if (start < text.size() && text[start] == '\n') ++start;
    }
    endsWithBreak_ = !text.empty() && lines_.back().empty() && lines_.size() > 1;
    if (endsWithBreak_ || text.empty()) lines_.pop_back();
}

std::size_t ConfLines::count() const { return lines_.size(); }

bool ConfLines::endsWithLineBreak() const { return endsWithBreak_; }

// at throws std::out_of_range for a number at or past count.
std::string_view ConfLines::line(std::size_t number) const { return lines_.at(number); }

std::optional<std::size_t> ConfLines::sectionLine(std::string_view section) const {
    for (std::size_t number = 0; number < lines_.size(); ++number) {
        if (opensSection(lines_[number], section, startOf(number))) return number;
    }
    return std::nullopt;
}

// Returns the number of the next section line, or count when the section runs to the end of the
// text.
std::size_t ConfLines::sectionEnd(std::size_t sectionLine) const {
    std::size_t number = sectionLine + 1;
    while (number < lines_.size() && !opensAnySection(lines_[number], startOf(number))) ++number;
    return number;
}

std::optional<std::size_t> ConfLines::keyLine(std::size_t sectionLine, std::string_view key) const {
    const std::size_t end = sectionEnd(sectionLine);
    for (std::size_t number = sectionLine + 1; number < end; ++number) {
        if (afterKey(lines_[number], key)) return number;
    }
    return std::nullopt;
}

// at throws for a line past the end; nullopt when the line is not that key's line.
std::optional<std::string_view> ConfLines::valueIn(std::size_t keyLine, std::string_view key) const {
    const std::string_view line = lines_.at(keyLine);
    const auto start = afterKey(line, key);
    if (!start) return std::nullopt;
    return line.substr(skipBlanks(line, *start));
}
