/*
 * Copies a file for DosCopy: the source opens only as a regular file, and its bytes go into a
 * PrivateFile for the target, which takes the source's permission bits and is then committed. Each
 * failure maps an errno onto an APIRET code and keeps its text for lastCopyError.
 */
#include "os2/copy.h"

#include <cerrno>
#include <filesystem>
#include <string>

#include "os2/regularfile.h"
#include "os2/textstream.h"
#include "privatefile.h"

namespace {

constexpr std::size_t kChunk = 1 << 16;

// Shared by every call and cleared when each DosCopy starts, so it describes only the latest
// failure.
std::string lastError;

// Keeps the reason in words and gives the error code.
APIRET fail(APIRET code, int error) {
    lastError = os2::errorText(error);
    return code;
}

APIRET failOpening(int error, APIRET whenMissing) {
    // A missing file or folder gives the caller's not-found code, e.g. ENOENT on the source gives
    // ERROR_FILE_NOT_FOUND; any other errno counts as access denied.
    return fail(error == ENOENT || error == ENOTDIR ? whenMissing : ERROR_ACCESS_DENIED, error);
}

// Appends the rest of the source to the file; the errno of a read error, else 0.
int copyBytes(os2::RegularFile& source, os2::PrivateFile& into) {
    std::string chunk(kChunk, '\0');
    for (;;) {
        ssize_t got = source.read(chunk.data(), chunk.size());
        if (got < 0) return errno;
        if (got == 0) return 0;
        into.write(std::string_view(chunk.data(), static_cast<std::size_t>(got)));
    }
}

}  // namespace

const std::string& os2::lastCopyError() { return lastError; }

APIRET DosCopy(std::string_view source, std::string_view target, unsigned long options) {
    lastError.clear();
    const std::string from(source), to(target);
    os2::RegularFile in{std::filesystem::path(from)};
    // Checked before isOpen, so a folder or device is reported as access denied rather than as not
    // found.
    if (in.error() == os2::kNotRegularFile) return fail(ERROR_ACCESS_DENIED, in.error());
    if (!in.isOpen()) return failOpening(in.error(), ERROR_FILE_NOT_FOUND);
    std::error_code ignored;
    // Without DCPY_EXISTING any existing target refuses the copy; an error while checking counts
    // as absent.
    if (!(options & DCPY_EXISTING) && std::filesystem::exists(to, ignored))
        return fail(ERROR_ACCESS_DENIED, EEXIST);

    os2::PrivateFile out{std::filesystem::path(to)};
    if (!out.isOpen()) return failOpening(out.error(), ERROR_PATH_NOT_FOUND);
    if (const int error = copyBytes(in, out)) return fail(ERROR_READ_FAULT, error);
    // The mask keeps permission, set-id and sticky bits and drops the file-type bits.
    out.setMode(in.mode() & 07777);
    return out.commit() ? NO_ERROR : fail(ERROR_WRITE_FAULT, out.error());
}
