// The marker lines of the autoexec text's two sections, the mount section and the program block,
// and where each section stands. Both sections' writers and the overlap check build on these.
#pragma once

#include "logic/markedsection.h"

#include <string_view>

inline constexpr char kMountStart[] = "# mount section";
inline constexpr char kMountEnd[] = "# end mount";
inline constexpr char kProgramStart[] = "# program section";
inline constexpr char kProgramEnd[] = "# end program";

MarkedSection findMountSection(std::string_view wholeText);
MarkedSection findProgramSection(std::string_view wholeText);

// Whether the line holds a marker of either section.
bool holdsSectionMarker(std::string_view line);
