#include "logic/sectionoverlap.h"

#include "logic/sectionmarkers.h"

#include <cstddef>
#include <optional>

namespace {

struct Reach {
    std::size_t first, last;  // line numbers, both taken
};

// A mount section without a whole pair and with an end marker somewhere gets both markers at
// the top: it reaches no line that stands now.
std::optional<Reach> mountReach(const MarkedSection& section) {
    if (section.whole()) return Reach{*section.start, *section.end};
    if (section.start && !section.firstEnd) return Reach{*section.start, *section.start};
    return std::nullopt;
}

std::optional<Reach> programReach(const MarkedSection& block) {
    if (block.whole()) return Reach{*block.start, *block.end};
    if (block.start) return Reach{*block.start, *block.start};
    if (block.firstEnd) return Reach{*block.firstEnd, *block.firstEnd};
    return std::nullopt;
}

}  // namespace

bool sectionsOverlap(std::string_view wholeText) {
    const std::optional<Reach> mounts = mountReach(findMountSection(wholeText));
    const std::optional<Reach> block = programReach(findProgramSection(wholeText));
    return mounts && block && mounts->first <= block->last && block->first <= mounts->last;
}
