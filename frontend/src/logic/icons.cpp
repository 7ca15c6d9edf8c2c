/*
 * Decides whether the chosen icon file goes beside a command file, under its base name with
 * ".ico", and copies it. iconCopyBeside only judges: none, create or replace. copyIconBeside
 * copies and reports a failure. placeIconBeside joins the two and asks first before a replace.
 */
#include "icons.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "dialogue.h"
#include "filenames.h"
#include "os2/copy.h"
#include "os2/userfile.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kIconNotCopied = "Icon not copied";

std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Sizes first, so a large file of another size is never read.
bool holdsTheSameBytes(const std::string& first, const std::string& second) {
    std::error_code firstError, secondError;
    const auto size = fs::file_size(first, firstError);
    // An error on either size counts as different bytes, so the copy is not skipped.
    if (firstError || fs::file_size(second, secondError) != size || secondError) return false;
    return contentOf(first) == contentOf(second);
}

}  // namespace

std::string iconBeside(const std::string& commandFile) { return baseName(commandFile) + ".ico"; }

IconCopy iconCopyBeside(const std::string& iconFile, const std::string& commandFile) {
    const std::string target = iconBeside(commandFile);
    std::error_code error;
    // Nothing to copy when the icon is not a regular file or already is the target, so a file is
    // never copied onto itself.
    if (!fs::is_regular_file(iconFile, error) || isSameFile(iconFile, target)) return IconCopy::none;
    // symlink_status sees a dangling link as present, so "create" means nothing at all stands
    // under the name.
    if (fs::symlink_status(target, error).type() == fs::file_type::not_found) return IconCopy::create;
    // A target the user may not replace, or one already holding the same bytes, is left as it is.
    if (!os2::mayReplace(target) || holdsTheSameBytes(iconFile, target)) return IconCopy::none;
    return IconCopy::replace;
}

void copyIconBeside(const std::string& iconFile, const std::string& commandFile, Dialogue& dialogue) {
    const std::string target = iconBeside(commandFile);
    if (DosCopy(iconFile, target, DCPY_EXISTING) != NO_ERROR)
        dialogue.inform(fileFailure(kIconNotCopied, target, os2::lastCopyError()));
}

void placeIconBeside(const std::string& iconFile, const std::string& commandFile, Dialogue& dialogue) {
    const IconCopy copy = iconCopyBeside(iconFile, commandFile);
    if (copy == IconCopy::none) return;
    // A true answer from confirmOverwrite stops here with nothing copied, as in a command-file
    // save.
    if (copy == IconCopy::replace && confirmOverwrite({iconBeside(commandFile)}, dialogue)) return;
    copyIconBeside(iconFile, commandFile, dialogue);
}
