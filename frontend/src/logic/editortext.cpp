/*
 * Counts line breaks to get line numbers, and rewrites the editor's breaks as line feeds.
 */
#include "logic/editortext.h"

#include <algorithm>

// A position past the end counts every carriage return in the text.
std::size_t lineNumberAt(const std::string& wholeText, std::size_t position) {
    const auto end = wholeText.begin() + static_cast<std::ptrdiff_t>(std::min(position, wholeText.size()));
    return static_cast<std::size_t>(std::count(wholeText.begin(), end, '\r'));
}

// Example: "a\r\nb\rc\n" becomes "a\nb\nc\n".
std::string withLineFeeds(std::string_view wholeText) {
    std::string plain;
    plain.reserve(wholeText.size());
    for (std::size_t i = 0; i < wholeText.size(); ++i) {
        if (wholeText[i] != '\r') plain += wholeText[i];
        else if (i + 1 == wholeText.size() || wholeText[i + 1] != '\n') plain += '\n';
    }
    return plain;
}
