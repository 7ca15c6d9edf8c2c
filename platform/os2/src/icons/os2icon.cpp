// OS/2 icon files. An icon is a one-bit bitmap twice the icon's height, its upper half the AND
// mask and its lower half the XOR mask ("IC"), optionally followed by a colour bitmap of the
// icon's size ("CI" twice). A bitmap array ("BA") chains several icons for different displays.
// Each bitmap has a file header (type, size, hot spot, offset of its bits), an information
// header of the 1.x form (12 bytes) or the 2.x form (16 to 64 bytes), and a palette.
#include "icondecode.h"

namespace os2::icons {

namespace {

constexpr std::uint32_t kArray = 'B' | 'A' << 8;
constexpr std::uint32_t kMonoIcon = 'I' | 'C' << 8;
constexpr std::uint32_t kColourIcon = 'C' | 'I' << 8;
constexpr std::size_t kFileHeader = 14;    // type, size, hot spot x and y, offset of the bits
constexpr std::size_t kArrayHeader = 14;   // type, size, offset of the next, display size
constexpr std::uint32_t kOldInfoHeader = 12;
constexpr std::uint32_t kMinInfoHeader = 16, kMaxInfoHeader = 64;
constexpr std::uint32_t kUncompressed = 0;

struct BitmapHeader {
    std::uint32_t type = 0;
    int width = 0, height = 0, bitCount = 0;
    Palette palette;
    std::size_t bitsAt = 0;
    std::size_t end = 0;  // where the next header of the same icon starts
};

std::optional<BitmapHeader> readBitmapHeader(Bytes file, std::size_t at) {
    ByteReader reader(file);
    BitmapHeader header;
    header.type = reader.u16(at);
    header.bitsAt = reader.u32(at + 10);
    const std::size_t info = at + kFileHeader;
    const std::uint32_t infoSize = reader.u32(info);
    const bool old = infoSize == kOldInfoHeader;
    if (!old && (infoSize < kMinInfoHeader || infoSize > kMaxInfoHeader)) return std::nullopt;
    header.width = static_cast<int>(old ? reader.u16(info + 4) : reader.u32(info + 4));
    header.height = static_cast<int>(old ? reader.u16(info + 6) : reader.u32(info + 8));
    header.bitCount = static_cast<int>(reader.u16(info + (old ? 10 : 14)));
    const std::uint32_t compression = infoSize >= 20 ? reader.u32(info + 16) : kUncompressed;
    const std::uint32_t coloursUsed = infoSize >= 36 ? reader.u32(info + 32) : 0;
    if (!reader.ok() || compression != kUncompressed || header.bitCount <= 0 || header.bitCount > 32)
        return std::nullopt;
    const std::size_t fullPalette = header.bitCount > 8 ? 0 : std::size_t{1} << header.bitCount;
    const std::size_t colours = coloursUsed != 0 && coloursUsed < fullPalette ? coloursUsed : fullPalette;
    const std::size_t entrySize = old ? 3 : 4;
    header.palette = readPalette(reader, info + infoSize, colours, entrySize);
    header.end = info + infoSize + colours * entrySize;
    if (!reader.ok()) return std::nullopt;
    return header;
}

// An icon's mask bitmap and, for a colour icon, its colour bitmap.
struct IconHeaders {
    BitmapHeader mask;
    std::optional<BitmapHeader> colour;
};

std::optional<IconHeaders> readIcon(Bytes file, std::size_t at) {
    auto mask = readBitmapHeader(file, at);
    if (!mask || mask->bitCount != 1 || (mask->type != kMonoIcon && mask->type != kColourIcon)) return std::nullopt;
    if (mask->type == kMonoIcon) return IconHeaders{*mask, std::nullopt};
    auto colour = readBitmapHeader(file, mask->end);
    if (!colour || colour->type != kColourIcon) return std::nullopt;
    return IconHeaders{*mask, colour};
}

// Where each icon of the file starts: one, or one per element of an array, followed forward only.
std::vector<std::size_t> iconOffsets(Bytes file) {
    ByteReader reader(file);
    const std::uint32_t type = reader.u16(0);
    if (type == kMonoIcon || type == kColourIcon) return {0};
    std::vector<std::size_t> offsets;
    for (std::size_t at = 0; type == kArray && offsets.size() < kMaxCandidates;) {
        if (reader.u16(at) != kArray || !reader.ok()) break;
        offsets.push_back(at + kArrayHeader);
        const std::size_t next = reader.u32(at + 6);
        if (next <= at) break;
        at = next;
    }
    return offsets;
}

std::optional<RgbaImage> decodeIcon(Bytes file, const IconHeaders& icon) {
    const int width = icon.mask.width, height = icon.mask.height / 2;
    if (height <= 0 || height > kMaxIconSide || icon.mask.height % 2 != 0) return std::nullopt;
    ByteReader reader(file);
    Bytes maskBits = reader.slice(icon.mask.bitsAt, bitmapRowsSize(width, 2 * height, 1));
    auto masks = decodeMaskRows(maskBits, width, 2 * height);  // AND rows on top, XOR rows below
    if (!masks) return std::nullopt;
    std::optional<RgbaImage> picture = RgbaImage(width, height);
    if (const auto& colour = icon.colour) {
        if (colour->width != width || colour->height != height) return std::nullopt;
        Bytes bits = reader.slice(colour->bitsAt, bitmapRowsSize(width, height, colour->bitCount));
        if (!(picture = decodeBitmapRows(bits, width, height, colour->bitCount, colour->palette))) return std::nullopt;
    }
    const std::size_t pixels = static_cast<std::size_t>(width) * height;
    for (std::size_t i = 0; i < pixels; ++i) {
        std::uint8_t* pixel = &picture->pixels[i * 4];
        const bool transparent = (*masks)[i], xorBit = (*masks)[pixels + i];
        if (!icon.colour) pixel[0] = pixel[1] = pixel[2] = xorBit ? 255 : 0;
        pixel[3] = transparent ? 0 : kOpaque;  // screen and inverted screen both show through
    }
    return picture;
}

}  // namespace

std::optional<RgbaImage> decodeOs2Icon(Bytes file) {
    std::vector<Candidate> candidates;
    std::vector<IconHeaders> icons;
    for (std::size_t at : iconOffsets(file)) {
        auto icon = readIcon(file, at);
        if (!icon) continue;
        const int bits = icon->colour ? icon->colour->bitCount : 1;
        candidates.push_back({icons.size(), 0, std::max(icon->mask.width, icon->mask.height / 2), bits});
        icons.push_back(std::move(*icon));
    }
    rankCandidates(candidates);
    for (const Candidate& candidate : candidates)
        if (auto picture = decodeIcon(file, icons[candidate.offset])) return picture;
    return std::nullopt;
}

}  // namespace os2::icons
