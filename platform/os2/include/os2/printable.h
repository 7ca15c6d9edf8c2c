// A name or path as a message shows it: its control characters made visible, so that a stray CR
// or tab is seen and none acts on the terminal.
#pragma once

#include <string>
#include <string_view>

namespace os2 {

// The text with each control character as an escape: "\r" and "\t" for those two, "\xNN" (upper-
// case digits) for the other C0 controls and DEL, and each of the two bytes of a C1 control in
// UTF-8 as "\xNN". Every other byte stays as it is, invalid UTF-8 included.
std::string printable(std::string_view text);

}  // namespace os2
