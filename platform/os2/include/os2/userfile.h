// Replacing a file the user keeps (a command, settings or template file, the profile) without
// undoing what the user set up around it. A link is followed to its target, and a link that points
// nowhere gets its target created. The new content goes to a private file renamed over the target;
// where that rename would split a hard link or change the owner, or the folder may not be written,
// the file is rewritten in place instead, and a rewrite that fails puts the old content back.
// Files in a folder other users may write are no user's files: there links are never followed
// (os2::TextFileWriter).
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace os2 {

// The end of the chain of links at the path, or the path itself; a link to nothing gives the path
// it names. Nothing for a loop, or a chain longer than the system follows.
std::optional<std::filesystem::path> linkTarget(const std::filesystem::path& path);

// False when a file is there that the user may not write. Root passes every access check, so for
// root a file without any write bit counts as protected.
bool mayReplace(const std::filesystem::path& file);

// What a write came to: true when done, else why not.
struct WriteResult {
    int error = 0;  // an errno value, or kNotRegularFile (os2/regularfile.h); 0 when written
    explicit operator bool() const { return error == 0; }
};

// Makes the bytes the whole content of the file at the end of the path's links; a replaced file
// keeps its mode, a new one gets 0666 less the umask. Fails, nothing written, when the file there
// may not be replaced (EACCES) or is no regular file; fails on any write error, the file then
// holding its old content.
WriteResult replaceUserFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace os2
