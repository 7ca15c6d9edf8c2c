#include "logic/editortext.h"

#include <algorithm>

std::size_t lineNumberAt(const std::string& wholeText, std::size_t position) {
    const auto end = wholeText.begin() + static_cast<std::ptrdiff_t>(std::min(position, wholeText.size()));
    return static_cast<std::size_t>(std::count(wholeText.begin(), end, '\r'));
}
