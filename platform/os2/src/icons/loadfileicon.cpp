#include <fstream>
#include <iterator>

#include "icondecode.h"
#include "ocl/iconstore.h"
#include "os2/icons.h"

namespace os2::icons {

namespace {

constexpr std::uint32_t kWindowsIcon = 0x00010000;  // reserved 0, type 1
constexpr std::uint32_t kOs2Array = 'B' | 'A' << 8, kOs2Mono = 'I' | 'C' << 8, kOs2Colour = 'C' | 'I' << 8;
// Real icon files hold a few hundred kilobytes at most; anything bigger is not one.
constexpr std::size_t kMaxIconFile = 16 << 20;

std::optional<std::vector<std::uint8_t>> readSmallFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    std::vector<char> chunk(1 << 16);
    while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) {
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + in.gcount());
        if (bytes.size() > kMaxIconFile) return std::nullopt;
    }
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace

std::optional<RgbaImage> decodeIconFile(Bytes file) {
    ByteReader reader(file);
    const std::uint32_t magic = reader.u32(0), type = reader.u16(0);
    if (!reader.ok()) return std::nullopt;
    if (magic == kWindowsIcon) return decodeWindowsIcon(file);
    if (type == kOs2Array || type == kOs2Mono || type == kOs2Colour) return decodeOs2Icon(file);
    return std::nullopt;
}

}  // namespace os2::icons

HPOINTER WinLoadFileIcon(std::string_view fileName, bool /*privateCopy*/) {
    auto bytes = os2::icons::readSmallFile(std::string(fileName));
    auto picture = bytes ? os2::icons::decodeIconFile(*bytes) : std::nullopt;
    return picture ? iconstore::add(std::move(*picture)) : 0;
}
