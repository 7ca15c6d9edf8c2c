// Copying a file, as the icon file is copied beside a command file.
#pragma once

#include <string>
#include <string_view>

using APIRET = unsigned long;
inline constexpr unsigned long DCPY_EXISTING = 1;  // replace a target that exists

inline constexpr APIRET NO_ERROR = 0;
inline constexpr APIRET ERROR_FILE_NOT_FOUND = 2;   // no source file
inline constexpr APIRET ERROR_PATH_NOT_FOUND = 3;   // no folder for the target
inline constexpr APIRET ERROR_ACCESS_DENIED = 5;    // not allowed, not a file, or the target exists
inline constexpr APIRET ERROR_WRITE_FAULT = 29;
inline constexpr APIRET ERROR_READ_FAULT = 30;

// Copies the source file's bytes and permissions to the target through a new private file beside
// the target, renamed into place at the end: a link planted under the target's name is replaced,
// never written through, and a failed copy leaves the target as it was. A source that is the
// target leaves it unchanged. Returns NO_ERROR or one of the errors above; os2::lastCopyError says
// why in the system's words.
APIRET DosCopy(std::string_view source, std::string_view target, unsigned long options);

namespace os2 {

// Why the last DosCopy failed, in the system's words ("No space left on device"); empty after one
// that copied.
const std::string& lastCopyError();

}  // namespace os2
