// The Mount page's paths and the mount line it builds. Paths are host paths, split at '/'; an
// existing folder names a directory whatever its name, any other path whose last component holds
// a '.' names a file (an image, or a file whose directory is meant), the rest a directory. The
// media text counts by its first character: 'F' floppy, 'C' CD-ROM, 'I' ISO image, anything else
// a drive.
#pragma once

#include <optional>
#include <string>

inline constexpr char kMountPathRefused[] = "Path can't hold a double quote";

// A file path gives its directory ("/games/doom.exe" gives "/games", "/doom.exe" gives "/");
// a directory path comes back unchanged, also one with a '.' in a directory name and an existing
// folder with a '.' in its own name ("/games/doom.v2").
std::string directoryOf(const std::string& path);

// The mount dialog's pattern for the media: "*.iso" for an image, else "*.*".
std::string mountDialogPattern(const std::string& media);

// The last image file and the last directory the page has seen, for the life of the process.
class MountPaths {
public:
    // Remembers the path as the image file when it names a file, and its directory; returns
    // what the path entry shows for the media.
    std::string mountPathFor(const std::string& path, const std::string& media);
    // The image file for an image media, else the directory.
    std::string recallMountPath(const std::string& media) const;
    // The host has one root for every drive letter: "/", remembered as the directory.
    std::string driveRoot(const std::string& drive);

private:
    std::string lastImageFile_;
    std::string lastDirectory_;
};

// `mount C "/games" ` (ending in a blank for a drive), `mount A "/" -t floppy`,
// `imgmount E "/iso/game.iso" -t iso`. Letter case is kept. Nothing when the path to mount
// holds a double quote, which would end the quoted path early: kMountPathRefused.
std::optional<std::string> makeMountCommand(const std::string& drive, const std::string& path,
                                            const std::string& media, MountPaths& paths);
