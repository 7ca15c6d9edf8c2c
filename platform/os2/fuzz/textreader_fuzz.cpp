// The text reader, in both modes: lines never hold more than the text, and reading in parts of any
// size (the first byte picks it) joins into the same lines as reading them whole.
#include <cstdlib>
#include <vector>

#include "fuzz_file.h"
#include "os2/textstream.h"

namespace {

std::vector<os2::TextLine> wholeLines(const std::string& path, os2::TextMode mode) {
    os2::TextReader reader(path, mode);
    std::vector<os2::TextLine> lines;
    os2::TextLine line;
    while (reader.readLine(line)) lines.push_back(line);
    return lines;
}

std::vector<os2::TextLine> joinedParts(const std::string& path, os2::TextMode mode, std::size_t limit) {
    os2::TextReader reader(path, mode);
    std::vector<os2::TextLine> lines(1);
    os2::TextLine part;
    while (reader.readPart(part, limit)) {
        if (part.text.size() > limit) std::abort();
        if (lines.back().ended) lines.emplace_back();
        lines.back().text += part.text;
        lines.back().ended = part.ended;
    }
    if (lines.back().text.empty() && !lines.back().ended) lines.pop_back();
    return lines;
}

void check(const std::string& path, os2::TextMode mode, const uint8_t* data, size_t size) {
    const auto lines = wholeLines(path, mode);
    size_t total = 0;
    for (const auto& line : lines) total += line.text.size() + (line.ended ? 1 : 0);
    if (total > size) std::abort();  // a line can only shrink the text

    const std::size_t limit = size > 0 ? 2 + data[0] % 16 : 2;
    const auto parts = joinedParts(path, mode, limit);
    if (parts.size() != lines.size()) std::abort();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (parts[i].text != lines[i].text || parts[i].ended != lines[i].ended) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzzsupport::writeInput(data, size);
    for (os2::TextMode mode : {os2::TextMode::runTime, os2::TextMode::editor}) check(path, mode, data, size);
    return 0;
}
