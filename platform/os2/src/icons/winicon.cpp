// Windows icon files: a directory of images, each a PNG or a bitmap (colour rows, then a mask).
#include <algorithm>
#include <cstring>

#include "icondecode.h"

namespace os2::icons {

namespace {

// The directory's first two 16-bit fields: a reserved 0, then type 1, which marks an icon.
constexpr std::uint32_t kReserved = 0;
constexpr std::uint32_t kIconType = 1;
// A 6-byte header (reserved, type, image count) comes before the 16-byte directory entries.
constexpr std::size_t kDirectoryHeader = 6;
constexpr std::size_t kEntrySize = 16;
// Fields are read at offsets up to 32, so a header under 40 bytes is refused rather than read
// past.
constexpr std::uint32_t kMinInfoHeader = 40;
constexpr std::uint32_t kUncompressed = 0;
// A larger colours-used count is refused, so a bogus count cannot ask for a huge palette; 256
// entries of 4 bytes make 1024 bytes.
constexpr std::size_t kMaxPaletteColours = 256;
constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Entry i starts at 6 + 16 i. Its byte 0 is the width (0 meaning 256), bytes 6-7 the bit count,
// 8-11 the image's size and 12-15 its offset. Only the width sets the side. Reading stops at the
// first entry cut short, and after 64 entries whatever the count says.
std::vector<Candidate> directoryOf(Bytes file) {
    ByteReader reader(file);
    const std::uint32_t count = reader.u16(4);
    std::vector<Candidate> candidates;
    for (std::size_t i = 0; i < std::min<std::size_t>(count, kMaxCandidates); ++i) {
        const std::size_t at = kDirectoryHeader + i * kEntrySize;
        const std::uint32_t width = reader.u8(at);
        const int bits = static_cast<int>(reader.u16(at + 6));
        const Candidate candidate{reader.u32(at + 12), reader.u32(at + 8), width == 0 ? 256 : int(width), bits};
        if (!reader.ok()) break;
        candidates.push_back(candidate);
    }
    return candidates;
}

// A PNG image is told from a bitmap by its eight-byte signature, not by anything in the directory
// entry.
bool isPng(Bytes image) {
    return image.size() >= sizeof kPngSignature && std::memcmp(image.data(), kPngSignature, sizeof kPngSignature) == 0;
}

// Icons of 32 bits that leave every alpha at 0 are older ones that rely on the mask alone.
bool carriesAlpha(const RgbaImage& image) {
    for (std::size_t i = 3; i < image.pixels.size(); i += 4)
        if (image.pixels[i] != 0) return true;
    return false;
}

// A set mask bit makes the pixel transparent and a clear one opaque, overwriting any alpha read
// from the colour rows.
void applyMask(RgbaImage& image, const std::vector<bool>& mask) {
    for (std::size_t i = 0; i < mask.size(); ++i) image.pixels[i * 4 + 3] = mask[i] ? 0 : kOpaque;
}

// The height in the header counts colour rows and mask rows together, so a 32-pixel icon says 64.
// The palette follows the header, then the colour rows, then the one-bit mask rows.
std::optional<RgbaImage> decodeBitmap(Bytes image) {
    ByteReader reader(image);
    const std::uint32_t headerSize = reader.u32(0);
    const std::int32_t width = reader.s32(4), doubleHeight = reader.s32(8);
    const int bitCount = static_cast<int>(reader.u16(14));
    const std::uint32_t compression = reader.u32(16), coloursUsed = reader.u32(32);
    if (!reader.ok() || headerSize < kMinInfoHeader || compression != kUncompressed || width <= 0 ||
        width > kMaxIconSide || doubleHeight <= 0 || doubleHeight / 2 > kMaxIconSide || doubleHeight % 2 != 0)
        return std::nullopt;
    const int height = doubleHeight / 2;
    // For example, 4 bits with colours used 0 gives 16 entries, and 4 bits with colours used 10
    // gives 10. Over 8 bits there is no palette.
    const std::size_t colours = bitCount > 8 ? 0 : coloursUsed != 0 ? coloursUsed : std::size_t{1} << bitCount;
    if (colours > kMaxPaletteColours) return std::nullopt;
    const Palette palette = readPalette(reader, headerSize, colours, 4);
    const std::size_t colourAt = headerSize + colours * 4;
    const std::size_t colourSize = bitmapRowsSize(width, height, bitCount);
    auto picture = decodeBitmapRows(reader.slice(colourAt, colourSize), width, height, bitCount, palette);
    if (!reader.ok() || !picture) return std::nullopt;
    // A 32-bit image with any nonzero alpha keeps its own alpha, and its mask is not read.
    if (bitCount == 32 && carriesAlpha(*picture)) return picture;
    const std::size_t maskAt = colourAt + colourSize, maskSize = bitmapRowsSize(width, height, 1);
    // A mask cut short leaves the picture opaque.
    if (auto mask = reader.has(maskAt, maskSize) ? decodeMaskRows(image.subspan(maskAt, maskSize), width, height)
                                                 : std::nullopt)
        applyMask(*picture, *mask);
    else
        applyMask(*picture, std::vector<bool>(static_cast<std::size_t>(width) * height, false));
    return picture;
}

}  // namespace

// The images are tried best first. An image whose bytes lie outside the file, or one that fails to
// decode, falls through to the next, so a single damaged image does not lose the whole icon.
std::optional<RgbaImage> decodeWindowsIcon(Bytes file) {
    ByteReader header(file);
    if (header.u16(0) != kReserved || header.u16(2) != kIconType || !header.ok()) return std::nullopt;
    std::vector<Candidate> candidates = directoryOf(file);
    rankCandidates(candidates);
    for (const Candidate& candidate : candidates) {
        ByteReader reader(file);
        Bytes image = reader.slice(candidate.offset, candidate.size);
        if (!reader.ok()) continue;
        if (auto picture = isPng(image) ? decodePng(image) : decodeBitmap(image)) return picture;
    }
    return std::nullopt;
}

}  // namespace os2::icons
