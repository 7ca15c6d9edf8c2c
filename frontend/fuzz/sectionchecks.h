// Checks the section fuzz targets share: a failed check aborts, which the fuzzer reports.
#pragma once

#include "logic/markedsection.h"
#include "logic/textlines.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace fuzzchecks {

inline void require(bool holds) {
    if (!holds) std::abort();
}

// The input as an editor holds it: every line break CR LF, as import and typing make it. Lone
// breaks would let a removal join a CR to a later LF, which no editor text has.
inline std::string editorForm(const std::string& input) {
    std::string text;
    for (std::size_t i = 0; i < input.size(); ++i) {
        const char c = input[i];
        if (c == '\n' && (i == 0 || input[i - 1] != '\r')) text += '\r';
        text += c;
        if (c == '\r' && (i + 1 == input.size() || input[i + 1] != '\n')) text += '\n';
    }
    return text;
}

// `kept` stands in `after` in its order, other lines in between allowed.
inline bool isSubsequence(const std::vector<std::string>& kept, const std::vector<std::string>& after) {
    std::size_t found = 0;
    for (const std::string& line : after)
        if (found < kept.size() && kept[found] == line) ++found;
    return found == kept.size();
}

// The input's first byte picks a build (bit 0) or the other run, which gets the byte as its
// flags; the rest is the text, in the editor's form.
template <class Build, class Other>
int runOnText(const uint8_t* data, size_t size, Build build, Other other) {
    if (size == 0) return 0;
    const std::string text = editorForm({reinterpret_cast<const char*>(data) + 1, size - 1});
    if (data[0] & 1)
        build(text);
    else
        other(text, data[0]);
    return 0;
}

}  // namespace fuzzchecks
