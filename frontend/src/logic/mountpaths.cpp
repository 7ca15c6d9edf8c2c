/*
 * Turns a host path and a media text into a mount line, remembering the last image file and the
 * last directory in MountPaths. mountPathFor records the path and then recalls what suits the
 * media. makeMountCommand builds its line from that recalled path, not from the path handed in.
 */
#include "logic/mountpaths.h"

#include <filesystem>
#include <system_error>

namespace {

enum class Media { Floppy, CdRom, IsoImage, Drive };

Media mediaOf(const std::string& media) {
    // An empty media text reads as '\0', so it counts as a drive.
    switch (media.empty() ? '\0' : media.front()) {
    case 'F': return Media::Floppy;
    case 'C': return Media::CdRom;
    case 'I': return Media::IsoImage;
    default: return Media::Drive;
    }
}

const char* optionFor(Media media) {
    switch (media) {
    case Media::Floppy: return "-t floppy";
    case Media::CdRom: return "-t cdrom";
    case Media::IsoImage: return "-t iso";
    case Media::Drive: return "";
    }
    // Reached only by a value outside the listed enumerators.
    return "";
}

bool namesFile(const std::string& path) {
    std::error_code error;
    // The error is set aside, so a path that does not exist is judged by its name alone.
    if (std::filesystem::is_directory(path, error)) return false;
    const std::size_t slash = path.find_last_of('/');
    // The dot search starts after the last '/', so "/games.v1/doom" names a directory.
    return path.find('.', slash == std::string::npos ? 0 : slash + 1) != std::string::npos;
}

}  // namespace

std::string directoryOf(const std::string& path) {
    if (!namesFile(path)) return path;
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return path;
    // A file name with no '/' in it comes back whole.
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string mountDialogPattern(const std::string& media) {
    return mediaOf(media) == Media::IsoImage ? "*.iso" : "*.*";
}

std::string MountPaths::mountPathFor(const std::string& path, const std::string& media) {
    // A directory path leaves the image file as it was, so an ISO media then shows the earlier
    // image.
    if (namesFile(path)) lastImageFile_ = path;
    lastDirectory_ = directoryOf(path);
    return recallMountPath(media);
}

std::string MountPaths::recallMountPath(const std::string& media) const {
    return mediaOf(media) == Media::IsoImage ? lastImageFile_ : lastDirectory_;
}

std::string MountPaths::driveRoot(const std::string&) {
    // The drive argument is not read; every drive gets the same root.
    lastDirectory_.assign(1, '/');
    return lastDirectory_;
}

std::optional<std::string> makeMountCommand(const std::string& drive, const std::string& path,
                                            const std::string& media, MountPaths& paths) {
    const std::string mounted = paths.mountPathFor(path, media);
    // The quote is checked in the recalled path. For an ISO image that is the last image file,
    // which can differ from `path`.
    if (mounted.find('"') != std::string::npos) return std::nullopt;
    const Media kind = mediaOf(media);
    const char* word = kind == Media::IsoImage ? "imgmount " : "mount ";
    // A drive's option is empty, so the line ends in a blank after the closing quote.
    return word + drive + " \"" + mounted + "\" " + optionFor(kind);
}
