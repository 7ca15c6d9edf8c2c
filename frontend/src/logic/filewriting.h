// Saving a file whole or not at all: the content goes to a private file beside the target, which
// is renamed over it, so a failed save leaves the old file as it was.
#pragma once

#include <string>

// A file the user named. A link is followed: the file it points to is replaced. A replaced file
// keeps its permissions; a new one gets 0666 less the umask. False, nothing written, when the file
// is there and the user may not write it (no write bit at all counts so for root too); false on
// any write, close or rename error.
bool writeUserFile(const std::string& path, const std::string& content);

// A file in a shared folder: a link or a file planted under the name is replaced, never written
// through, and the file stays private to its owner. False on any error.
bool writeSharedFile(const std::string& path, const std::string& content);
