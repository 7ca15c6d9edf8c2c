#include "icondecode.h"
#include "ocl/iconstore.h"
#include "os2/icons.h"
#include "os2/regularfile.h"

namespace os2::icons {

namespace {

// Real icon files hold a few hundred kilobytes at most; anything bigger is not one.
constexpr std::size_t kMaxIconFile = 16 << 20;

std::optional<std::vector<std::uint8_t>> readSmallFile(const std::string& path) {
    RegularFile in(path);
    if (!in.isOpen()) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    std::vector<char> chunk(1 << 16);
    for (;;) {
        const ssize_t got = in.read(chunk.data(), chunk.size());
        if (got < 0) return std::nullopt;
        if (got == 0) return bytes;
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
        if (bytes.size() > kMaxIconFile) return std::nullopt;
    }
}

}  // namespace

// The two formats' first bytes differ, so each decoder refuses the other's files.
std::optional<RgbaImage> decodeIconFile(Bytes file) {
    if (auto picture = decodeWindowsIcon(file)) return picture;
    return decodeOs2Icon(file);
}

}  // namespace os2::icons

HPOINTER WinLoadFileIcon(std::string_view fileName, bool /*privateCopy*/) {
    auto bytes = os2::icons::readSmallFile(std::string(fileName));
    auto picture = bytes ? os2::icons::decodeIconFile(*bytes) : std::nullopt;
    return picture ? iconstore::add(std::move(*picture)) : 0;
}
