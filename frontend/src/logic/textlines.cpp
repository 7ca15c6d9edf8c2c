/*
 * Cuts text into lines that end at a CR, with a following LF counted as part of the break.
 * LineWalk hands out numbered views in order, and textLines, lineCount, lineAt and both searches
 * all walk the text the same way, so their line numbers agree. The case-blind search lowers only
 * the text's characters and compares them in place against a needle that is already lower case.
 */
#include "logic/textlines.h"

#include <algorithm>
#include <cctype>

// Counted first, the lines are placed once: a long text is not copied again on every growth.
std::vector<std::string> textLines(std::string_view wholeText) {
    std::vector<std::string> lines;
    // One more than the number of CRs. "a\r\nb\r\n" reserves 3 slots for 2 lines, and an LF-only
    // text reserves 1.
    lines.reserve(static_cast<std::size_t>(std::count(wholeText.begin(), wholeText.end(), '\r')) + 1);
    for (LineWalk walk(wholeText); const std::optional<TextLine> line = walk.next();)
        lines.emplace_back(line->text);
    return lines;
}

std::optional<TextLine> LineWalk::next() {
    // An empty rest ends the walk. An empty text therefore has no lines, and a final break yields
    // no empty last line.
    if (rest_.empty()) return std::nullopt;
    const std::size_t cr = rest_.find('\r');
    // When no CR is left, substr takes the whole rest as the last line.
    const TextLine line{number_++, rest_.substr(0, cr)};
    if (cr == std::string_view::npos) {
        rest_ = {};
    } else {
        rest_.remove_prefix(cr + 1);
        // Only one LF directly after the CR is dropped. "a\r\r\nb" gives "a", "" and "b", and a
        // lone LF elsewhere stays in the line's text.
        if (rest_.starts_with('\n')) rest_.remove_prefix(1);
    }
    return line;
}

std::size_t lineCount(std::string_view wholeText) {
    std::size_t count = 0;
    for (LineWalk walk(wholeText); walk.next();) ++count;
    return count;
}

std::string_view lineAt(std::string_view wholeText, std::size_t lineNumber) {
    // Every line is accepted, so the first line numbered lineNumber or later is returned, which is
    // exactly line lineNumber.
    const auto line = firstLineWhere(wholeText, lineNumber, [](const TextLine&) { return true; });
    return line ? line->text : std::string_view();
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
    // An empty line counts as blank, and CR, LF and other isspace characters count as blank too.
    return std::all_of(line.begin(), line.end(),
                       [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
}

// Compared in place: a long line is not copied to be lowered.
bool holdsIgnoringCase(std::string_view text, std::string_view needle) {
    const auto same = [](char c, char lower) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c))) == lower;
    };
    // std::search returns begin for an empty needle, and begin equals end for an empty text, so
    // the explicit check makes an empty needle match even there.
    return std::search(text.begin(), text.end(), needle.begin(), needle.end(), same) != text.end() ||
           needle.empty();
}

std::optional<std::size_t> firstLineHolding(const std::vector<std::string>& lines, std::string_view needle,
                                            std::size_t from) {
    // When `from` is at or beyond the end, nothing is searched and the result is none.
    for (std::size_t k = from; k < lines.size(); ++k)
        if (holdsIgnoringCase(lines[k], needle)) return k;
    return std::nullopt;
}

std::optional<std::size_t> firstLineHolding(std::string_view wholeText, std::string_view needle,
                                            std::size_t from) {
    // Lines before `from` are still walked so that the numbers stay right, but they are not
    // tested.
    const auto line = firstLineWhere(wholeText, from, [needle](const TextLine& line) {
        return holdsIgnoringCase(line.text, needle);
    });
    return line ? std::optional(line->number) : std::nullopt;
}
