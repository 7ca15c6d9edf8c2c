#include "logic/textlines.h"

#include <algorithm>
#include <cctype>

// Counted first, the lines are placed once: a long text is not copied again on every growth.
std::vector<std::string> textLines(std::string_view wholeText) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(std::count(wholeText.begin(), wholeText.end(), '\r')) + 1);
    std::size_t start = 0;
    while (start < wholeText.size()) {
        const std::size_t cr = wholeText.find('\r', start);
        if (cr == std::string_view::npos) {
            lines.emplace_back(wholeText.substr(start));
            break;
        }
        lines.emplace_back(wholeText.substr(start, cr - start));
        start = cr + 1;
        if (start < wholeText.size() && wholeText[start] == '\n') ++start;
    }
    return lines;
}

std::string lowered(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

std::string trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

bool isBlank(std::string_view line) {
    return std::all_of(line.begin(), line.end(),
                       [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
}

bool holdsIgnoringCase(std::string_view text, std::string_view needle) {
    return lowered(text).find(needle) != std::string::npos;
}

std::optional<std::size_t> firstLineHolding(const std::vector<std::string>& lines, std::string_view needle,
                                            std::size_t from) {
    for (std::size_t k = from; k < lines.size(); ++k)
        if (holdsIgnoringCase(lines[k], needle)) return k;
    return std::nullopt;
}
