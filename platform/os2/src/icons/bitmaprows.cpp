/*
 * Decodes the pixel rows of uncompressed icon bitmaps into RGBA images and ranks an icon's
 * candidate images by size. Rows are stored bottom first and padded to whole 32-bit words. Depths
 * 1, 4 and 8 look up a palette that readPalette builds, while 24 and 32 hold blue, green, red and,
 * at 32, alpha in each pixel. decodeMaskRows reuses the 1-bit path with a two-colour palette to
 * give one flag per pixel.
 */
#include <algorithm>
#include <cstdlib>

#include "icondecode.h"

namespace os2::icons {

namespace {


// Bits per row, rounded up to 32: width 10 at 4 bits is 40 bits, padded to 64, so 8 bytes.
std::size_t rowStride(int width, int bitCount) {
    return (static_cast<std::size_t>(width) * static_cast<std::size_t>(bitCount) + 31) / 32 * 4;
}

Rgba pixelAt(const std::uint8_t* row, int x, int bitCount, const Palette& palette) {
    switch (bitCount) {
        // Bytes are stored blue, green, red; 24-bit pixels are always opaque.
        case 24: return {row[x * 3 + 2], row[x * 3 + 1], row[x * 3], kOpaque};
        case 32: return {row[x * 4 + 2], row[x * 4 + 1], row[x * 4], row[x * 4 + 3]};
        default: {
            const int perByte = 8 / bitCount;
            // The leftmost pixel sits in the highest bits: at 4 bits, x 3 is the low nibble of
            // byte 1, with shift 0.
            const int shift = (perByte - 1 - x % perByte) * bitCount;
            const std::size_t index = (row[x / perByte] >> shift) & ((1u << bitCount) - 1);
            // An index beyond the palette gives opaque black instead of reading past it.
            return index < palette.size() ? palette[index] : Rgba{0, 0, 0, kOpaque};
        }
    }
}

bool isSupportedDepth(int bitCount) {
    return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 24 || bitCount == 32;
}

}  // namespace

Palette readPalette(ByteReader& reader, std::size_t at, std::size_t colours, std::size_t entrySize) {
    Palette palette;
    for (std::size_t i = 0; i < colours && reader.ok(); ++i, at += entrySize)
        palette.push_back({std::uint8_t(reader.u8(at + 2)), std::uint8_t(reader.u8(at + 1)), std::uint8_t(reader.u8(at)),
                           kOpaque});
    return palette;
}

std::size_t bitmapRowsSize(int width, int height, int bitCount) {
    return rowStride(width, bitCount) * static_cast<std::size_t>(height);
}

std::optional<RgbaImage> decodeBitmapRows(Bytes bits, int width, int height, int bitCount, const Palette& palette) {
    // The size check ensures that every row read below lies inside bits.
    if (!isSupportedDepth(bitCount) || width <= 0 || height <= 0 || width > kMaxIconSide ||
        height > 2 * kMaxIconSide || bits.size() < bitmapRowsSize(width, height, bitCount))
        return std::nullopt;
    RgbaImage image(width, height);
    const std::size_t stride = rowStride(width, bitCount);
    for (int y = 0; y < height; ++y) {
        // Image row y comes from stored row height-1-y, so the last stored row becomes the top.
        const std::uint8_t* row = bits.data() + stride * static_cast<std::size_t>(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const Rgba pixel = pixelAt(row, x, bitCount, palette);
            std::copy(pixel.begin(), pixel.end(), image.at(x, y));
        }
    }
    return image;
}

std::optional<std::vector<bool>> decodeMaskRows(Bytes bits, int width, int height) {
    // Palette entry 1 has a nonzero red channel, so a flag is true exactly where the mask bit is
    // 1.
    auto image = decodeBitmapRows(bits, width, height, 1, {{0, 0, 0, kOpaque}, {1, 1, 1, kOpaque}});
    if (!image) return std::nullopt;
    std::vector<bool> mask;
    mask.reserve(image->pixels.size() / 4);
    // Reads only the red channel, the first of each pixel's four bytes.
    for (std::size_t i = 0; i < image->pixels.size(); i += 4) mask.push_back(image->pixels[i] != 0);
    return mask;
}

void rankCandidates(std::vector<Candidate>& candidates) {
    constexpr int kWantedSide = 32;  // the icon size of the desktop and of icon controls
    // Closest to 32 first, then the larger side at equal distance, then the deeper colour; the
    // stable sort keeps file order for full ties. E.g. sides 16, 48 and 32 rank as 32, 48, 16.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        const int distanceA = std::abs(a.side - kWantedSide), distanceB = std::abs(b.side - kWantedSide);
        if (distanceA != distanceB) return distanceA < distanceB;
        if (a.side != b.side) return a.side > b.side;
        return a.bits > b.bits;
    });
}

}  // namespace os2::icons
