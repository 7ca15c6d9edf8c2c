// The one rule for a section line of a settings text, which the file loaders, the test that a
// file is a settings file and the settings engine share: after a UTF-8 byte order mark at the
// start of the text and blanks (spaces and tabs), the line begins with the bracketed name,
// letter case ignored. A line that only mentions a section ("# see [autoexec]") opens none.
#pragma once

#include <string_view>

// Whether the line is where its text starts: only there can a byte order mark stand.
enum class TextStart { no, yes };

// Whether the line opens that section ("[autoexec]", the name in lower case).
bool opensSection(std::string_view line, std::string_view section, TextStart start);
// Whether the line opens any section: it begins with '['.
bool opensAnySection(std::string_view line, TextStart start);
