#include "os2/copy.h"

#include <cerrno>
#include <filesystem>
#include <string>

#include "os2/regularfile.h"
#include "privatefile.h"

namespace {

constexpr std::size_t kChunk = 1 << 16;

APIRET errorFor(int error, APIRET whenMissing) {
    return error == ENOENT || error == ENOTDIR ? whenMissing : ERROR_ACCESS_DENIED;
}

// Appends the rest of the source to the file; false on a read error.
bool copyBytes(os2::RegularFile& source, os2::PrivateFile& into) {
    std::string chunk(kChunk, '\0');
    for (;;) {
        ssize_t got = source.read(chunk.data(), chunk.size());
        if (got < 0) return false;
        if (got == 0) return true;
        into.write(std::string_view(chunk.data(), static_cast<std::size_t>(got)));
    }
}

}  // namespace

APIRET DosCopy(std::string_view source, std::string_view target, unsigned long options) {
    const std::string from(source), to(target);
    os2::RegularFile in{std::filesystem::path(from)};
    if (in.error() == os2::kNotRegularFile) return ERROR_ACCESS_DENIED;
    if (!in.isOpen()) return errorFor(in.error(), ERROR_FILE_NOT_FOUND);
    std::error_code ignored;
    if (!(options & DCPY_EXISTING) && std::filesystem::exists(to, ignored)) return ERROR_ACCESS_DENIED;

    os2::PrivateFile out{std::filesystem::path(to)};
    if (!out.isOpen()) return errorFor(errno, ERROR_PATH_NOT_FOUND);
    if (!copyBytes(in, out)) return ERROR_READ_FAULT;
    out.setMode(in.mode() & 07777);
    return out.commit() ? NO_ERROR : ERROR_WRITE_FAULT;
}
