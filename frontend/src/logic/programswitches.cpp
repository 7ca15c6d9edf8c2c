// The block's two switches, each kept in its own line: a change of "Close Kavrun on exit", of
// "Eatmem" or of its size changes that line alone, and no line when the text says so already.
#include "logic/programblock.h"
#include "logic/programmarkers.h"
#include "logic/programsection.h"
#include "logic/sectionoverlap.h"
#include "logic/textlines.h"

#include <algorithm>
#include <optional>

namespace {

// The size after "loadfix -": the digits the parse reads, within the word up to the next blank.
struct SizeWord {
    std::size_t from, digitsEnd, to;
};

SizeWord sizeWordAt(const std::string& line, std::size_t loadfix) {
    const std::size_t from = loadfix + sizeof kLoadfix - 1;
    const std::size_t digitsEnd = std::min(line.find_first_not_of("0123456789", from), line.size());
    return {from, digitsEnd, std::min(line.find_first_of(" \t", from), line.size())};
}

// "loadfix -<size> " and the blanks after it go; what stood before and the file name stay.
std::string withoutLoadfix(const std::string& line, std::size_t loadfix) {
    const std::size_t sizeEnd = sizeWordAt(line, loadfix).to;
    const std::size_t file = std::min(line.find_first_not_of(" \t", sizeEnd), line.size());
    return line.substr(0, loadfix) + line.substr(file);
}

// The line with the switches' prefix as the controls want it, or nothing when it has it already.
std::optional<std::string> switchedLine(const std::string& line, const ProgramControls& controls) {
    const std::size_t loadfix = lowered(line).find(kLoadfix);
    const std::string size = controls.eatmemSize();
    if (loadfix == std::string::npos) {
        if (!controls.eatmem()) return std::nullopt;
        const std::size_t lead = std::min(line.find_first_not_of(" \t"), line.size());
        return line.substr(0, lead) + kLoadfix + size + " " + line.substr(lead);
    }
    if (!controls.eatmem()) return withoutLoadfix(line, loadfix);
    const SizeWord word = sizeWordAt(line, loadfix);
    if (line.compare(word.from, word.digitsEnd - word.from, size) == 0) return std::nullopt;
    return line.substr(0, word.from) + size + line.substr(word.to);
}

// The line that carries the prefix: the first holding "loadfix -", as the parse reads it, else
// the program line.
std::optional<std::size_t> switchLine(const std::vector<BlockLine>& body) {
    if (const std::optional<std::size_t> loadfix = loadfixLineIndex(body)) return body[*loadfix].number;
    const std::optional<std::size_t> program = programLineIndex(body);
    return program ? std::optional(body[*program].number) : std::nullopt;
}

}  // namespace

bool writeLoadfix(EditorText& autoexec, const ProgramControls& controls) {
    const std::string text = autoexec.wholeText();
    const MarkedSection block = findProgramSection(text);
    if (!block.whole()) return true;
    const std::optional<std::size_t> number = switchLine(blockLines(text, block));
    if (!number) return true;
    const std::optional<std::string> line = switchedLine(std::string(lineAt(text, *number)), controls);
    if (!line) return true;
    if (sectionsOverlap(text) || holdsSectionMarker(*line)) return false;
    replaceLine(autoexec, *number, *line);
    return true;
}

bool writeExitLine(EditorText& autoexec, const ProgramControls& controls) {
    const std::string text = autoexec.wholeText();
    const MarkedSection block = findProgramSection(text);
    const bool close = controls.closeOnExit();
    if (block.whole() ? exitLineBelow(text, *block.end).has_value() == close : !close) return true;
    if (sectionsOverlap(text)) return false;
    placeExitLine(autoexec, *wholeProgramSection(autoexec).end, close);
    return true;
}
