// Saving a text file whole or not at all: a failed save leaves the old file as it was.
#pragma once

#include <string>

#include "os2/userfile.h"

// A file the user named, replaced as os2::replaceUserFile does: through links, keeping hard links,
// owner and mode. Fails, nothing written, when the file is there and the user may not write it (no
// write bit at all counts so for root too); fails on any write error. The result says why.
os2::WriteResult writeUserFile(const std::string& path, const std::string& content);

// A file in a shared folder: the content goes to a private file beside the target, renamed over it,
// so a link or a file planted under the name is replaced, never written through, and the file
// stays private to its owner. Fails on any error; the result says why.
os2::WriteResult writeSharedFile(const std::string& path, const std::string& content);
