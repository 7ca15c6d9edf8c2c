// The three standard descriptors (0 input, 1 output, 2 error) of a program that starts with some
// of them closed.
#pragma once

namespace os2 {

// Opens /dev/null read-only on each of descriptors 0-2 that is closed, so the next file the
// program or a program it starts opens cannot take that number: a write to 1 or 2 then still
// fails (EBADF) as on the closed descriptor, instead of landing in that file. Call first in main,
// before any file is opened. False when one could not be filled.
bool fillClosedStandardDescriptors();

}  // namespace os2
