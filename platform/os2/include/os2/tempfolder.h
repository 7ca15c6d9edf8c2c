// The temporary folder: where the front end and the loader put the files they pass on (kv.cmd,
// kv.conf). Those files keep fixed names, so a folder that other users may write (as /tmp) would
// let one user block or redirect another's runs; such a folder is never written itself.
#pragma once

#include <string>

namespace os2 {

// The host's folder when the environment names none.
inline constexpr const char* kSystemTemporaryFolder = "/tmp";

// TEMP, else TMP, else TMPDIR, else XDG_RUNTIME_DIR, else kSystemTemporaryFolder; an empty
// value counts as unset.
std::string temporaryFolderFromEnvironment();

struct TemporaryFolder {
    std::string path;     // the folder to write into, resolved; when refused, the folder that was refused
    std::string refusal;  // why it may not be used, in words; empty when it may
    bool usable() const { return refusal.empty(); }
};

// The folder to write into for a temporary folder. The folder is resolved once (made absolute,
// links followed) and the result is the resolved path, so what was checked is what is written to and
// handed on. Every folder above it, from / down, must be safe from other users: owned by the user or
// root, and nobody else may write it unless it is sticky; the first that is not is refused. Then the
// folder itself: a sticky folder owned by the user or root that others may write (as /tmp) gives its
// subfolder "kavrun-<uid>", made with mode 0700 when missing; that subfolder, also when it is the
// folder given (its parent then judged as above), is used only when it is a directory (not a link)
// owned by the user with no access for the group or others, else refused. Any other folder that
// others may write, a group or others write bit without the sticky bit or an owner other than the
// user and root, is refused: they could swap what is written there after it was checked. Any other
// folder is used, even when missing (the part that exists resolved): writing into it then fails with
// the system's reason. A refusal names the folder refused, why, and what to change; a folder that
// cannot be resolved is refused as given, with the system's reason.
TemporaryFolder useTemporaryFolder(const std::string& folder);

}  // namespace os2
