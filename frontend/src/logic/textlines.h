// An editor's whole text cut into its lines, and the letter-case-blind searches the section
// logic makes in them. A line ends at a carriage return (a line feed right after it belongs to
// the break), so line k here is line k of the editor; a text that ends with a break has no
// empty last line here, as the editor does not count one.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

std::vector<std::string> textLines(std::string_view wholeText);

std::string lowered(std::string_view text);
std::string trimmed(std::string_view text);  // blanks and tabs off both ends
bool isBlank(std::string_view line);

// needle is given in lower case; the text's letters A to Z count as lower case.
bool holdsIgnoringCase(std::string_view text, std::string_view needle);
// The first line from `from` on that holds the needle (lower case) anywhere.
std::optional<std::size_t> firstLineHolding(const std::vector<std::string>& lines, std::string_view needle,
                                            std::size_t from = 0);
