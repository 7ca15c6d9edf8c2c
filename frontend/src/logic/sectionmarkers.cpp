/*
 * Locates the mount and program sections by handing each section's start and end marker texts to
 * findSection, and tests a line for any of the four markers regardless of case.
 */
#include "logic/sectionmarkers.h"

#include "logic/textlines.h"

namespace {
const SectionMarkers kMountMarkers{kMountStart, kMountEnd};
const SectionMarkers kProgramMarkers{kProgramStart, kProgramEnd};
}  // namespace

MarkedSection findMountSection(std::string_view wholeText) { return findSection(wholeText, kMountMarkers); }

MarkedSection findProgramSection(std::string_view wholeText) {
    return findSection(wholeText, kProgramMarkers);
}

bool holdsSectionMarker(std::string_view line) {
    for (const char* marker : {kMountStart, kMountEnd, kProgramStart, kProgramEnd})
        if (holdsIgnoringCase(line, marker)) return true;
    return false;
}
